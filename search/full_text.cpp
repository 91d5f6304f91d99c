#include "search/full_text.h"

#include "host/controls/dlg_control.h"
#include "search/found_entry.h"
#include "search/full_text_values.h"
#include "search/index_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr int TermCount = 3;
constexpr int TermSize = 255;         // a term of at most 254 characters
constexpr int OperatorTextLimit = 99;
constexpr int TopicIdSize = 90;

enum class Wildcard { Unset, Plain, Prefix };

// The line is searched as it stands in the file, scrambled: a term is compared in its
// scrambled form. The mask keeps the case bit (0x20) of every byte, so with Match Case off
// a letter of the term matches both cases of it when that bit is set on the line's byte
// before comparing. A byte equal to the mask (a de-scrambled zero) reads as a space.
constexpr unsigned char CaseBit = 0x20;
constexpr unsigned char ScrambledTab = '\t' ^ IndexMask;
constexpr unsigned char ScrambledZero = 0 ^ IndexMask;
constexpr unsigned char ScrambledZeroReadsAs =
    static_cast<unsigned char>(DescrambledZeroReadsAs) ^ IndexMask;

struct Term {
    char text[TermSize] = "";
    int length = 0;
    int op = -1; // the operator joining it to the left; -1 for term 1
    Wildcard wildcard = Wildcard::Unset;
    unsigned char scrambled[TermSize] = {}; // the text combined with the mask
    unsigned char fold[TermSize] = {};      // CaseBit where either case of a letter matches
    int key0 = -1, key1 = -1; // its first and last characters that are no space; -1: none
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
    term.length = static_cast<int>(std::strlen(term.text));
}

// The term as the line is compared with it; with Match Case off in lower case.
void PrepareTerm(Term &term, bool matchCase) {
    if (!matchCase)
        LowerCase(term.text, std::strlen(term.text));
    SettleWildcard(term);
    for (int k = 0; k < term.length; ++k) {
        unsigned char c = static_cast<unsigned char>(term.text[k]);
        term.scrambled[k] = c ^ IndexMask;
        term.fold[k] = !matchCase && IsWordLetter(c) ? CaseBit : 0;
        if (c != ' ') {
            if (term.key0 < 0)
                term.key0 = k;
            term.key1 = k;
        }
    }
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

// The term stands at p (the whole term lies before the end of the text).
bool TermAt(const Term &term, const unsigned char *p) {
    for (int k = 0; k < term.length; ++k) {
        unsigned char c = p[k] == ScrambledZero ? ScrambledZeroReadsAs : p[k];
        if ((c | term.fold[k]) != term.scrambled[k])
            return false;
    }
    return true;
}

// The places p at which the term's first and last characters that are no space (its
// keys) stand, 32 places from at on, as a bit mask; the caller keeps at + key1 + 31 before
// the end of the text. Vector code where the processor has it: SSE2 is part of every
// x86-64 processor, AVX2 and AVX-512 are chosen at run time when present.
#if defined(__x86_64__) && defined(__GNUC__)
// Where the scan stands: the next place p, the last place the term may start, the end.
struct KeyScan {
    const unsigned char *p, *last, *end;
};

// Looks at the masked places in turn; true when the scan is over (found set, or nullptr
// when the places passed the last one).
bool CheckPlaces(const Term &term, const unsigned char *at, uint64_t mask, const KeyScan &scan,
                 const unsigned char *&found) {
    while (mask != 0) {
        const unsigned char *place = at + __builtin_ctzll(mask);
        if (place > scan.last) {
            found = nullptr;
            return true;
        }
        if (TermAt(term, place)) {
            found = place;
            return true;
        }
        mask &= mask - 1;
    }
    return false;
}

bool ScanKeysSse2(const Term &term, KeyScan &scan, const unsigned char *&found) {
    const __m128i k0 = _mm_set1_epi8(static_cast<char>(term.scrambled[term.key0]));
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(term.fold[term.key0]));
    const __m128i k1 = _mm_set1_epi8(static_cast<char>(term.scrambled[term.key1]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(term.fold[term.key1]));
    const unsigned char *p = scan.p;
    for (; p <= scan.last && scan.end - p >= term.key1 + 16; p += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + term.key0));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + term.key1));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(_mm_or_si128(a, f0), k0), _mm_cmpeq_epi8(_mm_or_si128(b, f1), k1))));
        if (mask != 0 && CheckPlaces(term, p, mask, scan, found))
            return true;
    }
    scan.p = p;
    return false;
}

