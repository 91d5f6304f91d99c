// The contents file beside the help file (the help file's name with ".cnt", any case), read
// as the Contents dialog reads it: lines up to a Ctrl-Z, ":Title" and ":Base" directives,
// entries "LEVEL title" (books) and "LEVEL title=target" (topics).
#include "checker.h"

#include <contents/contents_file.h>
#include <contents/contents_rows.h>
#include <file_read.h>
#include <path_case.h>

#include <sstream>

namespace qvcheck {
namespace {

// The Contents dialog's limits, as the library's reader and rows have them
// (contents/contents_file.h, contents/contents_rows.h).
constexpr size_t kLinePiece = kLineRead;        // the reader takes a line in pieces of this size
constexpr size_t kEntries = kMaxEntries;        // what the dialog's tables hold
constexpr size_t kPoolChunk = kChunkFill;       // the string pool's chunks
constexpr size_t kPoolChunks = kTextChunkCount;
constexpr size_t kCaptionTitle = kTitleKept;    // "Contents: " and this many characters of the title
constexpr size_t kRowLine = kDrawLineSize - 1;  // a row draws this much of its stored line

// A count as the findings write it: 4,999.
std::string Count(size_t n) {
    std::string digits = std::to_string(n);
    for (size_t i = digits.size(); i > 3; i -= 3)
        digits.insert(i - 3, ",");
    return digits;
}

// Hidden entries are kept here too, because a level outside 1 to 16 breaks the chain of levels for
// what follows it.
struct Entry {
    int level;
    bool book;
    int line;
    std::string title;
};

// The level at the start of a line: blanks and tabs, a sign, digits; 0 without digits.
int LevelOf(const std::string &line, size_t &end) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos) {
        end = line.size();
        return 0;
    }
    bool negative = false;
    if (line[i] == '+' || line[i] == '-')
        negative = line[i++] == '-';
    long value = 0;
    size_t digits = i;
    // The bound on value keeps it from overflowing however many digits stand there: "1000000"
    // stops at 100000 and leaves its last 0 at the start of the title.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && value < 100000)
        value = value * 10 + (line[i++] - '0');
    // Set before the test for digits, so a lone sign is passed over: "- Notes" has level 0 and the
    // title "Notes".
    end = i;
    if (i == digits)
        return 0;
    return static_cast<int>(negative ? -value : value);
}

} // namespace

