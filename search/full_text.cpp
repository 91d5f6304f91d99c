#include "search/full_text.h"

#include "host/controls/dlg_control.h"
#include "search/found_entry.h"
#include "search/block_summary.h"
#include "search/full_text_values.h"
#include "search/index_file.h"
#include "search/term_scan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int TermCount = 3;
constexpr int OperatorTextLimit = 99;
constexpr int TopicIdSize = 90;

enum class Wildcard { Unset, Plain, Prefix };

// The line is searched as it stands in the file, scrambled (search/term_scan.h).
constexpr unsigned char ScrambledTab = '\t' ^ IndexMask;

struct Term {
    char text[TermSize] = "";
    int op = -1; // the operator joining it to the left; -1 for term 1
    Wildcard wildcard = Wildcard::Unset;
    ScanTerm scan; // the text as the line is compared with it
};

struct Query {
    Term terms[TermCount];
    int termCount = 1;
    bool matchCase = false;
    bool titlesOnly = false;
    bool previously = false;
    bool groupRight = false;
    WORD nearWords = 0;
};

void LowerCase(char *text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] - 'A' + 'a');
}

// A search fixes what a term's "*" characters mean before its first line.
void SettleWildcard(Term &term) {
    if (std::strstr(term.text, "**") != nullptr) {
        char *pair;
        while ((pair = std::strstr(term.text, "**")) != nullptr)
            std::memmove(pair + 1, pair + 2, std::strlen(pair + 2) + 1);
        term.wildcard = Wildcard::Plain;
    } else if (char *star = std::strrchr(term.text, '*')) {
        *star = '\0';
        term.wildcard = Wildcard::Prefix;
    } else {
        term.wildcard = Wildcard::Plain;
    }
}

// The term as the line is compared with it; with Match Case off in lower case.
void PrepareTerm(Term &term, bool matchCase) {
    if (!matchCase)
        LowerCase(term.text, std::strlen(term.text));
    SettleWildcard(term);
    PrepareScanTerm(term.scan, term.text, static_cast<int>(std::strlen(term.text)), matchCase);
}

bool Combine(int op, bool left, bool right) {
    switch (op) {
    case OperatorOr:
        return left || right;
    case OperatorButNot:
        return left && !right;
    default: // AND, NEAR (whose nearness the hit search demanded), and no selection
        return left && right;
    }
}

bool Matches(const Query &q, const bool hits[TermCount]) {
    const Term *t = q.terms;
    switch (q.termCount) {
    case 1:
        return hits[0];
    case 2:
        return Combine(t[1].op, hits[0], hits[1]);
    default:
        if (q.groupRight)
            return Combine(t[1].op, hits[0], Combine(t[2].op, hits[1], hits[2]));
        return Combine(t[2].op, Combine(t[1].op, hits[0], hits[1]), hits[2]);
    }
}

// The line as one search sees it, scrambled: tab1 and tab2, the end of the searched text
// (the line's end, or tab2 with Titles Only), and the end of the line.
struct SearchedLine {
    const unsigned char *tab1 = nullptr;
    const unsigned char *tab2 = nullptr;
    const unsigned char *end = nullptr;
    const unsigned char *lineEnd = nullptr;
};

bool IsScrambledLetter(unsigned char c) { return IsWordLetter(c ^ IndexMask); }

int Percentage(const Query &q, const SearchedLine &line, const unsigned char *hit) {
    long long result;
    if (q.matchCase) {
        long long length = line.end - line.tab2;
        if (length == 0)
            return 0;
        result = (hit - line.tab2) * 100LL / length;
    } else {
        // The searched text runs from tab1 to its end.
        double offset = static_cast<double>(hit - line.tab1);
        result = static_cast<long long>(offset / static_cast<double>(line.end - line.tab1) * 100.0);
    }
    if (result < 0)
        return 0;
    return result > 99 ? 99 : static_cast<int>(result);
}

