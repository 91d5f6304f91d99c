// The help project model and its readers: a help file's content comes from the compiled help
// file itself when it is one (viewer/compiled reads it), else from the help project beside it
// (APP.HLP -> APP.HPJ), its topic files in the help-topic subset of RTF; both read into this
// model (help_file.h chooses). Shared by the viewer, the index builder and the checker; it uses
// nothing of the Windows stand-in.
#pragma once

#include "topic_model.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace compiledhelp {
struct CompiledHelp;
}

namespace helpproject {

// A hotspot: double-underlined (jump) or single-underlined (popup) or struck-out text,
// followed by hidden text naming where it leads.
struct Hotspot {
    std::string text;   // the visible text
    std::string target; // "ctx", "ctx@file>window" or "!macro"
    bool popup = false;
    int line = 0; // where its visible text starts in the topic file
    // Shown as a hotspot (green, a jump underlined, a popup underlined with dots); false: as
    // the text around it (a compiled file's hotspots written without their underline).
    bool visible = true;
};

// A footnote as the topic file writes it: the mark before {\footnote and the text, without
// the mark a word processor repeats at its start ("# IDH_X", "{\super #} IDH_X").
struct Footnote {
    char mark = 0; // '#', '$', 'K', 'A', '!', '+', ...; 0 when nothing stood before it
    std::string text;
    int line = 0;
};

// An embedded window reference {ewl DLL, CLASS, author data}.
struct EmbeddedWindowRef {
    char align = 'l'; // 'l', 'c' or 'r' (ewl, ewc, ewr)
    std::string library;
    std::string className;
    std::string authorData;
    size_t textOffset = 0; // where in the topic text it stands
    int line = 0;          // where the reference starts in the topic file
};

struct Topic {
    int number = 0;                    // from 0, in the order the topics appear
    std::vector<std::string> contexts; // # footnotes; none for a topic reached only by
                                       // keywords and browsing
    std::string title;                 // $ footnote
    std::vector<std::string> keywords;          // K footnotes, split at ";"
    std::vector<std::string> associativeKeywords; // A footnotes
    std::vector<std::string> entryMacros;       // ! footnotes, each a macro text
    std::string text;                  // the plain text: paragraphs and line breaks end in
                                       // '\n'; tabs as '\t' (topic_model.h)
    std::vector<Paragraph> paragraphs; // the formatted content
    std::vector<ParagraphFormat> paragraphFormats; // what Paragraph::format indexes
    std::vector<Hotspot> hotspots;
    std::vector<EmbeddedWindowRef> windows;
    std::vector<PictureRef> pictures;
    std::vector<Footnote> footnotes;   // every footnote, in order, the unused kinds too
    std::string file; // the topic file (name as listed in [FILES]); a compiled file's name
    int line = 0;     // where the topic's first content (a footnote, text) stands in it; 0 in
                      // a compiled file
    int browsePrevious = -1, browseNext = -1; // the browse sequence (browse_sequence.h); -1 none

    // The characters of a text run or line break.
    std::string_view RunText(const Run &run) const {
        return std::string_view(text).substr(run.begin, run.length);
    }
    const ParagraphFormat &FormatOf(const Paragraph &p) const { return paragraphFormats[p.format]; }
};

// A named window of [WINDOWS]: name = "caption", (x,y,w,h), ...
struct WindowDefinition {
    std::string name;
    std::string caption;
    std::string definition; // everything after "=", as written
};

// An error names the file and line and the problem, as a help compiler does:
// "PRINTER.HPJ(12): topic file 'missing.rtf' not found".
struct ProjectError {
    std::string file; // file name as the author knows it (no directory)
    int line = 0;     // 0 when the problem is not on one line
    std::string message;
    std::string Text() const;
};

// A name as a file writes it, with the line it stands on: a section of the project file, an
// option of its [OPTIONS], an RTF control word of a topic file.
struct NamedLine {
    std::string file; // the file as the author knows it (the project file, a topic file as listed)
    std::string name;
    int line = 0;
    bool operator==(const NamedLine &) const = default;
};

struct HelpProject {
    std::filesystem::path projectFile; // the project file; for a compiled file, the file itself
    std::string title;            // [OPTIONS] TITLE
    std::string copyright;        // a compiled file's copyright notice
    std::string contents;         // [OPTIONS] CONTENTS: context string of the contents topic
    int contentsTopic = -1;       // the contents topic's number when a compiled file names one
    std::vector<std::string> config; // [CONFIG] macros, in order
    std::vector<int> configLines;    // the line of each in the project file
    std::vector<std::filesystem::path> files; // [FILES], resolved
    std::vector<WindowDefinition> windows;
    std::vector<FontFace> fonts;  // what CharFormat::font indexes (the topic files' fonts)
    std::vector<Topic> topics;
    // For the tools that check a project: every section of the project file ("CONFIGS", as
    // written between the brackets) and every key of its [OPTIONS] ("TITLE"), with their lines,
    // and, for each topic file, the first use of each RTF control word the reader does not
    // know ("uldbl"), which it ignores, and of each it knows but the viewer does not draw
    // ("super"), whose text it shows without it.
    std::vector<NamedLine> sections;
    std::vector<NamedLine> options;
    std::vector<NamedLine> unknownControlWords;
    std::vector<NamedLine> undrawnControlWords;
    // What the reader noticed and took in all the same, for the tools to report as warnings:
    // a topic file that lies outside the project's folder ([FILES] naming "..\\outside.rtf",
    // or a link out of it), whose text then goes into the help file and its index.
    std::vector<ProjectError> warnings;
    // Every context string, lower-cased, with its topic's number; the reader fills it, and
    // whoever changes the topics' context strings calls IndexContexts.
    std::unordered_map<std::string, int> contextTopics;
    // A compiled file's context hashes with their topics: a context string the file does not
    // name is looked for by its hash, as the compiler stored it. Empty for project sources.
    std::unordered_map<uint32_t, int> contextHashes;
    // What the compiled file holds beyond this model (paragraph and character formats,
    // pictures); null for project sources.
    std::shared_ptr<const compiledhelp::CompiledHelp> compiled;

