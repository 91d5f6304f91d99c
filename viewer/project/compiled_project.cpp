// Help files by their path, compiled or not, and a compiled file in the help project model.
#include "compiled_help.h"
#include "file_read.h"
#include "help_project.h"
#include "path_case.h"

#include <fstream>
#include <sstream>

namespace helpproject {
namespace {

// The contents file may hold at most this much to be read for context strings.
constexpr std::uintmax_t kMaxContentsBytes = std::uintmax_t{16} << 20;

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return "";
    return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

// The existing file a help file's path names (any case), or empty.
std::filesystem::path Existing(const std::string &helpFile) {
    const std::filesystem::path path = DosName(helpFile);
    const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    return FindNoCase(dir, path.filename());
}

// A name from outside the compiled file that the model takes as a context string: none of the
// characters the project reader refuses in one (a blank, a control character, @ > ! " \).
bool UsableName(const std::string &name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || std::string_view("@>!\"\\").find(c) != std::string_view::npos)
            return false;
    return true;
}

// The context strings of the contents file beside a compiled file that name its topics: a
// compiled file keeps only the hashes of its context strings, and the contents file gives
// the names its authors used. Entries "LEVEL title=context[@file][>window]"; an entry into
// another help file or a macro ("!...") names nothing here.
void AddContentsNames(const std::filesystem::path &helpFile, const compiledhelp::CompiledHelp &help,
                      std::unordered_map<uint32_t, std::string> &names) {
    std::filesystem::path cnt = FindNoCase(helpFile.parent_path().empty() ? "." : helpFile.parent_path(),
                                           std::filesystem::path(helpFile.stem().string() + ".cnt"));
    if (cnt.empty() && !help.contentsFileName.empty())
        cnt = FindNoCase(helpFile.parent_path().empty() ? "." : helpFile.parent_path(), DosName(help.contentsFileName));
    std::string bytes, problem;
    if (cnt.empty() || !ReadRegularFile(cnt, kMaxContentsBytes, bytes, problem))
        return;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        const std::string entry = Trim(line);
        if (entry.empty() || entry[0] == ':')
            continue;
        const size_t eq = entry.find('=');
        if (eq == std::string::npos)
            continue;
        std::string target = Trim(std::string_view(entry).substr(eq + 1));
        if (target.empty() || target[0] == '!')
            continue;
        target = target.substr(0, target.find('>'));
        if (size_t at = target.find('@'); at != std::string::npos) {
            if (!EqualNoCase(Trim(std::string_view(target).substr(at + 1)), helpFile.filename().string()))
                continue;
            target.erase(at);
        }
        target = Trim(target);
        const uint32_t hash = compiledhelp::ContextHash(target);
        if (UsableName(target) && help.contexts.count(hash) && !names.count(hash))
            names.emplace(hash, target);
    }
}

std::string WindowText(const compiledhelp::WindowDefinition &w) {
    return "\"" + w.caption + "\", (" + std::to_string(w.x) + "," + std::to_string(w.y) + "," +
           std::to_string(w.width) + "," + std::to_string(w.height) + "), " + (w.maximize ? "1" : "0");
}

// An embedded window of the text "DLL, CLASS, author data"; false for a {button} or {mci}
// reference or a text without library and class.
bool WindowOf(const compiledhelp::WindowRef &w, size_t offset, EmbeddedWindowRef &ref) {
    const std::string &text = w.text;
    const size_t c1 = text.find(',');
    if (text.empty() || text[0] == '!' || text[0] == '*' || c1 == std::string::npos)
        return false;
    const size_t c2 = text.find(',', c1 + 1);
    ref.align = w.align;
    ref.library = Trim(std::string_view(text).substr(0, c1));
    ref.className = Trim(std::string_view(text).substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
    ref.authorData = c2 == std::string::npos ? "" : Trim(std::string_view(text).substr(c2 + 1));
    ref.textOffset = offset;
    return !ref.library.empty() && !ref.className.empty();
}

} // namespace

bool IsCompiledHelpFile(const std::filesystem::path &path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    return in.gcount() == 4 && compiledhelp::LooksCompiled(std::string_view(head, 4));
}