// Looks for the term's first acceptable occurrence; records it as the previous hit.
bool FindHit(const Query &q, const Term &term, const SearchedLine &line, PreviousHit &previous,
             int &percentage) {
    for (const unsigned char *p = FindTerm(term.scan, line.tab1 + 1, line.end); p != nullptr;
         p = FindTerm(term.scan, p + 1, line.end)) {
        const unsigned char *after = p + term.scan.length;
        bool rejected = IsScrambledLetter(p[-1]) ||
                        (term.wildcard == Wildcard::Plain && after < line.end &&
                         IsScrambledLetter(*after)) ||
                        (term.op == OperatorNear &&
                         !IsNear(reinterpret_cast<const char *>(p), previous, q.nearWords, IndexMask));
        if (!rejected) {
            previous = {reinterpret_cast<const char *>(p), reinterpret_cast<const char *>(after)};
            if (percentage < 0)
                percentage = Percentage(q, line, p);
            return true;
        }
    }
    return false;
}

void ReadQuery(HWND dialog, Query &q) {
    static const int termIds[TermCount] = {IDC_FULLTEXT_TERM1, IDC_FULLTEXT_TERM2,
                                           IDC_FULLTEXT_TERM3};
    for (int i = 0; i < TermCount; ++i)
        GetDlgItemText(dialog, termIds[i], q.terms[i].text, TermSize);
    q.matchCase = IsDlgButtonChecked(dialog, IDC_FULLTEXT_MATCH_CASE) != 0;
    q.titlesOnly = IsDlgButtonChecked(dialog, IDC_FULLTEXT_TITLES_ONLY) != 0;
    q.previously = IsDlgButtonChecked(dialog, IDC_FULLTEXT_PREVIOUSLY) != 0;
    q.groupRight = IsDlgButtonChecked(dialog, IDC_FULLTEXT_GROUP_RIGHT) != 0;
    q.nearWords = static_cast<WORD>(GetDlgItemInt(dialog, IDC_FULLTEXT_NEAR_WORDS, nullptr, FALSE));
    IndicatePosition = IsDlgButtonChecked(dialog, IDC_FULLTEXT_INDICATE) != 0 ? 1 : 0;
}

void ReadOperators(const DlgControl &op1, const DlgControl &op2, Query &q) {
    // A third term counts only while the second one is there.
    if (q.terms[1].text[0] == '\0')
        return;
    q.terms[1].op = static_cast<int>(op1.ComboGetSelection());
    q.termCount = 2;
    if (q.terms[2].text[0] == '\0')
        return;
    q.terms[2].op = static_cast<int>(op2.ComboGetSelection());
    q.termCount = 3;
}

// One search over the section: the query, the list it fills and what it counts.
struct Search {
    const Query &q;
    const DlgControl &list;
    DWORD count = 0;
    // The list, once full, refuses every entry at least as long as one it refused: its
    // storage only fills while a search adds to it (nothing leaves it). Such entries are
    // counted and not built.
    size_t refusedLength = FoundEntrySize;
};

// One line of the section, scrambled: a topic that matches goes into the count and, when the
// list takes its entry, into the list and PreviouslyFound.
void SearchLine(Search &search, const char *text, int length) {
    const Query &q = search.q;
    const unsigned char *start = reinterpret_cast<const unsigned char *>(text);
    SearchedLine line;
    line.lineEnd = start + length;
    line.tab1 = static_cast<const unsigned char *>(std::memchr(start, ScrambledTab, static_cast<size_t>(length)));
    if (line.tab1 == nullptr)
        return;
    line.tab2 = static_cast<const unsigned char *>(
        std::memchr(line.tab1 + 1, ScrambledTab, static_cast<size_t>(line.lineEnd - line.tab1 - 1)));
    if (line.tab2 == nullptr)
        return;
    line.end = q.titlesOnly ? line.tab2 : line.lineEnd;

    bool hits[TermCount] = {false, false, false};
    PreviousHit previous;
    int percentage = -1;
    for (int i = 0; i < q.termCount; ++i)
        hits[i] = FindHit(q, q.terms[i], line, previous, percentage);
    if (!Matches(q, hits))
        return;

    // Only a line that matches is de-scrambled, and only its context string and title.
    size_t idLength = static_cast<size_t>(line.tab1 - start);
    if (IsRefusedTopicId(text, idLength, IndexMask))
        return;
    if (idLength > TopicIdSize - 1)
        idLength = TopicIdSize - 1;
    char topicId[TopicIdSize];
    bool haveId = false;
    if (q.previously) {
        DescrambleText(text, idLength, topicId);
        topicId[idLength] = '\0';
        haveId = true;
        if (!WasPreviouslyFound(topicId))
            return;
    }
    ++search.count;

    size_t titleLength = static_cast<size_t>(line.tab2 - line.tab1 - 1);
    if (titleLength > FoundEntrySize - 1)
        titleLength = FoundEntrySize - 1;
    size_t entryLength = FoundEntryLength(titleLength, idLength, percentage);
    if (entryLength >= search.refusedLength)
        return;
    if (!haveId) {
        DescrambleText(text, idLength, topicId);
        topicId[idLength] = '\0';
    }
    char title[FoundEntrySize];
    DescrambleText(reinterpret_cast<const char *>(line.tab1 + 1), titleLength, title);
    char entry[FoundEntrySize];
    BuildFoundEntry(std::string_view(title, titleLength), std::string_view(topicId, idLength), percentage, entry);
    LRESULT added = search.list.ListAddString(entry);
    if (added == LB_ERRSPACE)
        search.refusedLength = entryLength;
    else if (added != LB_ERR)
        RecordPreviouslyFound(topicId);
}

