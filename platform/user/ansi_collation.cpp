// lstrcmp and lstrcmpi: ANSI texts compared as a Windows 3.1 language driver compares them.
//
// The rules, from Microsoft's published description of the Windows 3.1 sort (the language
// driver's order, which sorted list boxes use through lstrcmpi):
// - Every character has a primary weight in three classes: the characters that are neither
//   letters nor digits, in the order of their ANSI codes (blank, punctuation, symbols, and the
//   signs of 0x80-0xBF, × and ÷) but for TAB, which comes right after the blank; then the
//   digits 0-9; then the letters. The hyphen and the apostrophe weigh nothing: the texts are
//   compared as if they were not there ("coop" and "co-op" beside each other, before "cop"),
//   and only when all else is equal they decide, last: the text with fewer of them first,
//   then the one whose first differing one stands earlier, then the hyphen before the
//   apostrophe. A letter with an
//   accent has the weight of its base letter, so accented letters stand beside their base
//   letters ("Äpfel" beside "Apfel", not after "z"). Æ, Œ and ß weigh as the two letters
//   ae, oe and ss; Ð as d; Þ is a letter of its own after z. ª, º, µ and the superscript
//   digits are signs.
// - Two texts are compared by their primary weights over their whole length (a text that is
//   the beginning of the other comes first); when those are all equal, by the accents: a
//   letter without one first, then, for the same base, grave, acute, circumflex, tilde,
//   diaeresis, ring, cedilla, stroke, caron, hook, ligature, sharp s (the order in which code
//   page 1252 lists its accented letters, then the rest); the first character that differs
//   decides. lstrcmp then puts a capital before its small letter ("A" < "a" < "B",
//   "Aaa" < "aaa" < "Aab"); lstrcmpi ignores case, so texts that differ only in case are
//   equal (0).
// The answers are -1, 0 and 1. A null pointer counts as an empty text.
#include "ansi_collation.h"

#include <windows.h>

#include <cstddef>

