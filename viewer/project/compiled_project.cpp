// A compiled help file read into the help project model.
#include "compiled_help.h"
#include "file_read.h"
#include "help_project.h"
#include "path_case.h"
#include "topic_builder.h"

#include <algorithm>
#include <array>
#include <climits>

#include <fstream>
#include <sstream>

namespace helpproject {
namespace {

// Once a first non-blank is found a last one exists too, so the length below cannot go wrong.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return "";
    return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

// The existing file a help file's path names (any case), or empty.
std::filesystem::path Existing(const std::string &helpFile) {
    const std::filesystem::path path = DosName(helpFile);
    // A bare file name has no parent path; the current folder is searched for it.
    const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
    return FindNoCase(dir, path.filename());
}

// A name from outside the compiled file that the model takes as a context string: none of the
// characters the project reader refuses in one (a blank, a control character, @ > ! " \).
bool UsableName(const std::string &name) {
    if (name.empty())
        return false;
    // The cast keeps bytes from 0x80 up, such as accented letters, from counting as negative and
    // so as control characters.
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
    // Adds to names, by hash, each context string that the compiled file also knows. A missing or
    // unreadable contents file is no error: the topics then get their names elsewhere.
    std::filesystem::path cnt = ContentsFileFor(helpFile, help.contentsFileName);
    std::string bytes, problem;
    if (cnt.empty() || !ReadRegularFile(cnt, MaxContentsFileBytes, bytes, problem))
        return;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        const std::string entry = Trim(line);
        // Lines that begin with ":" are not entries, and a line without "=" is a heading with no
        // target.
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
        // Hashing the candidate shows whether it belongs to this file. The first name found for a
        // hash stays, and later entries for it change nothing.
        const uint32_t hash = compiledhelp::ContextHash(target);
        if (UsableName(target) && help.contexts.count(hash) && !names.count(hash))
            names.emplace(hash, target);
    }
}

// Gives the window's settings as project text: a caption Help at 10,20, 300 wide and 200 high, not
// maximized, reads "Help", (10,20,300,200), 0.
std::string WindowText(const compiledhelp::WindowDefinition &w) {
    return "\"" + w.caption + "\", (" + std::to_string(w.x) + "," + std::to_string(w.y) + "," +
           std::to_string(w.width) + "," + std::to_string(w.height) + "), " + (w.maximize ? "1" : "0");
}

// An embedded window of the text "DLL, CLASS, author data"; false for a {button} or {mci}
// reference or a text without library and class.
bool WindowOf(const compiledhelp::WindowRef &w, size_t offset, EmbeddedWindowRef &ref) {
    // Only the first two commas divide the text, so author data keeps its own: "A.DLL, Cls, x, y"
    // gives the library A.DLL, the class Cls and the data "x, y". ref may be partly filled when
    // the answer is false, so it is to be used only on true.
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

// The model's font of a |FONT descriptor: its face once in the help file's table of faces.
std::vector<int16_t> FontFaces(const compiledhelp::CompiledHelp &c, std::vector<FontFace> &fonts) {
    // The result runs parallel to c.fonts: entry i is the index in the model's table of the face
    // that descriptor i uses. Descriptors that differ only in size or style share a face.
    std::vector<int16_t> faces(c.fonts.size(), -1);
    for (size_t i = 0; i < c.fonts.size(); ++i) {
        const compiledhelp::Font &f = c.fonts[i];
        FontFace face;
        face.name = f.face;
        // Family numbers 1 to 5 pick from the array by number less one, so 3 is Swiss; the range
        // test keeps the index inside it.
        face.family = f.family >= 1 && f.family <= 5
                          ? std::array<FontFace::Family, 5>{FontFace::Family::Modern, FontFace::Family::Roman,
                                                            FontFace::Family::Swiss, FontFace::Family::Script,
                                                            FontFace::Family::Decorative}[f.family - 1]
                          : FontFace::Family::Default;
        // Name and family must both match for a face to be reused; the same name with another
        // family gets its own entry.
        size_t at = 0;
        while (at < fonts.size() && !(fonts[at].name == face.name && fonts[at].family == face.family))
            ++at;
        if (at == fonts.size())
            fonts.push_back(face);
        faces[i] = static_cast<int16_t>(std::min<size_t>(at, INT16_MAX));
    }
    return faces;
}

// A font number outside the descriptor table, such as the negative one of a run without a font,
// gives the default format. faces must come from FontFaces for the same file, since it is indexed
// by the same number.
CharFormat CharFormatOf(const compiledhelp::CompiledHelp &c, int font, const std::vector<int16_t> &faces) {
    CharFormat format;
    if (font < 0 || static_cast<size_t>(font) >= c.fonts.size())
        return format;
    const compiledhelp::Font &f = c.fonts[static_cast<size_t>(font)];
    format.font = faces[static_cast<size_t>(font)];
    // The clamp keeps the size above zero and within 16 bits before the narrowing cast.
    format.size = static_cast<int16_t>(std::clamp(f.halfPoints, 1, 3276));
    format.colour = f.colour;
    format.bold = f.bold;
    format.italic = f.italic;
    format.strike = f.strikeOut;
    format.smallCaps = f.smallCaps;
    // Double underline wins when a descriptor sets both kinds.
    format.underline = f.doubleUnderline ? Underline::Double : f.underline ? Underline::Single : Underline::None;
    return format;
}

ParagraphFormat ParagraphFormatOf(const compiledhelp::Paragraph &para) {
    const compiledhelp::ParagraphFormat &f = para.format;
    ParagraphFormat format;
    format.leftIndent = f.leftIndent;
    format.rightIndent = f.rightIndent;
    format.firstIndent = f.firstLineIndent;
    format.spaceBefore = f.spaceAbove;
    format.spaceAfter = f.spaceBelow;
    format.lineSpacing = f.lineSpacing;
    format.align = f.align == 'c' ? Alignment::Centre : f.align == 'r' ? Alignment::Right : Alignment::Left;
    // The model has no separate mark for the non-scrolling region; keepWithNext carries it.
    format.keepWithNext = para.nonScrolling;
    for (const compiledhelp::TabStop &tab : f.tabs) {
        // Tab stops past the model's limit are dropped, and the first ones in the file's order are
        // kept.
        if (format.tabs.size() == ParagraphFormat::kMaxTabStops)
            break;
        format.tabs.push_back({tab.position, tab.kind == 'r'   ? TabStop::Kind::Right
                                             : tab.kind == 'c' ? TabStop::Kind::Centre
                                                               : TabStop::Kind::Left});
    }
    return format;
}

// A picture with a number is named after the internal file that holds it, so number 3 gives
// "|bm3". With a negative number the name stays empty and ref.picture alone tells which picture is
// meant.
PictureRef PictureOf(const compiledhelp::PictureRef &picture) {
    PictureRef ref;
    ref.align = picture.align;
    ref.file = picture.number >= 0 ? "|bm" + std::to_string(picture.number) : "";
    ref.picture = picture.picture;
    return ref;
}

// Text of a run: a line end in it (a compiler may keep one) is a line break of the model.
void AddTextWithBreaks(TopicBuilder &builder, std::string_view text, const CharFormat &format, int hotspot) {
    // "one\ntwo" becomes the text "one", a line break and the text "two". What follows the last
    // line end is added after the loop, which is also the way of text without any line end.
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
        builder.AddText(text.substr(0, end), format, hotspot);
        builder.AddLineBreak(format);
    }
    builder.AddText(text, format, hotspot);
}

} // namespace