__attribute__((target("avx2"))) bool ScanKeysAvx2(const Term &term, KeyScan &scan,
                                                  const unsigned char *&found) {
    const __m256i k0 = _mm256_set1_epi8(static_cast<char>(term.scrambled[term.key0]));
    const __m256i f0 = _mm256_set1_epi8(static_cast<char>(term.fold[term.key0]));
    const __m256i k1 = _mm256_set1_epi8(static_cast<char>(term.scrambled[term.key1]));
    const __m256i f1 = _mm256_set1_epi8(static_cast<char>(term.fold[term.key1]));
    const unsigned char *p = scan.p;
    for (; p <= scan.last && scan.end - p >= term.key1 + 64; p += 64) {
        const unsigned char *a = p + term.key0, *b = p + term.key1;
        __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a));
        __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + 32));
        __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b));
        __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + 32));
        __m256i m0 = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a0, f0), k0),
                                      _mm256_cmpeq_epi8(_mm256_or_si256(b0, f1), k1));
        __m256i m1 = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a1, f0), k0),
                                      _mm256_cmpeq_epi8(_mm256_or_si256(b1, f1), k1));
        if (_mm256_testz_si256(_mm256_or_si256(m0, m1), _mm256_or_si256(m0, m1)))
            continue;
        uint64_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(m0)) |
                        static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(m1))) << 32;
        if (CheckPlaces(term, p, mask, scan, found))
            return true;
    }
    scan.p = p;
    return ScanKeysSse2(term, scan, found);
}

__attribute__((target("avx512bw"))) bool ScanKeysAvx512(const Term &term, KeyScan &scan,
                                                      const unsigned char *&found) {
    const __m512i k0 = _mm512_set1_epi8(static_cast<char>(term.scrambled[term.key0]));
    const __m512i f0 = _mm512_set1_epi8(static_cast<char>(term.fold[term.key0]));
    const __m512i k1 = _mm512_set1_epi8(static_cast<char>(term.scrambled[term.key1]));
    const __m512i f1 = _mm512_set1_epi8(static_cast<char>(term.fold[term.key1]));
    const long key0 = term.key0, key1 = term.key1;
    const unsigned char *p = scan.p;
    const unsigned char *const last = scan.last;
    // Two vectors a round while both fit, then one.
    const unsigned char *const end = scan.end;
#define KEYS_AT(at)                                                                              \
    _mm512_mask_cmpeq_epi8_mask(                                                                 \
        _mm512_cmpeq_epi8_mask(_mm512_or_si512(_mm512_loadu_si512((at) + key0), f0), k0),       \
        _mm512_or_si512(_mm512_loadu_si512((at) + key1), f1), k1)
    for (; p <= last && end - p >= key1 + 128; p += 128) {
        __mmask64 a = KEYS_AT(p), b = KEYS_AT(p + 64);
        if ((a | b) == 0)
            continue;
        if (a != 0 && CheckPlaces(term, p, a, scan, found))
            return true;
        if (b != 0 && CheckPlaces(term, p + 64, b, scan, found))
            return true;
    }
    for (; p <= last && end - p >= key1 + 64; p += 64) {
        __mmask64 a = KEYS_AT(p);
        if (a != 0 && CheckPlaces(term, p, a, scan, found))
            return true;
    }
#undef KEYS_AT
    scan.p = p;
    return ScanKeysSse2(term, scan, found);
}

// Scans from scan.p with vectors as far as they reach, the widest the processor has;
// true when the scan is over (found set), else scan.p is where plain code goes on.
bool ScanKeysVector(const Term &term, KeyScan &scan, const unsigned char *&found) {
    static const int width = __builtin_cpu_supports("avx512bw") ? 64
                             : __builtin_cpu_supports("avx2")   ? 32
                                                                : 16;
    return width == 64   ? ScanKeysAvx512(term, scan, found)
           : width == 32 ? ScanKeysAvx2(term, scan, found)
                         : ScanKeysSse2(term, scan, found);
}
#else
struct KeyScan {
    const unsigned char *p, *last, *end;
};
bool ScanKeysVector(const Term &, KeyScan &, const unsigned char *&) { return false; }
#endif

