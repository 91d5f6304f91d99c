#include "search/full_text.h"

#include "host/controls/dlg_control.h"
#include "search/full_text_values.h"
#include "search/index_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int TermCount = 3;
constexpr int TermSize = 255;         // a term of at most 254 characters
constexpr int OperatorTextLimit = 99;
constexpr int TopicIdSize = 90;
constexpr int EntrySize = 300;        // an entry of at most 299 characters
constexpr int LineCopySlack = 5;      // the lower-case copy's bytes beyond the text

enum class Wildcard { Unset, Plain, Prefix };

struct Term {
    char text[TermSize] = "";
    int length = 0;
    int op = -1; // the operator joining it to the left; -1 for term 1
    Wildcard wildcard = Wildcard::Unset;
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

// The first time a search reaches a term it fixes what its "*" characters mean.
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
    term.length = static_cast<int>(std::strlen(term.text));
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

// The line as one search sees it: tab1 and tab2 in the line, the searched text from tab1
// (the line itself, or its lower-case copy) and where it ends.
struct SearchedLine {
    const char *tab2 = nullptr;
    const char *lineEnd = nullptr;
    const char *text = nullptr; // starts with the tab1 character
    size_t length = 0;
};

int Percentage(const Query &q, const SearchedLine &line, const char *hit) {
    long long result;
    if (q.matchCase) {
        long long length = line.lineEnd - line.tab2;
        if (length == 0)
            return 0;
        result = (hit - line.tab2) * 100LL / length;
    } else {
        double offset = static_cast<double>(hit - line.text);
        result = static_cast<long long>(offset / static_cast<double>(line.length) * 100.0);
    }
    if (result < 0)
        return 0;
    return result > 99 ? 99 : static_cast<int>(result);
}

// Looks for the term's first acceptable occurrence; records it as the previous hit.
bool FindHit(const Query &q, const Term &term, const SearchedLine &line, PreviousHit &previous,
             int &percentage) {
    const char *from = line.text + 1;
    const char *end = line.text + line.length;
    while (from <= end) {
        const char *p = std::strstr(from, term.text);
        if (p == nullptr)
            return false;
        bool rejected = IsWordLetter(static_cast<unsigned char>(p[-1])) ||
                        (term.wildcard == Wildcard::Plain &&
                         IsWordLetter(static_cast<unsigned char>(p[term.length]))) ||
                        (term.op == OperatorNear && !IsNear(p, previous, q.nearWords));
        if (!rejected) {
            previous = {p, p + term.length};
            if (percentage < 0)
                percentage = Percentage(q, line, p);
            return true;
        }
        from = p + 1;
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

// The entry: title TAB topicId TAB percentage, the title cut so that the entry fits.
void BuildEntry(const char *title, size_t titleLength, const char *topicId, int percentage,
                char *entry) {
    char tail[TopicIdSize + 16];
    std::snprintf(tail, sizeof tail, "\t%s\t%d", topicId, percentage);
    size_t tailLength = std::strlen(tail);
    size_t room = EntrySize - 1 - tailLength;
    if (titleLength > room)
        titleLength = room;
    std::memcpy(entry, title, titleLength);
    std::memcpy(entry + titleLength, tail, tailLength + 1);
}

// One line of the section; true when its topic went into the count.
bool SearchLine(Query &q, char *buffer, int length, const DlgControl &list) {
    char *tab1 = std::strchr(buffer, '\t');
    if (tab1 == nullptr)
        return false;
    char *tab2 = std::strchr(tab1 + 1, '\t');
    if (tab2 == nullptr)
        return false;

    bool hits[TermCount] = {false, false, false};
    PreviousHit previous;
    int percentage = -1;
    SearchedLine line;
    line.tab2 = tab2;
    line.lineEnd = buffer + length;
    if (q.titlesOnly) {
        *tab2 = '\0';
        line.lineEnd = tab2;
    }
    line.length = static_cast<size_t>(line.lineEnd - tab1);
    std::unique_ptr<char[]> copy;
    if (q.matchCase) {
        line.text = tab1;
    } else {
        copy.reset(new char[line.length + LineCopySlack]);
        std::memcpy(copy.get(), tab1, line.length);
        copy[line.length] = '\0';
        LowerCase(copy.get(), line.length);
        line.text = copy.get();
    }

    for (int i = 0; i < q.termCount; ++i) {
        Term &term = q.terms[i];
        if (!q.matchCase)
            LowerCase(term.text, std::strlen(term.text));
        if (term.wildcard == Wildcard::Unset)
            SettleWildcard(term);
        hits[i] = FindHit(q, term, line, previous, percentage);
    }
    copy.reset();

    if (!Matches(q, hits))
        return false;

    char topicId[TopicIdSize];
    size_t idLength = static_cast<size_t>(tab1 - buffer);
    if (idLength > TopicIdSize - 1)
        idLength = TopicIdSize - 1;
    std::memcpy(topicId, buffer, idLength);
    topicId[idLength] = '\0';
    if (q.previously && !WasPreviouslyFound(topicId))
        return false;

    char entry[EntrySize];
    BuildEntry(tab1 + 1, static_cast<size_t>(tab2 - tab1 - 1), topicId, percentage, entry);
    LRESULT added = list.ListAddString(entry);
    if (added != LB_ERR && added != LB_ERRSPACE)
        RecordPreviouslyFound(topicId);
    return true;
}

} // namespace

bool IsWordLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNear(const char *candidate, const PreviousHit &previous, WORD nearWords) {
    if (previous.start == nullptr)
        return false;
    if (candidate >= previous.start && candidate <= previous.end)
        return false;
    long count = 0;
    if (candidate < previous.start) {
        for (const char *c = candidate; c < previous.start; ++c)
            count += IsWordLetter(static_cast<unsigned char>(*c)) ? 0 : 1;
        return count <= static_cast<long>(nearWords);
    }
    for (const char *c = previous.end + 1; c <= candidate; ++c)
        count += IsWordLetter(static_cast<unsigned char>(*c)) ? 0 : 1;
    return count <= static_cast<long>(nearWords) - 1;
}

WORD FindFullText(HWND dialog) {
    DlgControl list = AttachListBox(dialog, IDC_FULLTEXT_LIST);
    FoundPosition = -1;
    DlgControl op1 = AttachComboBox(dialog, IDC_FULLTEXT_OP1, OperatorTextLimit);
    DlgControl op2 = AttachComboBox(dialog, IDC_FULLTEXT_OP2, OperatorTextLimit);

    auto q = std::make_unique<Query>();
    ReadQuery(dialog, *q);
    ReadOperators(op1, op2, *q);
    list.ListReset();

    win16::dos::File *file = OpenIndexSection(IndexSection::FullText);
    if (file == nullptr) {
        ReportIndexOpenError();
        return 0;
    }
    HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    ShowCursor(TRUE);

    if (!q->previously)
        FreePreviouslyFound();
    CreatePreviouslyFound();

    std::unique_ptr<char[]> buffer(new char[FullTextLineCapacity + 1]);
    WORD count = 0;
    int length;
    while ((length = ReadIndexLine(file, buffer.get(), FullTextLineCapacity)) >= 0)
        if (SearchLine(*q, buffer.get(), length, list))
            ++count;

    buffer.reset();
    CloseIndexFile(file);
    list.ListSetSelection(0);
    ShowCursor(FALSE);
    SetCursor(previous);
    return count;
}
