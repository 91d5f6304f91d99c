// The help project reader: a help file's content comes from the help project beside it
// (APP.HLP -> APP.HPJ), its topic files in the help-topic subset of RTF. Shared by the viewer
// and the index builder; it uses nothing of the Windows stand-in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helpproject {

// A hotspot: double-underlined (jump) or single-underlined (popup) or struck-out text,
// followed by hidden text naming where it leads.
struct Hotspot {
    std::string text;   // the visible text
    std::string target; // "ctx", "ctx@file>window" or "!macro"
    bool popup = false;
    int line = 0;       // where it starts in the topic file
};

// An embedded window reference {ewl DLL, CLASS, author data}.
struct EmbeddedWindowRef {
    char align = 'l'; // 'l', 'c' or 'r' (ewl, ewc, ewr)
    std::string library;
    std::string className;
    std::string authorData;
    size_t textOffset = 0; // where in the topic text it stands
    int line = 0;          // where it stands in the topic file
};

struct Topic {
    int number = 0;                    // from 0, in the order the topics appear
    std::vector<std::string> contexts; // # footnotes
    std::string title;                 // $ footnote
    std::vector<std::string> keywords;          // K footnotes, split at ";"
    std::vector<std::string> associativeKeywords; // A footnotes
    std::vector<std::string> entryMacros;       // ! footnotes, each a macro text
    std::vector<int> entryMacroLines;           // the line of each in the topic file
    std::string text;                  // paragraphs end in '\n'; tabs as '\t'
    std::vector<Hotspot> hotspots;
    std::vector<EmbeddedWindowRef> windows;
    std::string file; // the topic file (name as listed in [FILES])
    int line = 0;     // where the topic starts in it
};

// A named window of [WINDOWS]: name = "caption", (x,y,w,h), ...
struct WindowDefinition {
    std::string name;
    std::string caption;
    std::string definition; // everything after "=", as written
};

struct HelpProject {
    std::filesystem::path projectFile;
    std::string title;            // [OPTIONS] TITLE
    std::string contents;         // [OPTIONS] CONTENTS: context string of the contents topic
    std::vector<std::string> config; // [CONFIG] macros, in order
    std::vector<int> configLines;    // the line of each in the project file
    std::vector<std::filesystem::path> files; // [FILES], resolved
    std::vector<WindowDefinition> windows;
    std::vector<Topic> topics;

    // Context strings are matched without regard to case; -1 when there is none.
    int FindContext(std::string_view context) const;
    // The topic the help file opens with: the CONTENTS topic, else topic 0.
    int ContentsTopic() const;
    const WindowDefinition *FindWindow(std::string_view name) const;
};

// An error names the file and line and the problem, as a help compiler does:
// "PRINTER.HPJ(12): topic file 'missing.rtf' not found".
struct ProjectError {
    std::string file; // file name as the author knows it (no directory)
    int line = 0;     // 0 when the problem is not on one line
    std::string message;
    std::string Text() const;
};

struct ProjectResult {
    std::optional<HelpProject> project;
    ProjectError error;
    bool ok() const { return project.has_value(); }
};

// Reads the help project beside a help file (same base name, extension .HPJ, any case).
// A help file without a project beside it is refused with a message saying what is read.
ProjectResult ReadHelpProject(const std::string &helpFile);
// Reads a project file itself.
ProjectResult ReadProjectFile(const std::filesystem::path &projectFile);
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