void Checker::CheckContents() {
    const std::string name = std::filesystem::path(main_.helpFileName).stem().string() + ".cnt";
    std::filesystem::path path = helpproject::FindNoCase(main_.dir, name);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        if (usesContents)
            report_.Error({main_.projectFileName, 0}, "QVTOPICS opens the Contents dialog, but there is no contents file " +
                                                          name + " beside the help file");
        return;
    }
    const std::string file = path.filename().string();
    std::string text, problem;
    if (!helpproject::ReadRegularFile(path, helpproject::MaxProjectFileBytes, text, problem)) {
        report_.Error({file, 0}, "the contents file " + problem);
        return;
    }
    if (size_t eof = text.find('\x1A'); eof != std::string::npos)
        text.resize(eof);

    std::vector<Entry> entries;
    std::string base, baseFile, baseWithWindow;
    size_t poolUsed = 0, chunks = 1;
    bool full = false;
    std::istringstream lines(text);
    std::string raw;
    for (int lineNo = 1; std::getline(lines, raw); ++lineNo) {
        Place place{file, lineNo};
        if (size_t cr = raw.find('\r'); cr != std::string::npos)
            raw.resize(cr);
        if (raw.size() > kLinePiece)
            report_.Error(place, "the line is longer than " + Count(kLinePiece) + " characters; the Contents dialog reads the rest as "
                                 "entries of their own");
        std::string line = raw.substr(0, kLinePiece);
        if (TrimBlanks(line).empty())
            continue;
        if (line[0] == ':') {
            size_t space = line.find(' ');
            if (line.find(":Title") != std::string::npos && space != std::string::npos) {
                std::string title = line.substr(space + 1);
                if (title.size() > kCaptionTitle)
                    report_.Warning("cut-title", place, "the title " + Quoted(title) + " shows cut to its first " +
                                                        Count(kCaptionTitle) + " characters in the caption");
            }
            if (line.find(":Base") != std::string::npos && space != std::string::npos) {
                base = line.substr(space + 1);
                baseFile = base.substr(0, base.find('>'));
                baseWithWindow = baseFile;
                if (size_t gt = base.find('>'); gt != std::string::npos) {
                    // The window goes with the base file only when QVTOPICS asks for it.
                    if (keepBaseWindow)
                        baseWithWindow = base;
                    else if (usesContents)
                        report_.Warning("dropped-window", place,
                                        ":Base names the window " + Quoted(base.substr(gt + 1)) +
                                            ", which the Contents dialog drops: the help file opens it with "
                                            "QVTOPICS(0), and only QVTOPICS(1) keeps the window");
                }
                std::filesystem::path found = helpproject::FindNoCase(main_.dir, helpproject::DosName(baseFile));
                if (!helpproject::EqualNoCase(helpproject::DosName(baseFile).filename().string(), main_.helpFileName) &&
                    (found.empty() || !std::filesystem::exists(found, ec)))
                {
                    report_.Error(place, ":Base names " + baseFile + ", which is not beside the help file");
                    others_[UpperAscii(baseFile)] = nullptr; // its entries' jumps are not reported again
                }
            }
            continue;
        }
        if (full)
            continue;
        if (entries.size() == kEntries) {
            report_.Error(place, "the contents file has more than " + Count(kEntries) +
                                     " entries; the Contents dialog shows the first " + Count(kEntries) +
                                     " and drops this one and all after it");
            full = true;
            continue;
        }
        const size_t stored = line.size() + 1 + (baseFile.empty() ? 0 : base.size() + 1);
        if (poolUsed + stored > kPoolChunk) {
            if (++chunks > kPoolChunks) {
                report_.Error(place, "the contents file's entries pass the " + Count(kPoolChunks) +
                                         " blocks of text the Contents dialog keeps; it drops this entry and all after it");
                full = true;
                continue;
            }
            poolUsed = 0;
        }
        poolUsed += stored;

        size_t after = 0;
        int level = LevelOf(line, after);
        size_t equals = line.find('=');
        bool book = equals == std::string::npos;
        std::string title = TrimBlanks(line.substr(after, book ? std::string::npos : equals - after));
        entries.push_back({level, book, lineNo, title});
        if (level < 1 || level > kHighestLevel) {
            report_.Warning("hidden-entry", place, "the entry " + Quoted(title) + " has the level " + std::to_string(level) +
                                                       " (1 to " + std::to_string(kHighestLevel) + " show); it never shows");
            continue;
        }
        if (line.size() > kRowLine)
            report_.Warning("cut-title", place, "the entry's line is longer than its row shows; the title is cut");
        if (book)
            continue;
        std::string target = TrimBlanks(line.substr(equals + 1));
        const std::string what = "the contents entry " + Quoted(title);
        if (!target.empty() && target[0] == '!') {
            CheckMacroText(target.substr(1), place);
            continue;
        }
        // The dialog keeps a window only after a help file ("context@FILE.HLP>window"): one
        // written after the context is dropped, under :Base too (where the entry gets the base
        // file and its window instead).
        std::string context = target, targetFile = baseWithWindow;
        if (size_t at = target.find('@'); at != std::string::npos) {
            context = target.substr(0, at);
            targetFile = target.substr(at + 1);
        }
        if (size_t gt = context.find('>'); gt != std::string::npos) {
            report_.Warning("dropped-window", place,
                            what + " names the window " + Quoted(TrimBlanks(context.substr(gt + 1))) +
                                " after its context; the Contents dialog drops it, a window is kept only "
                                "after a help file (context@FILE.HLP>window)");
            context.resize(gt);
        }
        CheckJump(TrimBlanks(context), targetFile, place, what.c_str());
    }

    // A book shows what follows it at a deeper level; an entry more than one level below
    // the one before it is never inserted.
    int previous = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        if (e.level < 1 || e.level > kHighestLevel) {
            previous = 0;
            continue;
        }
        if (e.level > previous + 1)
            report_.Warning("level-skip", {file, e.line},
                            "the entry " + Quoted(e.title) + " of level " + std::to_string(e.level) +
                                (previous == 0 ? std::string(" stands where level 1 begins")
                                               : " follows one of level " + std::to_string(previous)) +
                                "; no book opens onto it, so it never shows");
        if (e.book && (i + 1 == entries.size() || entries[i + 1].level <= e.level))
            report_.Warning("empty-book", {file, e.line}, "the book " + Quoted(e.title) + " has no entries under it");
        previous = e.level;
    }
}

} // namespace qvcheck