namespace win16::internal {
namespace {

enum Accent : unsigned char {
    kNone, kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla, kStroke, kCaron, kHook,
    kLigature, kSharp
};

// A letter of code page 1252 beyond A-Z: its base (one or two letters; 'T' stands for thorn,
// the letter after z), its accent, and whether it is a capital.
struct Letter {
    unsigned char code;
    const char *base;
    Accent accent;
    bool capital;
};

// The small letters 0xE0-0xFE mirror the capitals 0xC0-0xDE; ß and ÿ have no capital there.
constexpr Letter kCapitals[] = {
    {0xC0, "a", kGrave, true},     {0xC1, "a", kAcute, true},      {0xC2, "a", kCircumflex, true},
    {0xC3, "a", kTilde, true},     {0xC4, "a", kDiaeresis, true},  {0xC5, "a", kRing, true},
    {0xC6, "ae", kLigature, true}, {0xC7, "c", kCedilla, true},    {0xC8, "e", kGrave, true},
    {0xC9, "e", kAcute, true},     {0xCA, "e", kCircumflex, true}, {0xCB, "e", kDiaeresis, true},
    {0xCC, "i", kGrave, true},     {0xCD, "i", kAcute, true},      {0xCE, "i", kCircumflex, true},
    {0xCF, "i", kDiaeresis, true}, {0xD0, "d", kStroke, true},     {0xD1, "n", kTilde, true},
    {0xD2, "o", kGrave, true},     {0xD3, "o", kAcute, true},      {0xD4, "o", kCircumflex, true},
    {0xD5, "o", kTilde, true},     {0xD6, "o", kDiaeresis, true},  {0xD8, "o", kStroke, true},
    {0xD9, "u", kGrave, true},     {0xDA, "u", kAcute, true},      {0xDB, "u", kCircumflex, true},
    {0xDC, "u", kDiaeresis, true}, {0xDD, "y", kAcute, true},      {0xDE, "T", kNone, true},
};
constexpr Letter kOthers[] = {
    {0x83, "f", kHook, false},     {0x8A, "s", kCaron, true},  {0x9A, "s", kCaron, false},
    {0x8C, "oe", kLigature, true}, {0x9C, "oe", kLigature, false}, {0x8E, "z", kCaron, true},
    {0x9E, "z", kCaron, false},    {0x9F, "y", kDiaeresis, true},  {0xFF, "y", kDiaeresis, false},
    {0xDF, "ss", kSharp, false},
};

// One weighed unit of a text (a ligature gives two).
struct Element {
    int primary;   // class and weight: signs 0-511 (twice their code), digits 1024-1033, letters 2048-2074
    Accent accent; // of a letter
    bool small;    // a small letter (capitals and everything else: false)
};

constexpr int kDigits = 1024;
constexpr int kLetters = 2048;
constexpr unsigned char kTab = 0x09;

// The characters that weigh nothing but at the last level.
bool Ignored(unsigned char c) { return c == '-' || c == '\''; }

int LetterWeight(char base) { return kLetters + (base == 'T' ? 26 : base - 'a'); }

struct Table {
    // Per byte: up to two elements (count 0: a character that weighs nothing).
    Element first[256];
    Element second[256];
    unsigned char count[256];
    unsigned char lower[256];
};

void SetLetter(Table &t, unsigned char code, const char *base, Accent accent, bool capital) {
    t.first[code] = {LetterWeight(base[0]), accent, !capital};
    t.count[code] = 1;
    if (base[1]) {
        t.second[code] = {LetterWeight(base[1]), accent, !capital};
        t.count[code] = 2;
    }
}

Table MakeTable() {
    Table t{};
    for (int c = 0; c < 256; ++c) {
        t.first[c] = {2 * c, kNone, false};
        t.count[c] = Ignored(static_cast<unsigned char>(c)) ? 0 : 1;
        t.lower[c] = static_cast<unsigned char>(c);
    }
    t.first[kTab].primary = 2 * ' ' + 1; // right after the blank
    for (int c = '0'; c <= '9'; ++c)
        t.first[c] = {kDigits + c - '0', kNone, false};
    for (int c = 'a'; c <= 'z'; ++c) {
        const char base[2] = {static_cast<char>(c), 0};
        SetLetter(t, static_cast<unsigned char>(c), base, kNone, false);
        SetLetter(t, static_cast<unsigned char>(c - 32), base, kNone, true);
        t.lower[c - 32] = static_cast<unsigned char>(c);
    }
    for (const Letter &l : kCapitals) {
        SetLetter(t, l.code, l.base, l.accent, true);
        SetLetter(t, static_cast<unsigned char>(l.code + 32), l.base, l.accent, false);
        t.lower[l.code] = static_cast<unsigned char>(l.code + 32);
    }
    for (const Letter &l : kOthers)
        SetLetter(t, l.code, l.base, l.accent, l.capital);
    t.lower[0x8A] = 0x9A;
    t.lower[0x8C] = 0x9C;
    t.lower[0x8E] = 0x9E;
    t.lower[0x9F] = 0xFF;
    return t;
}

const Table &TheTable() {
    static const Table table = MakeTable();
    return table;
}

// The elements of a text one by one, without copying it.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    // False at the end of the text.
    bool Next(Element &e) {
        const Table &t = TheTable();
        while (!half_ && pos_ < text_.size() && t.count[static_cast<unsigned char>(text_[pos_])] == 0)
            ++pos_;
        if (pos_ >= text_.size())
            return false;
        auto c = static_cast<unsigned char>(text_[pos_]);
        if (half_) {
            e = t.second[c];
            half_ = false;
            ++pos_;
        } else {
            e = t.first[c];
            if (t.count[c] == 2)
                half_ = true;
            else
                ++pos_;
        }
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    bool half_ = false; // the second element of a ligature comes next
};

// Compares the keys of the elements in order; a text whose elements begin the other's first.
template <typename Key> int CompareBy(std::string_view a, std::string_view b, Key key) {
    Cursor x(a), y(b);
    Element ex{}, ey{};
    for (;;) {
        bool hasX = x.Next(ex), hasY = y.Next(ey);
        if (!hasX || !hasY)
            return hasX == hasY ? 0 : (hasX ? 1 : -1);
        int kx = key(ex), ky = key(ey);
        if (kx != ky)
            return kx < ky ? -1 : 1;
    }
}

// The last level: the hyphens and apostrophes, fewer first, then by where they stand (the
// earlier one first), then the hyphen before the apostrophe.
int CompareIgnored(std::string_view a, std::string_view b) {
    auto count = [](std::string_view t) {
        size_t n = 0;
        for (char c : t)
            n += Ignored(static_cast<unsigned char>(c));
        return n;
    };
    size_t na = count(a), nb = count(b);
    if (na != nb)
        return na < nb ? -1 : 1;
    for (size_t i = 0, j = 0; i < a.size() && j < b.size(); ++i, ++j) {
        while (i < a.size() && !Ignored(static_cast<unsigned char>(a[i])))
            ++i;
        while (j < b.size() && !Ignored(static_cast<unsigned char>(b[j])))
            ++j;
        if (i >= a.size() || j >= b.size())
            break;
        if (i != j)
            return i < j ? -1 : 1;
        if (a[i] != b[j])
            return a[i] == '-' ? -1 : 1;
    }
    return 0;
}

} // namespace

int CollateAnsi(std::string_view a, std::string_view b, bool caseSensitive) {
    if (int r = CompareBy(a, b, [](const Element &e) { return e.primary; }))
        return r;
    if (int r = CompareBy(a, b, [](const Element &e) { return static_cast<int>(e.accent); }))
        return r;
    if (caseSensitive)
        if (int r = CompareBy(a, b, [](const Element &e) { return e.small ? 1 : 0; }))
            return r;
    return CompareIgnored(a, b);
}

unsigned char AnsiLowerChar(unsigned char c) { return TheTable().lower[c]; }

bool IsAnsiLetter(unsigned char c) { return TheTable().first[c].primary >= kLetters; }

} // namespace win16::internal

int lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
    return win16::internal::CollateAnsi(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "", true);
}

int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
    return win16::internal::CollateAnsi(lpString1 ? lpString1 : "", lpString2 ? lpString2 : "", false);
}

BOOL IsCharAlpha(char ch) { return win16::internal::IsAnsiLetter(static_cast<unsigned char>(ch)); }

BOOL IsCharAlphaNumeric(char ch) {
    return IsCharAlpha(ch) || (ch >= '0' && ch <= '9');
}

UINT AnsiLowerBuff(LPSTR lpString, UINT length) {
    if (lpString == nullptr)
        return 0;
    for (UINT i = 0; i < length; ++i)
        lpString[i] = static_cast<char>(win16::internal::AnsiLowerChar(static_cast<unsigned char>(lpString[i])));
    return length;
}