// The term that leads the scan of the section: one whose hit every match needs (the query
// matches no line where it does not stand), with the rarest keys. Null when there is none:
// the query finds lines without any one of its terms (OR), or no term can lead (it has no
// key or holds a byte that reads as a line end), or Titles Only, where the text that the
// term must stand in is the title and the line's end is needed anyway.
const Term *LeadTerm(const Query &q) {
    if (q.titlesOnly)
        return nullptr;
    const Term *lead = nullptr;
    for (int i = 0; i < q.termCount; ++i) {
        const ScanTerm &t = q.terms[i].scan;
        if (t.key0 < 0 || t.holdsLineBytes)
            continue;
        bool needed = true;
        for (int combination = 0; combination < 1 << q.termCount && needed; ++combination) {
            bool hits[TermCount];
            for (int k = 0; k < TermCount; ++k)
                hits[k] = k != i && ((combination >> k) & 1) != 0;
            needed = !Matches(q, hits);
        }
        if (needed && (lead == nullptr || t.keyScore < lead->scan.keyScore))
            lead = &q.terms[i];
    }
    return lead;
}

// Reads the line that starts at the file's reading position, in the pieces the reading cuts
// it in, and searches each piece.
void SearchWholeLine(Search &search, win16::dos::File *file, char *buffer) {
    bool ended = false;
    while (!ended) {
        int length;
        const char *line = ReadScrambledIndexLine(file, buffer, FullTextLineCapacity, &length, &ended);
        if (line == nullptr)
            return;
        SearchLine(search, line, length);
    }
}

// A part of the section to read: from a line start up to, not including, `to` (a file
// offset), NoLimit for the end of the file.
constexpr long NoLimit = -1;
struct ReadRange {
    long from;
    long to;
};

// What ended the reading of a range: its end; the end of the text (a byte 0x1A, or the end of
// the file); or a line that ran past its end (the block summary does not match the file).
enum class RangeEnd { Done, TextEnded, Mismatch };

// The file's position passed the range's end: at it, or past it.
RangeEnd AtLimit(win16::dos::File *file, long limit) {
    return win16::dos::ftell(file) == limit ? RangeEnd::Done : RangeEnd::Mismatch;
}

