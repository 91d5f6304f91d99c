// The project file (.HPJ): [OPTIONS], [CONFIG], [FILES], [WINDOWS]; other sections are
// accepted and not used.
#include "help_project.h"
#include "file_read.h"
#include "compiled_help.h"
#include "path_case.h"
#include "rtf_topics.h"
#include "browse_sequence.h"

#include <cctype>
#include <sstream>
#include <system_error>

namespace helpproject {
namespace {

// The casts matter: isspace is undefined for a negative char, which bytes from 0x80 up can be. The
// result is a copy, so it may be assigned to the string that the view was taken from.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string Upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Folds A to Z and leaves other bytes alone, whatever the locale. Context lookup and EqualNoCase
// both rest on it, so they agree on which names are the same.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        c = LowerAscii(c);
    return out;
}

// Sets error and nothing else, so that a reading step can fail in one return statement.
ProjectResult Failure(std::string file, int line, std::string message) {
    ProjectResult r;
    r.error = {std::move(file), line, std::move(message)};
    return r;
}

} // namespace

// The lengths are compared first, so the loop can index both views with the same i.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string ProjectError::Text() const {
    std::string s = file;
    if (line > 0)
        s += "(" + std::to_string(line) + ")";
    if (!s.empty())
        s += ": ";
    return s + message;
}

// Returns a topic number, or -1 when there is none. The name is tried first, in lower case as the
// keys of contextTopics are stored; the hash is computed only when that fails and there are hashes
// to search.
int HelpProject::FindContext(std::string_view context) const {
    auto found = contextTopics.find(LowerAscii(context));
    if (found != contextTopics.end())
        return found->second;
    if (contextHashes.empty())
        return -1;
    auto hashed = contextHashes.find(compiledhelp::ContextHash(context));
    return hashed == contextHashes.end() ? -1 : hashed->second;
}

// Builds the map anew from topics. When two topics share a context string, emplace keeps the
// first; ReadProjectFile fills the same map itself, because it has to report such a clash.
void HelpProject::IndexContexts() {
    contextTopics.clear();
    for (const auto &t : topics)
        for (const auto &c : t.contexts)
            contextTopics.emplace(LowerAscii(c), t.number);
}

// A contentsTopic within range wins, then the topic that contents names, then topic 0. An unknown
// name therefore falls back to the first topic and gives no error here.
int HelpProject::ContentsTopic() const {
    if (contentsTopic >= 0 && contentsTopic < static_cast<int>(topics.size()))
        return contentsTopic;
    int n = contents.empty() ? -1 : FindContext(contents);
    return n >= 0 ? n : 0;
}

// The first match wins. The pointer leads into windows, so it must not be kept across a change to
// that vector.
const WindowDefinition *HelpProject::FindWindow(std::string_view name) const {
    for (const auto &w : windows)
        if (EqualNoCase(w.name, name))
            return &w;
    return nullptr;
}

JumpTarget ParseJumpTarget(std::string_view text) {
    JumpTarget t;
    std::string s = Trim(text);
    if (!s.empty() && s[0] == '!') {
        t.isMacro = true;
        t.macro = Trim(std::string_view(s).substr(1));
        return t;
    }
    // The window is cut off the end before '@' is looked for; in the other order the file would
    // come out as "B.HLP>main".
    size_t gt = s.find('>');
    if (gt != std::string::npos) {
        t.window = Trim(std::string_view(s).substr(gt + 1));
        s.erase(gt);
    }
    size_t at = s.find('@');
    if (at != std::string::npos) {
        t.file = Trim(std::string_view(s).substr(at + 1));
        s.erase(at);
    }
    t.context = Trim(s);
    return t;
}

// Returns an empty path when there is no such project, which ReadHelpProject tests for. A bare
// file name has no parent path, so the search then runs in the current folder.
std::filesystem::path ProjectFileFor(const std::string &helpFile) {
    std::filesystem::path help = DosName(helpFile);
    std::filesystem::path dir = help.parent_path();
    std::filesystem::path name = help.filename();
    name.replace_extension(".HPJ");
    return FindNoCase(dir.empty() ? "." : dir, name);
}