// A contents file with the help file's own stem comes before the one named inside the help file,
// and both are sought only in the help file's folder. The result is empty when neither exists.
std::filesystem::path ContentsFileFor(const std::filesystem::path &helpFile, const std::string &namedInFile) {
    const std::filesystem::path dir = helpFile.parent_path().empty() ? "." : helpFile.parent_path();
    std::filesystem::path cnt = FindNoCase(dir, std::filesystem::path(helpFile.stem().string() + ".cnt"));
    if (cnt.empty() && !namedInFile.empty())
        cnt = FindNoCase(dir, DosName(namedInFile));
    return cnt;
}

bool IsCompiledHelpFile(const std::filesystem::path &path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    // A file shorter than four bytes fails the count before its header is judged.
    return in.gcount() == 4 && compiledhelp::LooksCompiled(std::string_view(head, 4));
}

// Builds the model in two passes over the topics, first their context names and then their
// contents, and keeps the compiled file alive in the result. names holds context strings by hash
// from outside the file and may be empty.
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
    // A name from outside wins over one kept in the file, and a name made from the hash is the
    // last resort, so each hash gets a name. Names with characters the project reader refuses are
    // passed over.
    auto nameOf = [&](uint32_t hash) {
        if (auto known = names.find(hash); known != names.end() && UsableName(known->second))
            return known->second;
        if (auto kept = c.contextNames.find(hash); kept != c.contextNames.end() && UsableName(kept->second))
            return kept->second;
        return compiledhelp::NameForHash(hash);
    };
    const std::vector<int16_t> faces = FontFaces(c, p.fonts);
    p.topics.resize(c.topics.size());
    // All topics are named before any content is built because a hotspot may lead to a later
    // topic: one in topic 2 that jumps to topic 7 needs the first context string of topic 7.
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
        // The browse links are copied as the file stores them; the footnotes added further down
        // include no "+".
        m.browsePrevious = t.browsePrevious;
        m.browseNext = t.browseNext;
        // The content, built as every reader builds it; a hotspot is the text between its
        // first and last run. Runs carry the file's hotspot numbers until the hotspots with a
        // text are known.
        TopicBuilder builder(m);
        // The extent of each hotspot in the topic's text: from holds its lowest start and to the
        // end of its last run. A hotspot still at npos after the loop got no text.
        std::vector<size_t> from(t.hotspots.size(), std::string::npos), to(t.hotspots.size(), 0);
        CharFormat mark; // the format last in force: an empty paragraph is a line of it
        for (size_t n = 0; n < t.paragraphs.size(); ++n) {
            const compiledhelp::Paragraph &para = t.paragraphs[n];
            for (const compiledhelp::Run &run : para.runs) {
                // The length of the text before the run is where anything it adds begins; it
                // serves as the offset of a window and as the start of a hotspot.
                const size_t at = m.text.size();
                const CharFormat format = CharFormatOf(c, run.font, faces);
                // A run without a font leaves the mark alone, so an empty paragraph after it keeps
                // the height of the last real font.
                if (run.font >= 0)
                    mark = format;
                switch (run.kind) {
                case compiledhelp::Run::Kind::Text:
                    if (run.nonBreaking)
                        builder.AddNonBreakingSpace(format, run.hotspot);
                    else
                        AddTextWithBreaks(builder, run.text, format, run.hotspot);
                    break;
                case compiledhelp::Run::Kind::Tab:
                    builder.AddText("\t", format, run.hotspot);
                    break;
                case compiledhelp::Run::Kind::LineBreak:
                    builder.AddLineBreak(format);
                    break;
                case compiledhelp::Run::Kind::Window: {
                    EmbeddedWindowRef ref;
                    if (run.object >= 0 && WindowOf(t.windows[static_cast<size_t>(run.object)], at, ref))
                        builder.AddWindow(std::move(ref));
                    break;
                }
                case compiledhelp::Run::Kind::Picture:
                    // A picture number outside the topic's list adds nothing.
                    if (run.object >= 0 && static_cast<size_t>(run.object) < t.pictures.size())
                        builder.AddPicture(PictureOf(t.pictures[static_cast<size_t>(run.object)]));
                    break;
                }
                // Runs that added no text do not count, and hotspot numbers the topic does not
                // have are ignored. Two runs of one hotspot at 10 to 14 and 14 to 20 give the
                // extent 10 to 20.
                if (run.hotspot >= 0 && static_cast<size_t>(run.hotspot) < t.hotspots.size() && m.text.size() > at) {
                    const size_t h = static_cast<size_t>(run.hotspot);
                    from[h] = std::min(from[h], at);
                    to[h] = m.text.size();
                }
            }
            // Each paragraph ends a line, but the topic's last one when no paragraph end closes it.
            if (para.closed || n + 1 < t.paragraphs.size())
                builder.EndParagraph(ParagraphFormatOf(para), mark);
            else
                builder.Finish(ParagraphFormatOf(para));
        }
        // Reached for a topic without paragraphs as well, which the loop never finishes.
        builder.Finish();
        // Maps the file's hotspot numbers to the model's, with -1 for those left out: if the
        // second of three has only blanks for text, the map is 0, -1, 1.
        std::vector<int> modelHotspot(t.hotspots.size(), -1);
        for (size_t h = 0; h < t.hotspots.size(); ++h) {
            if (from[h] == std::string::npos)
                continue;
            const compiledhelp::Hotspot &spot = t.hotspots[h];
            std::string target;
            if (spot.kind == compiledhelp::Hotspot::Kind::Macro) {
                target = "!" + spot.macro;
            } else {
                // A target known by topic number takes that topic's first context string, the same
                // name the first pass gave it; otherwise the hash has to supply one.
                if (spot.topicNumber >= 0 && static_cast<size_t>(spot.topicNumber) < p.topics.size() &&
                    !p.topics[static_cast<size_t>(spot.topicNumber)].contexts.empty())
                    target = p.topics[static_cast<size_t>(spot.topicNumber)].contexts.front();
                else
                    target = nameOf(spot.contextHash);
                // The file goes before the window, giving "context@file>window", the form in which
                // AddContentsNames takes targets apart.
                if (!spot.file.empty())
                    target += "@" + spot.file;
                if (!spot.window.empty())
                    target += ">" + spot.window;
            }
            const std::string text = Trim(std::string_view(m.text).substr(from[h], to[h] - from[h]));
            if (text.empty())
                continue;
            // The index is taken before the push, when the size is still the number the new
            // hotspot will get.
            modelHotspot[h] = static_cast<int>(m.hotspots.size());
            m.hotspots.push_back({text, target, spot.kind == compiledhelp::Hotspot::Kind::Popup, 0, spot.visible});
        }
        // Now the runs change from the file's numbers to the model's. This must wait until the map
        // is complete, and a run of a dropped hotspot becomes plain text with -1.
        for (Paragraph &para : m.paragraphs)
            for (Run &run : para.runs)
                if (run.hotspot >= 0)
                    run.hotspot = static_cast<size_t>(run.hotspot) < modelHotspot.size() ? modelHotspot[run.hotspot] : -1;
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
    // Indexing has to follow the loops above, which fill in the topics' context strings.
    p.IndexContexts();
    // The hashes are kept beside the names so that a topic can be found by hash even where its
    // name was not recovered.
    for (const auto &[hash, topic] : c.contexts)
        p.contextHashes.emplace(hash, topic);
    // Only the pointer moves; the compiled file itself stays where it is, owned now by the model.
    p.compiled = std::move(compiled);
    return p;
}