// The range scanned in the file's block for the lead term (search/term_scan.h): the lines in
// which it does not stand are passed over unread, the others are read and searched as every
// line is.
RangeEnd SearchLinesWithTerm(Search &search, const ScanTerm &lead, win16::dos::File *file, char *buffer, long limit) {
    namespace dos = win16::dos;
    size_t least = 1, from = 0;
    for (;;) {
        long at = dos::ftell(file);
        if (limit != NoLimit && at >= limit)
            return AtLimit(file, limit);
        size_t length = 0;
        const unsigned char *bytes = reinterpret_cast<const unsigned char *>(dos::PeekBytes(file, least, &length));
        if (bytes == nullptr)
            return RangeEnd::TextEnded;
        // The scan stops at the range's end, where a line starts.
        const bool capped = limit != NoLimit && length > static_cast<size_t>(limit - at);
        if (capped)
            length = static_cast<size_t>(limit - at);
        size_t lineStart = 0, resume = 0;
        LineScan scan = FindLineWithTerm(lead, bytes, length, from, &lineStart, &resume);
        if (scan == LineScan::TextEnds)
            return RangeEnd::TextEnded;
        if (scan == LineScan::RanOut) {
            size_t rest = length - lineStart;
            if (capped) {
                dos::SkipBytes(file, lineStart);
                return rest == 0 ? RangeEnd::Done : RangeEnd::Mismatch;
            }
            if (rest < dos::BlockSize) {
                // The last line goes on past the block: the block takes more of it, unless the
                // file ends there (its last line does not hold the term).
                dos::SkipBytes(file, lineStart);
                size_t more = 0;
                if (dos::PeekBytes(file, rest + 1, &more) == nullptr || more <= rest)
                    return RangeEnd::TextEnded;
                least = rest + 1;
                from = resume;
                continue;
            }
            // A line longer than the block is read in pieces.
        }
        dos::SkipBytes(file, lineStart);
        SearchWholeLine(search, file, buffer);
        least = 1;
        from = 0;
    }
}

// The range read line by line.
RangeEnd SearchEveryLine(Search &search, win16::dos::File *file, char *buffer, long limit) {
    for (;;) {
        if (limit != NoLimit && win16::dos::ftell(file) >= limit)
            return AtLimit(file, limit);
        int length;
        const char *line = ReadScrambledIndexLine(file, buffer, FullTextLineCapacity, &length);
        if (line == nullptr)
            return RangeEnd::TextEnded;
        SearchLine(search, line, length);
    }
}

// Reads the ranges in turn, the first at the section's start; false when the file does not
// match the block summary they were taken from: a range that starts after no line feed, or
// a line that runs past a range's end.
bool SearchRanges(Search &search, const Term *lead, win16::dos::File *file, char *buffer,
                  const std::vector<ReadRange> &ranges, long section) {
    namespace dos = win16::dos;
    for (size_t k = 0; k < ranges.size(); ++k) {
        const ReadRange &range = ranges[k];
        if (range.from == section) {
            if (dos::fseek(file, range.from, SEEK_SET) != 0)
                return true;
        } else {
            size_t length = 0;
            const char *before = dos::fseek(file, range.from - 1, SEEK_SET) == 0
                                     ? dos::PeekBytes(file, 1, &length)
                                     : nullptr;
            if (before == nullptr || *before != '\n')
                return false;
            dos::SkipBytes(file, 1);
        }
        RangeEnd end = lead != nullptr ? SearchLinesWithTerm(search, lead->scan, file, buffer, range.to)
                                       : SearchEveryLine(search, file, buffer, range.to);
        if (end == RangeEnd::Mismatch)
            return false;
        if (end == RangeEnd::TextEnded)
            return true; // nothing after it is read, in any range
    }
    return true;
}

// The ranges of the section that the block summary leaves to read: the blocks in which
// enough of the terms may stand for the query to match. False when the file has no summary
// to use, or the query none to use it for (no term of three characters or more).
bool PlanRanges(const Query &q, win16::dos::File *file, const DWORD offsets[IndexSectionCount],
                std::vector<ReadRange> &ranges) {
    SummaryTerm terms[TermCount];
    bool any = false;
    for (int i = 0; i < q.termCount; ++i) {
        terms[i] = {q.terms[i].text, q.terms[i].scan.length};
        any = any || terms[i].length >= 3;
    }
    BlockPlan plan;
    if (!any || !PlanFullTextBlocks(file, offsets, terms, q.termCount, q.titlesOnly, plan))
        return false;
    // A block is read when some choice among the terms that may stand in it matches.
    bool readable[1 << TermCount] = {};
    for (int may = 0; may < 1 << q.termCount; ++may)
        for (int found = may; !readable[may]; found = (found - 1) & may) {
            bool hits[TermCount];
            for (int k = 0; k < TermCount; ++k)
                hits[k] = ((found >> k) & 1) != 0;
            readable[may] = Matches(q, hits);
            if (found == 0)
                break;
        }
    ranges.clear();
    for (size_t b = 0; b < plan.blocks(); ++b) {
        if (!readable[plan.terms[b]])
            continue;
        long from = static_cast<long>(plan.starts[b]), to = static_cast<long>(plan.starts[b + 1]);
        if (!ranges.empty() && ranges.back().to == from)
            ranges.back().to = to;
        else
            ranges.push_back({from, to});
    }
    // The last block runs to the end of the file.
    if (!ranges.empty() && ranges.back().to == static_cast<long>(plan.starts.back()))
        ranges.back().to = NoLimit;
    return true;
}

} // namespace