HelpProject ProjectFromCompiled(std::shared_ptr<const compiledhelp::CompiledHelp> compiled,
                                const std::filesystem::path &helpFile,
                                const std::unordered_map<uint32_t, std::string> &names) {
    const compiledhelp::CompiledHelp &c = *compiled;
    HelpProject p;
    p.projectFile = helpFile;
    p.title = c.title;
    p.copyright = c.copyright;
    p.config = c.config;
    p.contentsTopic = c.contentsTopic;
    for (const compiledhelp::WindowDefinition &w : c.windows)
        p.windows.push_back({w.name, w.caption, WindowText(w)});
    const std::string fileName = helpFile.filename().string();
    auto nameOf = [&](uint32_t hash) {
        if (auto known = names.find(hash); known != names.end() && UsableName(known->second))
            return known->second;
        if (auto kept = c.contextNames.find(hash); kept != c.contextNames.end() && UsableName(kept->second))
            return kept->second;
        return compiledhelp::NameForHash(hash);
    };
    p.topics.resize(c.topics.size());
    for (size_t i = 0; i < c.topics.size(); ++i) {
        for (uint32_t hash : c.topics[i].contextHashes)
            p.topics[i].contexts.push_back(nameOf(hash));
        // A 3.0 file has no context strings: its topics are named by their numbers as |TOMAP
        // counts them (one it does not list, by its place in the file).
        if (c.layout == compiledhelp::Layout::Windows30 && p.topics[i].contexts.empty())
            p.topics[i].contexts.push_back(c.topics[i].offset ? "TOPIC_" + std::to_string(c.topics[i].offset)
                                                              : "TOPIC_AT_" + std::to_string(i));
    }
    for (size_t i = 0; i < c.topics.size(); ++i) {
        const compiledhelp::Topic &t = c.topics[i];
        Topic &m = p.topics[i];
        m.number = t.number;
        m.file = fileName;
        m.title = t.title;
        m.keywords = t.keywords;
        m.associativeKeywords = t.associativeKeywords;
        m.entryMacros = t.entryMacros;
        m.browsePrevious = t.browsePrevious;
        m.browseNext = t.browseNext;
        // The text: paragraphs end in '\n'; a hotspot is the text between its first and last run.
        std::vector<size_t> from(t.hotspots.size(), std::string::npos), to(t.hotspots.size(), 0);
        for (size_t n = 0; n < t.paragraphs.size(); ++n) {
            const compiledhelp::Paragraph &para = t.paragraphs[n];
            for (const compiledhelp::Run &run : para.runs) {
                const size_t at = m.text.size();
                switch (run.kind) {
                case compiledhelp::Run::Kind::Text:
                    m.text += run.text;
                    break;
                case compiledhelp::Run::Kind::Tab:
                    m.text += '\t';
                    break;
                case compiledhelp::Run::Kind::LineBreak:
                    m.text += '\n';
                    break;
                case compiledhelp::Run::Kind::Window: {
                    EmbeddedWindowRef ref;
                    if (run.object >= 0 && WindowOf(t.windows[static_cast<size_t>(run.object)], at, ref))
                        m.windows.push_back(std::move(ref));
                    break;
                }
                case compiledhelp::Run::Kind::Picture:
                    break; // not in this model's text
                }
                if (run.hotspot >= 0 && m.text.size() > at) {
                    const size_t h = static_cast<size_t>(run.hotspot);
                    from[h] = std::min(from[h], at);
                    to[h] = m.text.size();
                }
            }
            // Each paragraph ends a line, but the topic's last one when no paragraph end closes it.
            if (para.closed || n + 1 < t.paragraphs.size())
                m.text += '\n';
        }
        for (size_t h = 0; h < t.hotspots.size(); ++h) {
            if (from[h] == std::string::npos)
                continue;
            const compiledhelp::Hotspot &spot = t.hotspots[h];
            std::string target;
            if (spot.kind == compiledhelp::Hotspot::Kind::Macro) {
                target = "!" + spot.macro;
            } else {
                if (spot.topicNumber >= 0 && static_cast<size_t>(spot.topicNumber) < p.topics.size() &&
                    !p.topics[static_cast<size_t>(spot.topicNumber)].contexts.empty())
                    target = p.topics[static_cast<size_t>(spot.topicNumber)].contexts.front();
                else
                    target = nameOf(spot.contextHash);
                if (!spot.file.empty())
                    target += "@" + spot.file;
                if (!spot.window.empty())
                    target += ">" + spot.window;
            }
            const std::string text = Trim(std::string_view(m.text).substr(from[h], to[h] - from[h]));
            if (!text.empty())
                m.hotspots.push_back({text, target, spot.kind == compiledhelp::Hotspot::Kind::Popup, 0});
        }
        // The footnotes the topic was compiled from, as far as the file keeps them.
        for (const std::string &context : m.contexts)
            m.footnotes.push_back({'#', context, 0});
        if (!m.title.empty())
            m.footnotes.push_back({'$', m.title, 0});
        for (const std::string &k : m.keywords)
            m.footnotes.push_back({'K', k, 0});
        for (const std::string &a : m.associativeKeywords)
            m.footnotes.push_back({'A', a, 0});
        for (const std::string &macro : m.entryMacros)
            m.footnotes.push_back({'!', macro, 0});
    }
    p.IndexContexts();
    for (const auto &[hash, topic] : c.contexts)
        p.contextHashes.emplace(hash, topic);
    p.compiled = std::move(compiled);
    return p;
}

ProjectResult ReadHelpFile(const std::string &helpFile, const ReadOptions &options) {
    const std::filesystem::path found = Existing(helpFile);
    const std::string name = DosName(helpFile).filename().string();
    if (!found.empty() && EqualNoCase(found.extension().string(), ".HPJ") && !IsCompiledHelpFile(found))
        return ReadProjectFile(found, options); // the project file itself
    if (found.empty() || !IsCompiledHelpFile(found)) {
        if (!found.empty() && ProjectFileFor(helpFile).empty()) {
            std::filesystem::path hpj = DosName(helpFile).filename();
            hpj.replace_extension(".HPJ");
            ProjectResult r;
            r.error = {name, 0, "cannot open this help file: it is not a compiled help file, and there is no "
                                "help project beside it (" + hpj.string() + ") to read its topics from"};
            return r;
        }
        return ReadHelpProject(helpFile, options);
    }
    ProjectResult r;
    std::string bytes, problem;
    if (!ReadRegularFile(found, MaxCompiledFileBytes, bytes, problem)) {
        r.error = {name, 0, "the help file " + problem};
        return r;
    }
    compiledhelp::ReadResult read = compiledhelp::ReadCompiledHelp(bytes, found.filename().string());
    bytes = std::string(); // the file's bytes are not kept
    if (!read.ok()) {
        r.error = {read.error.file, 0, read.error.problem + " at offset " + std::to_string(read.error.offset)};
        return r;
    }
    std::unordered_map<uint32_t, std::string> names;
    AddContentsNames(found, *read.help, names);
    r.project = ProjectFromCompiled(read.help, found, names);
    if (options.progress) {
        ReadProgress progress;
        progress.topics = r.project->topics.size();
        options.progress(progress);
    }
    return r;
}

} // namespace helpproject
