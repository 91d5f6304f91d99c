/*
 * Reads a help contents file into a flat list of entries, each with a level, a title and, unless
 * it is a book, a jump target. ReadContentsFile finds and loads the file, and ParseContentsFile
 * goes through it line by line, carrying the current :Base values along. The tree is not stored:
 * Children works it out from the order and levels of the entries, so that order must be kept.
 */
#include "contents_file.h"

#include "ansi_text.h"

#include <compiled_help.h>
#include <file_read.h>

#include <climits>

namespace viewer::win95 {
namespace {

constexpr int kHighestLevel = 16;

// The level at the start of an entry (0 when there is none or it is outside 1 to 16), and
// where the text after it starts.
int LevelOf(std::string_view line, size_t &end) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        i = line.size();
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    const size_t digits = i;
    long value = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        // Further digits are skipped but no longer added, which bounds the value: "99999999999"
        // stays at 999999999, well above 16, and gives level 0.
        if (value <= INT_MAX / 10)
            value = value * 10 + (line[i] - '0');
        ++i;
    }
    end = i;
    if (i == digits || negative || value < 1 || value > kHighestLevel)
        return 0;
    return int(value);
}

// The text after the first space of a directive line.
bool AfterFirstSpace(std::string_view line, std::string_view &rest) {
    // Without a space the answer is false and rest is left as it was, so a bare ":Title" changes
    // nothing.
    size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return false;
    rest = Trimmed(line.substr(space + 1));
    return true;
}

} // namespace

std::vector<size_t> ContentsFile::Children(size_t book) const {
    std::vector<size_t> children;
    const int level = book == kTopLevel ? 0 : entries[book].level;
    if (book != kTopLevel && (level == 0 || !entries[book].book))
        return children;
    // With levels 1, 2, 3, 2, 1 and book 0, the children are entries 1 and 3: entry 2 is too deep
    // and entry 4 ends the book.
    for (size_t i = book == kTopLevel ? 0 : book + 1; i < entries.size(); ++i) {
        const int l = entries[i].level;
        if (book != kTopLevel && l <= level)
            break; // the book ends (a level-0 entry ends it too)
        if (l == level + 1)
            children.push_back(i);
    }
    return children;
}

ContentsFile ParseContentsFile(std::string_view text) {
    ContentsFile file;
    // A Ctrl+Z character ends the text, as in DOS files; without one, find gives npos and the
    // whole text stays.
    text = text.substr(0, text.find('\x1A'));
    std::string baseFile, baseWindow;
    int lineNo = 0;
    while (!text.empty()) {
        // Counted before blank lines and directives are skipped, so an entry's line is its place
        // in the file, from 1.
        ++lineNo;
        size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        line = line.substr(0, line.find('\r'));
        if (Trimmed(line).empty())
            continue;
        // Only a colon in the first column makes a directive; an indented one is read as an entry.
        if (line[0] == ':') {
            std::string_view rest;
            if (line.find(":Title") != std::string_view::npos && AfterFirstSpace(line, rest))
                file.title = rest;
            if (line.find(":Base") != std::string_view::npos && AfterFirstSpace(line, rest)) {
                // ":Base main.hlp>second" sets file "main.hlp" and window "second"; without ">"
                // the window is cleared. It holds for the entries after it, until the next :Base.
                size_t gt = rest.find('>');
                baseFile = Trimmed(rest.substr(0, gt));
                baseWindow = gt == std::string_view::npos ? "" : Trimmed(rest.substr(gt + 1));
            }
            continue;
        }
        ContentsEntry entry;
        entry.line = lineNo;
        size_t end = 0;
        entry.level = LevelOf(line, end);
        std::string_view rest = line.substr(end);
        size_t eq = rest.find('=');
        entry.title = Trimmed(rest.substr(0, eq));
        // The first "=" parts title from target; an entry without one is a book.
        entry.book = eq == std::string_view::npos;
        if (!entry.book) {
            entry.target = helpproject::ParseJumpTarget(rest.substr(eq + 1));
            if (!entry.target.isMacro) {
                if (entry.target.file.empty())
                    entry.target.file = baseFile;
                if (entry.target.window.empty())
                    entry.target.window = baseWindow;
            }
        }
        file.entries.push_back(std::move(entry));
    }
    return file;
}

std::optional<ContentsFile> ReadContentsFile(const std::filesystem::path &helpFile,
                                             const helpproject::HelpProject &project, std::string *problem) {
    const std::filesystem::path path =
        helpproject::ContentsFileFor(helpFile, project.compiled ? project.compiled->contentsFileName : std::string());
    // No contents file is not a problem, so problem stays untouched; it is set only when reading
    // fails.
    if (path.empty())
        return std::nullopt;
    std::string bytes, why;
    if (!helpproject::ReadRegularFile(path, helpproject::MaxContentsFileBytes, bytes, why)) {
        if (problem)
            *problem = path.filename().string() + " " + why;
        return std::nullopt;
    }
    ContentsFile file = ParseContentsFile(bytes);
    file.path = path;
    return file;
}

} // namespace viewer::win95