// Finds the file in any case, reads it whole, decodes it and builds the model. On failure the
// result carries an error and no project.
ProjectResult ReadCompiledHelpFile(const std::filesystem::path &helpFile, const ReadOptions &options) {
    const std::filesystem::path found = Existing(helpFile.string());
    const std::string name = helpFile.filename().string();
    ProjectResult r;
    std::string bytes, problem;
    if (found.empty() || !ReadRegularFile(found, MaxCompiledFileBytes, bytes, problem)) {
        // problem is filled by the read, so a file that was not found needs its own wording.
        r.error = {name, 0, "the help file " + (found.empty() ? std::string("cannot be opened") : problem)};
        return r;
    }
    compiledhelp::ReadResult read = compiledhelp::ReadCompiledHelp(bytes, found.filename().string());
    bytes = std::string(); // the file's bytes are not kept
    if (!read.ok()) {
        r.error = {read.error.file, 0, read.error.problem + " at offset " + std::to_string(read.error.offset)};
        return r;
    }
    // The names must be gathered before the model is built, since it names its topics from them.
    // Both steps use the path as found on disk, not as asked for.
    std::unordered_map<uint32_t, std::string> names;
    AddContentsNames(found, *read.help, names);
    r.project = ProjectFromCompiled(read.help, found, names);
    // Progress is reported once, at the end, with the full count of topics.
    if (options.progress) {
        ReadProgress progress;
        progress.topics = r.project->topics.size();
        options.progress(progress);
    }
    return r;
}

} // namespace helpproject