// The first place from from on where the term stands whole before end, or nullptr. The
// scan looks at the term's keys; only where both fit is the whole term compared.
const unsigned char *FindTerm(const Term &term, const unsigned char *from, const unsigned char *end) {
    if (end - from < term.length)
        return nullptr;
    const unsigned char *last = end - term.length; // the last place the term may start
    const unsigned char *p = from;
    if (term.key0 < 0) {
        for (; p <= last; ++p)
            if (TermAt(term, p))
                return p;
        return nullptr;
    }
    KeyScan scan{p, last, end};
    const unsigned char *found = nullptr;
    if (ScanKeysVector(term, scan, found))
        return found;
    p = scan.p;
    const unsigned char key0 = term.scrambled[term.key0], fold0 = term.fold[term.key0];
    const unsigned char key1 = term.scrambled[term.key1], fold1 = term.fold[term.key1];
    for (; p <= last; ++p)
        if ((p[term.key0] | fold0) == key0 && (p[term.key1] | fold1) == key1 && TermAt(term, p))
            return p;
    return nullptr;
}

// Looks for the term's first acceptable occurrence; records it as the previous hit.
bool FindHit(const Query &q, const Term &term, const SearchedLine &line, PreviousHit &previous,
             int &percentage) {
    for (const unsigned char *p = FindTerm(term, line.tab1 + 1, line.end); p != nullptr;
         p = FindTerm(term, p + 1, line.end)) {
        const unsigned char *after = p + term.length;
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

// One line of the section, scrambled; true when its topic went into the count.
bool SearchLine(const Query &q, const char *text, int length, const DlgControl &list) {
    const unsigned char *start = reinterpret_cast<const unsigned char *>(text);
    SearchedLine line;
    line.lineEnd = start + length;
    line.tab1 = static_cast<const unsigned char *>(std::memchr(start, ScrambledTab, static_cast<size_t>(length)));
    if (line.tab1 == nullptr)
        return false;
    line.tab2 = static_cast<const unsigned char *>(
        std::memchr(line.tab1 + 1, ScrambledTab, static_cast<size_t>(line.lineEnd - line.tab1 - 1)));
    if (line.tab2 == nullptr)
        return false;
    line.end = q.titlesOnly ? line.tab2 : line.lineEnd;

    bool hits[TermCount] = {false, false, false};
    PreviousHit previous;
    int percentage = -1;
    for (int i = 0; i < q.termCount; ++i)
        hits[i] = FindHit(q, q.terms[i], line, previous, percentage);
    if (!Matches(q, hits))
        return false;

    // Only a line that matches is de-scrambled, and only its context string and title.
    char topicId[TopicIdSize];
    size_t idLength = static_cast<size_t>(line.tab1 - start);
    if (IsRefusedTopicId(text, idLength, IndexMask))
        return false;
    if (idLength > TopicIdSize - 1)
        idLength = TopicIdSize - 1;
    DescrambleText(text, idLength, topicId);
    topicId[idLength] = '\0';
    if (q.previously && !WasPreviouslyFound(topicId))
        return false;

    char title[FoundEntrySize];
    size_t titleLength = static_cast<size_t>(line.tab2 - line.tab1 - 1);
    if (titleLength > FoundEntrySize - 1)
        titleLength = FoundEntrySize - 1;
    DescrambleText(reinterpret_cast<const char *>(line.tab1 + 1), titleLength, title);
    char entry[FoundEntrySize];
    BuildFoundEntry(std::string_view(title, titleLength), topicId, percentage, entry);
    LRESULT added = list.ListAddString(entry);
    if (added != LB_ERR && added != LB_ERRSPACE)
        RecordPreviouslyFound(topicId);
    return true;
}

} // namespace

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

    for (int i = 0; i < q->termCount; ++i)
        PrepareTerm(q->terms[i], q->matchCase);
    std::unique_ptr<char[]> buffer(new char[FullTextLineCapacity + 1]);
    WORD count = 0;
    int length;
    const char *line;
    while ((line = ReadScrambledIndexLine(file, buffer.get(), FullTextLineCapacity, &length)) != nullptr)
        if (SearchLine(*q, line, length, list))
            ++count;

    buffer.reset();
    CloseIndexFile(file);
    list.ListSetSelection(0);
    ShowCursor(FALSE);
    SetCursor(previous);
    return count;
}