void FoundCountText(DWORD found, char *text, size_t size) {
    if (found == 0)
        std::snprintf(text, size, "No Topics Found");
    else if (found == 1)
        std::snprintf(text, size, "1 Topic Found");
    else if (found <= FoundCountLimit)
        std::snprintf(text, size, "%u Topics Found", static_cast<unsigned>(found));
    else
        std::snprintf(text, size, "More than %u Topics Found", static_cast<unsigned>(FoundCountLimit));
}

bool IsWordLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNear(const char *candidate, const PreviousHit &previous, WORD nearWords, unsigned char mask) {
    if (previous.start == nullptr)
        return false;
    if (candidate >= previous.start && candidate <= previous.end)
        return false;
    // Counting stops as soon as the distance passes what is near.
    const char *from, *to;
    long allowed;
    if (candidate < previous.start) {
        from = candidate;
        to = previous.start;
        allowed = static_cast<long>(nearWords);
    } else {
        from = previous.end + 1;
        to = candidate + 1;
        allowed = static_cast<long>(nearWords) - 1;
    }
    long count = 0;
    for (const char *c = from; c < to; ++c)
        if (!IsWordLetter(static_cast<unsigned char>(*c) ^ mask) && ++count > allowed)
            return false;
    return count <= allowed;
}

WORD FindFullText(HWND dialog, DWORD *found) {
    if (found != nullptr)
        *found = 0;
    DlgControl list = AttachListBox(dialog, IDC_FULLTEXT_LIST);
    FoundPosition = -1;
    DlgControl op1 = AttachComboBox(dialog, IDC_FULLTEXT_OP1, OperatorTextLimit);
    DlgControl op2 = AttachComboBox(dialog, IDC_FULLTEXT_OP2, OperatorTextLimit);

    auto q = std::make_unique<Query>();
    ReadQuery(dialog, *q);
    ReadOperators(op1, op2, *q);
    list.ListReset();

    DWORD offsets[IndexSectionCount];
    win16::dos::File *file = OpenIndexSection(IndexSection::FullText, offsets);
    if (file == nullptr) {
        ReportIndexOpenError();
        return 0;
    }
    HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    ShowCursor(TRUE);

    if (!q->previously)
        FreePreviouslyFound();
    CreatePreviouslyFound();

    for (int i = 0; i < q->termCount; ++i)
        PrepareTerm(q->terms[i], q->matchCase);
    std::unique_ptr<char[]> buffer(new char[FullTextLineCapacity + 1]);
    Search search{*q, list};
    const Term *lead = LeadTerm(*q);
    const long section = static_cast<long>(offsets[static_cast<int>(IndexSection::FullText)]);
    const std::vector<ReadRange> whole{{section, NoLimit}};
    std::vector<ReadRange> ranges;
    const bool planned = PlanRanges(*q, file, offsets, ranges);
    // What a search that starts over must find again as it was.
    const size_t previouslyFound = PreviouslyFound != nullptr ? std::strlen(PreviouslyFound) : 0;
    if (!SearchRanges(search, lead, file, buffer.get(), planned ? ranges : whole, section)) {
        // The file does not match its block summary: the whole section is read instead.
        list.ListReset();
        search.count = 0;
        search.refusedLength = FoundEntrySize;
        CutPreviouslyFound(previouslyFound);
        SearchRanges(search, lead, file, buffer.get(), whole, section);
    }

    buffer.reset();
    CloseIndexFile(file);
    list.ListSetSelection(0);
    ShowCursor(FALSE);
    SetCursor(previous);
    if (found != nullptr)
        *found = search.count;
    return search.count > FoundCountLimit ? FoundCountLimit : static_cast<WORD>(search.count);
}
