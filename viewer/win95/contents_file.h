// The contents file (.cnt) as the Windows 95 viewer reads it for the Contents tab of Help
// Topics: HELP.cnt beside HELP.HLP (helpproject::ContentsFileFor), read where the formats
// agree by the same rules as the Contents dialog of qvnav reads it (contents/README.md):
// - the file in the text mode of DOS: a line ends at its first CR or LF, and a Ctrl-Z (0x1A)
//   ends the file; a blank line is skipped;
// - ":Title text" gives the title (the text after the first space; a ":Title" without a
//   space gives none); ":Base file[>window]" names the file (and window) of the entries after
//   it whose target names no file; other lines that start with ":" (":Index", ":Link",
//   ":Include", ":Tab") are not read;
// - an entry is "LEVEL title" (a book) or "LEVEL title=target" (a topic): the level is the
//   number at the line's start (blanks, tabs and a sign allowed before it), 1 to 16, and
//   anything else is level 0, which is never shown and ends the books before it; the title
//   is the text after the blanks that follow the number, up to the first "=";
// - a target is "context", "context@file", either with ">window", or "!macro".
// Where the Windows 95 viewer differs from qvnav's dialog: a topic keeps its own window
// under ":Base" (the base's window is the default of the entries that name none), and a
// title is not cut.
//
// A book holds the entries after it with a higher level, up to the next entry of its level
// or lower; its pages and books are those one level below it (entries deeper than that
// without a book of their own between are not shown, as in qvnav's dialog).
#pragma once

#include <help_project.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer::win95 {

struct ContentsEntry {
    int level = 0;     // 1 to 16; 0 for a line without a usable level
    std::string title;
    bool book = false; // a heading without "="
    helpproject::JumpTarget target; // a topic's: its file and window filled in from ":Base"
    int line = 0;      // in the contents file, from 1
};

struct ContentsFile {
    std::filesystem::path path;
    std::string title; // ":Title"; empty without one
    std::vector<ContentsEntry> entries;

    // The entries directly below a book (its index), or the top level for npos.
    std::vector<size_t> Children(size_t book) const;
};

constexpr size_t kTopLevel = static_cast<size_t>(-1);

// Reads the text of a contents file.
ContentsFile ParseContentsFile(std::string_view text);
// The contents file of a help file, or nothing when there is none or it cannot be read
// (problem says why: "PRINTER.cnt is not a regular file ...").
std::optional<ContentsFile> ReadContentsFile(const std::filesystem::path &helpFile,
                                             const helpproject::HelpProject &project, std::string *problem = nullptr);

} // namespace viewer::win95