    // Context strings are matched without regard to case, in a compiled file also by their
    // hash; -1 when there is none.
    int FindContext(std::string_view context) const;
    // Fills contextTopics from the topics; the first topic of a context string keeps it.
    void IndexContexts();
    // The topic the help file opens with: the CONTENTS topic, else topic 0.
    int ContentsTopic() const;
    bool IsCompiled() const { return compiled != nullptr; }
    const WindowDefinition *FindWindow(std::string_view name) const;
};

struct ProjectResult {
    std::optional<HelpProject> project;
    ProjectError error;
    bool ok() const { return project.has_value(); }
};

// What the reader takes in: only regular files (a device, a FIFO or a folder named as a
// project or topic file is refused without being opened for reading), each at most this
// long, and topic files of at most MaxProjectBytes together.
constexpr std::uintmax_t MaxProjectFileBytes = std::uintmax_t{16} << 20;
constexpr std::uintmax_t MaxTopicFileBytes = std::uintmax_t{256} << 20;
constexpr std::uintmax_t MaxProjectBytes = std::uintmax_t{1} << 30;

// How far the reading of a project's topic files has come.
struct ReadProgress {
    std::uintmax_t bytesRead = 0;  // of the topic files read so far
    std::uintmax_t bytesTotal = 0; // of all topic files
    size_t topics = 0;             // topics read so far
};

struct ReadOptions {
    // Called after each topic (cheap callers only: a clock check, a counter).
    std::function<void(const ReadProgress &)> progress;
};

// Reads a help file by its path, the one entry for everyone who opens help files, through the
// reader that fits it (help_file.h): a compiled file (known by its header) is read itself; a
// project file (.HPJ) is read as ReadProjectFile does; otherwise the help project beside the
// help file is, as ReadHelpProject does. A compiled file's problem is "FILE: problem at offset
// N"; when no reader fits, the error says what failed (help_file.h).
ProjectResult ReadHelpFile(const std::string &helpFile, const ReadOptions &options = {});
// Reads a compiled help file (found without regard to case).
ProjectResult ReadCompiledHelpFile(const std::filesystem::path &helpFile, const ReadOptions &options = {});
// The largest compiled help file read.
constexpr std::uintmax_t MaxCompiledFileBytes = std::uintmax_t{256} << 20;
// True when the file at path starts as a compiled help file does.
bool IsCompiledHelpFile(const std::filesystem::path &path);
// The help project model of a compiled file read. names: context strings known from outside
// the file (its contents file), by hash; a topic whose hash has no known name is given one
// that hashes to it.
HelpProject ProjectFromCompiled(std::shared_ptr<const compiledhelp::CompiledHelp> compiled,
                                const std::filesystem::path &helpFile,
                                const std::unordered_map<uint32_t, std::string> &names = {});

// The contents file of a help file: HELP.cnt beside HELP.HLP (found without regard to case),
// else the one the compiled file names (namedInFile, its |SYSTEM record); empty when there is
// none. Its readers read at most MaxContentsFileBytes of it.
std::filesystem::path ContentsFileFor(const std::filesystem::path &helpFile, const std::string &namedInFile = {});
constexpr std::uintmax_t MaxContentsFileBytes = std::uintmax_t{16} << 20;

// Reads the help project beside a help file (same base name, extension .HPJ, any case).
// A help file without a project beside it is refused with a message saying what is read.
ProjectResult ReadHelpProject(const std::string &helpFile, const ReadOptions &options = {});
// Reads a project file itself.
ProjectResult ReadProjectFile(const std::filesystem::path &projectFile, const ReadOptions &options = {});
// The project file for a help file, or empty when there is none.
std::filesystem::path ProjectFileFor(const std::string &helpFile);

// A jump target as written in a hotspot, a contents entry or a JumpID argument.
struct JumpTarget {
    bool isMacro = false;
    std::string macro;   // for "!macro"
    std::string context;
    std::string file;    // after "@"; empty for the current help file
    std::string window;  // after ">"
};
JumpTarget ParseJumpTarget(std::string_view text);

// Compare without regard to ASCII case.
bool EqualNoCase(std::string_view a, std::string_view b);

} // namespace helpproject