ProjectResult ReadHelpProject(const std::string &helpFile, const ReadOptions &options) {
    std::filesystem::path project = ProjectFileFor(helpFile);
    if (project.empty()) {
        std::filesystem::path name = DosName(helpFile).filename();
        std::string hpj = name.replace_extension(".HPJ").string();
        return Failure(DosName(helpFile).filename().string(), 0,
                       "cannot open this help file: the viewer reads a help file's topics from "
                       "the help project beside it (" + hpj + "), and there is none");
    }
    return ReadProjectFile(project, options);
}

// Works in stages: the project's lines are parsed, all topic files are located, then each is read
// and its context strings are indexed, and last come the checks that need every topic. The first
// failure returns at once and the half-filled project is dropped.
ProjectResult ReadProjectFile(const std::filesystem::path &projectFile, const ReadOptions &options) {
    const std::string name = projectFile.filename().string();
    std::string bytes, problem;
    if (!ReadRegularFile(projectFile, MaxProjectFileBytes, bytes, problem))
        return Failure(name, 0, "the project file " + problem);
    HelpProject project;
    project.projectFile = projectFile;
    std::filesystem::path dir = projectFile.parent_path();
    std::vector<std::pair<std::string, int>> files; // names as listed, with their lines
    // CONTENTS can be checked only after the topics are read, so its line is kept for that
    // message.
    int contentsLine = 0;

    std::istringstream in(bytes);
    std::string raw, section;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::string line = Trim(raw);
        // A ';' starts a comment only as the first character of the trimmed line; further on it is
        // part of the text.
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            if (close == std::string::npos)
                return Failure(name, lineNo, "section name \"" + line + "\" is not closed with ']'");
            // For "[FILES]" close is 6, so five characters are taken; what follows the ']' is
            // ignored. The spelling as written goes into sections, while the upper-case form picks
            // the branch below.
            std::string written = Trim(std::string_view(line).substr(1, close - 1));
            project.sections.push_back({name, written, lineNo});
            section = Upper(written);
            continue;
        }
        if (section.empty())
            return Failure(name, lineNo, "\"" + line + "\" stands outside of any section");
        if (section == "OPTIONS") {
            // The split is at the first '=', so a value may hold more of them.
            size_t eq = line.find('=');
            if (eq == std::string::npos)
                return Failure(name, lineNo, "expected OPTION=value in [OPTIONS], found \"" + line + "\"");
            std::string key = Upper(Trim(std::string_view(line).substr(0, eq)));
            std::string value = Trim(std::string_view(line).substr(eq + 1));
            // Each option is recorded with its line, also those not acted on here. If TITLE or
            // CONTENTS is repeated, the last one counts.
            project.options.push_back({name, key, lineNo});
            if (key == "TITLE")
                project.title = value;
            else if (key == "CONTENTS") {
                project.contents = value;
                contentsLine = lineNo;
            }
        } else if (section == "CONFIG") {
            // config and configLines grow together: entry i of one belongs to entry i of the
            // other.
            project.config.push_back(line);
            project.configLines.push_back(lineNo);
        } else if (section == "FILES") {
            files.emplace_back(line, lineNo);
        } else if (section == "WINDOWS") {
            size_t eq = line.find('=');
            if (eq == std::string::npos)
                return Failure(name, lineNo, "expected name = \"caption\", ... in [WINDOWS], found \"" + line + "\"");
            WindowDefinition w;
            w.name = Trim(std::string_view(line).substr(0, eq));
            w.definition = Trim(std::string_view(line).substr(eq + 1));
            if (w.name.empty())
                return Failure(name, lineNo, "a window in [WINDOWS] has no name");
            // For the definition "Help", 0 the quotes are at 0 and 5, so the caption is the four
            // characters between them. Without a quote the caption stays empty, which is no error.
            size_t q1 = w.definition.find('"');
            if (q1 != std::string::npos) {
                size_t q2 = w.definition.find('"', q1 + 1);
                if (q2 == std::string::npos)
                    return Failure(name, lineNo, "the caption of window \"" + w.name + "\" is not closed with '\"'");
                w.caption = w.definition.substr(q1 + 1, q2 - q1 - 1);
            }
            project.windows.push_back(w);
        }
        // [MAP], [ALIAS], [BITMAPS] and the like are accepted and not used.
    }

    if (files.empty())
        return Failure(name, 0, "the project lists no topic files ([FILES] is missing or empty)");
    // Every topic file is found before any is read, so that the progress knows the total.
    std::vector<std::filesystem::path> paths;
    ReadProgress progress;
    for (const auto &[file, line] : files) {
        std::filesystem::path path = FindNoCase(dir, DosName(file));
        if (path.empty())
            return Failure(name, line, "topic file '" + file + "' not found");
        if (!LiesInFolder(path, dir))
            project.warnings.push_back({name, line, "topic file '" + file +
                                                        "' lies outside the project's folder; its text goes into "
                                                        "the help file and its index"});
        std::error_code ec;
        // The error_code form does not throw. A size that cannot be had merely leaves the progress
        // total short; if the file cannot be read either, the loop below reports it.
        std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec)
            progress.bytesTotal += size;
        paths.push_back(path);
    }
    std::uintmax_t projectBytes = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        const auto &[file, line] = files[f];
        std::string topicBytes;
        if (!ReadRegularFile(paths[f], MaxTopicFileBytes, topicBytes, problem))
            return Failure(name, line, "topic file '" + file + "' " + problem);
        // The sum is checked after each file and before its topics are parsed, so at most one file
        // beyond the limit is held.
        projectBytes += topicBytes.size();
        if (projectBytes > MaxProjectBytes)
            return Failure(name, line, "the topic files up to '" + file + "' hold more than " +
                                           std::to_string(MaxProjectBytes) +
                                           " bytes, more than the reader takes in");
        ProjectResult r;
        // Topics from this index on come from the file about to be read.
        size_t first = project.topics.size();
        std::function<void(size_t)> topicRead;
        // A fixed copy, because the callback gets a position within the current file and sets
        // bytesRead anew each time: with 1000 bytes before, position 200 gives 1200.
        const std::uintmax_t before = progress.bytesRead; // of the files read before this one
        if (options.progress)
            topicRead = [&](size_t position) {
                progress.bytesRead = before + position;
                progress.topics = project.topics.size();
                options.progress(progress);
            };
        TopicFileNotes notes;
        // All files add to the same lists, so a font index stored in a run means the same face
        // whichever file it came from.
        notes.fonts = &project.fonts;
        notes.unknownWords = &project.unknownControlWords;
        notes.undrawnWords = &project.undrawnControlWords;
        // The error already names the topic file and the line in it, so r is returned as it is.
        if (!ReadTopics(topicBytes, file, project.topics, r.error, topicRead, notes))
            return r;
        // The last callback came at the end of a topic, which can be short of the file's end.
        progress.bytesRead = before + topicBytes.size();
        // A context string names one topic in the whole help file.
        for (size_t i = first; i < project.topics.size(); ++i)
            for (const auto &c : project.topics[i].contexts) {
                // The index i equals the topic's number, since ReadTopics numbers topics by their
                // place in this vector. Keys are in lower case, so "Idh_X" and "IDH_X" clash
                // between topics; one topic may repeat its own string.
                auto [at, added] = project.contextTopics.emplace(LowerAscii(c), static_cast<int>(i));
                if (!added && at->second != static_cast<int>(i)) {
                    const Topic &existing = project.topics[at->second];
                    return Failure(file, project.topics[i].line,
                                   "context string \"" + c + "\" is already used by topic " +
                                       std::to_string(existing.number) + " (" + existing.file + "(" +
                                       std::to_string(existing.line) + "))");
                }
            }
        project.files.push_back(paths[f]);
    }
    if (project.topics.empty())
        return Failure(name, 0, "the topic files hold no topics");
    // FindContext can be used here because the loop above has filled contextTopics.
    if (!project.contents.empty() && project.FindContext(project.contents) < 0)
        return Failure(name, contentsLine, "CONTENTS names \"" + project.contents +
                                               "\", which is no topic's context string");
    LinkBrowseSequences(project.topics);
    ProjectResult result;
    result.project = std::move(project);
    return result;
}

} // namespace helpproject
