#include "search/term_scan.h"

#include "search/index_format.h"

#include <win16/kernel.h>

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr unsigned char CaseBit = 0x20;
constexpr unsigned char ScrambledZero = 0 ^ IndexMask;
constexpr unsigned char ScrambledZeroReadsAs =
    static_cast<unsigned char>(DescrambledZeroReadsAs) ^ IndexMask;
constexpr unsigned char LineFeed = '\n'; // as it stands in the file: line ends are not scrambled
constexpr unsigned char TextEnd = 0x1A;  // the same

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// How often the character stands as a key of the term: both cases of a letter when either
// matches.
long long KeyWeight(unsigned char c, bool folded) {
    long long weight = KeyFrequency(c);
    if (folded && IsAsciiLetter(c))
        weight += KeyFrequency(static_cast<unsigned char>(c ^ CaseBit));
    return weight;
}

// The two rarest characters that are no space, at least two places apart; else the rarest
// two side by side; else the one there is.
void ChooseKeys(ScanTerm &term, const char *text) {
    long long best[3] = {-1, -1, -1};
    int keys[3][2] = {};
    for (int i = 0; i < term.length; ++i) {
        if (text[i] == ' ')
            continue;
        long long wi = KeyWeight(static_cast<unsigned char>(text[i]), term.fold[i] != 0);
        for (int j = i; j < term.length; ++j) {
            if (text[j] == ' ')
                continue;
            int tier = j - i >= 2 ? 0 : j - i == 1 ? 1 : 2;
            long long score = wi * KeyWeight(static_cast<unsigned char>(text[j]), term.fold[j] != 0);
            if (best[tier] < 0 || score < best[tier]) {
                best[tier] = score;
                keys[tier][0] = i;
                keys[tier][1] = j;
            }
        }
    }
    for (int tier = 0; tier < 3; ++tier)
        if (best[tier] >= 0) {
            term.key0 = keys[tier][0];
            term.key1 = keys[tier][1];
            term.keyScore = best[tier];
            return;
        }
}

} // namespace

int KeyFrequency(unsigned char c) {
    // Letters in a thousand of English text's lower-case letters; capitals a fortieth of
    // their small letters; the rest by what help topics hold.
    static const short lower[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2, 8, 40, 24,
                                    67, 75, 19, 1,  60, 63, 91,  28, 10, 24, 2, 20, 1};
    if (c >= 'a' && c <= 'z')
        return lower[c - 'a'] * 40;
    if (c >= 'A' && c <= 'Z')
        return lower[c - 'A'] + 1;
    if (c >= '0' && c <= '9')
        return 120;
    switch (c) {
    case ' ':
        return 8000;
    case '.':
    case ',':
        return 400;
    case '-':
    case '\'':
    case '(':
    case ')':
    case '"':
    case ':':
    case '/':
        return 60;
    default:
        return c < 0x80 ? 10 : 4;
    }
}

void PrepareScanTerm(ScanTerm &term, const char *text, int length, bool matchCase) {
    term = ScanTerm{};
    term.length = length;
    for (int k = 0; k < length; ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        term.scrambled[k] = c ^ IndexMask;
        term.fold[k] = !matchCase && IsAsciiLetter(c) ? CaseBit : 0;
        if (IsSpecialIndexByte(term.scrambled[k]))
            term.holdsLineBytes = true;
    }
    ChooseKeys(term, text);
    term.width = win16::VectorWidth();
}

bool TermAt(const ScanTerm &term, const unsigned char *p) {
    for (int k = 0; k < term.length; ++k) {
        unsigned char c = p[k] == ScrambledZero ? ScrambledZeroReadsAs : p[k];
        if ((c | term.fold[k]) != term.scrambled[k])
            return false;
    }
    return true;
}

namespace {

// ---- FindTerm: the places of a term within one line ----

// Where the scan of one line stands: the next place p, the last place the term may start,
// the end.
struct KeyScan {
    const unsigned char *p, *last, *end;
};

#if defined(__x86_64__) && defined(__GNUC__)
// Looks at the masked places in turn; true when the scan is over (found set, or nullptr
// when the places passed the last one).
bool CheckPlaces(const ScanTerm &term, const unsigned char *at, uint64_t mask, const KeyScan &scan,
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

bool ScanKeysSse2(const ScanTerm &term, KeyScan &scan, const unsigned char *&found) {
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

__attribute__((target("avx2"))) bool ScanKeysAvx2(const ScanTerm &term, KeyScan &scan,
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

__attribute__((target("avx512bw"))) bool ScanKeysAvx512(const ScanTerm &term, KeyScan &scan,
                                                      const unsigned char *&found) {
    const __m512i k0 = _mm512_set1_epi8(static_cast<char>(term.scrambled[term.key0]));
    const __m512i f0 = _mm512_set1_epi8(static_cast<char>(term.fold[term.key0]));
    const __m512i k1 = _mm512_set1_epi8(static_cast<char>(term.scrambled[term.key1]));
    const __m512i f1 = _mm512_set1_epi8(static_cast<char>(term.fold[term.key1]));
    const long key0 = term.key0, key1 = term.key1;
    const unsigned char *p = scan.p;
    const unsigned char *const last = scan.last;
    const unsigned char *const end = scan.end;
#define KEYS_AT(at)                                                                              \
    _mm512_mask_cmpeq_epi8_mask(                                                                 \
        _mm512_cmpeq_epi8_mask(_mm512_or_si512(_mm512_loadu_si512((at) + key0), f0), k0),       \
        _mm512_or_si512(_mm512_loadu_si512((at) + key1), f1), k1)
    // Two vectors a round while both fit, then one.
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

// Scans from scan.p with vectors as far as they reach, the widest there is; true when the
// scan is over (found set), else scan.p is where plain code goes on.
bool ScanKeysVector(const ScanTerm &term, KeyScan &scan, const unsigned char *&found) {
    switch (term.width) {
    case 64:
        return ScanKeysAvx512(term, scan, found);
    case 32:
        return ScanKeysAvx2(term, scan, found);
    case 16:
        return ScanKeysSse2(term, scan, found);
    default:
        return false;
    }
}
#else
bool ScanKeysVector(const ScanTerm &, KeyScan &, const unsigned char *&) { return false; }
#endif

// ---- FindLineWithTerm: the first line of a run in which a term stands ----

// The run as the scan sees it: its bytes up to end, which a byte 0x1A may bring nearer
// (cut); below zeroDone every byte has been looked at for 0x1A.
struct RunScan {
    const ScanTerm &term;
    const unsigned char *end;
    const unsigned char *zeroDone;
    bool cut = false;
};

// Looks for 0x1A among the bytes from run.zeroDone up to `to`; the text ends at the first.
void CutAtTextEnd(RunScan &run, const unsigned char *to) {
    if (to > run.end)
        to = run.end;
    if (run.zeroDone < to) {
        const void *z = std::memchr(run.zeroDone, TextEnd, static_cast<size_t>(to - run.zeroDone));
        if (z != nullptr) {
            run.end = static_cast<const unsigned char *>(z);
            run.cut = true;
        }
    }
    if (to > run.zeroDone)
        run.zeroDone = to;
}

// Where a scan of places stopped.
enum class Places { GoOn, Found, Past };

// The places at + the set bits of mask, in turn: Found (found set) where the term stands,
// Past at the first place the term would run past the end from.
inline Places CheckRunPlaces(const RunScan &run, const unsigned char *at, uint64_t mask,
                             const unsigned char *&found) {
    while (mask != 0) {
        const unsigned char *place = at + __builtin_ctzll(mask);
        if (place + run.term.length > run.end)
            return Places::Past;
        if (TermAt(run.term, place)) {
            found = place;
            return Places::Found;
        }
        mask &= mask - 1;
    }
    return Places::GoOn;
}

// The round of one vector at `at`: the first 0x1A among the bytes it looked at from
// at + key0 on cuts the run there (ends), then its places (keys) in turn.
inline Places TakeRound(RunScan &run, const unsigned char *at, uint64_t keys, uint64_t ends,
                        const unsigned char *&found) {
    if (ends != 0) {
        run.end = at + run.term.key0 + __builtin_ctzll(ends);
        run.cut = true;
    }
    return CheckRunPlaces(run, at, keys, found);
}

// How far ahead of the scan its bytes are asked for (a prefetch never faults, past the end
// of the bytes neither).
constexpr long PrefetchAhead = 4096;

// The vector loops look at the keys of the places p to p + width - 1 and, in the vector of
// the first key, at the bytes p + key0 on for 0x1A, so that below zeroDone = p + key0 every
// byte has been looked at. They stop where the next vectors would read past the end.
#if defined(__x86_64__) && defined(__GNUC__)
Places RunSse2(RunScan &run, const unsigned char *&p, const unsigned char *&found) {
    const ScanTerm &t = run.term;
    const __m128i k0 = _mm_set1_epi8(static_cast<char>(t.scrambled[t.key0]));
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(t.fold[t.key0]));
    const __m128i k1 = _mm_set1_epi8(static_cast<char>(t.scrambled[t.key1]));
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(t.fold[t.key1]));
    const __m128i z = _mm_set1_epi8(static_cast<char>(TextEnd));
    for (; p + t.key1 + 16 <= run.end; p += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + t.key0));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + t.key1));
        unsigned keys = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(_mm_or_si128(a, f0), k0), _mm_cmpeq_epi8(_mm_or_si128(b, f1), k1))));
        unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, z)));
        run.zeroDone = p + t.key0 + 16;
        if ((keys | ends) == 0)
            continue;
        if (Places r = TakeRound(run, p, keys, ends, found); r != Places::GoOn) {
            p += 16;
            return r;
        }
    }
    return Places::GoOn;
}

__attribute__((target("avx2"))) Places RunAvx2(RunScan &run, const unsigned char *&p,
                                               const unsigned char *&found) {
    const ScanTerm &t = run.term;
    const __m256i k0 = _mm256_set1_epi8(static_cast<char>(t.scrambled[t.key0]));
    const __m256i f0 = _mm256_set1_epi8(static_cast<char>(t.fold[t.key0]));
    const __m256i k1 = _mm256_set1_epi8(static_cast<char>(t.scrambled[t.key1]));
    const __m256i f1 = _mm256_set1_epi8(static_cast<char>(t.fold[t.key1]));
    const __m256i z = _mm256_set1_epi8(static_cast<char>(TextEnd));
    for (; p + t.key1 + 32 <= run.end; p += 32) {
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + t.key0));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + t.key1));
        __m256i keys = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, f0), k0),
                                        _mm256_cmpeq_epi8(_mm256_or_si256(b, f1), k1));
        __m256i ends = _mm256_cmpeq_epi8(a, z);
        run.zeroDone = p + t.key0 + 32;
        __m256i any = _mm256_or_si256(keys, ends);
        if (_mm256_testz_si256(any, any))
            continue;
        if (Places r = TakeRound(run, p, static_cast<uint32_t>(_mm256_movemask_epi8(keys)),
                                 static_cast<uint32_t>(_mm256_movemask_epi8(ends)), found);
            r != Places::GoOn) {
            p += 32;
            return r;
        }
    }
    return Places::GoOn;
}

__attribute__((target("avx512bw"))) Places RunAvx512(RunScan &run, const unsigned char *&p,
                                                   const unsigned char *&found) {
    const ScanTerm &t = run.term;
    const __m512i k0 = _mm512_set1_epi8(static_cast<char>(t.scrambled[t.key0]));
    const __m512i f0 = _mm512_set1_epi8(static_cast<char>(t.fold[t.key0]));
    const __m512i k1 = _mm512_set1_epi8(static_cast<char>(t.scrambled[t.key1]));
    const __m512i f1 = _mm512_set1_epi8(static_cast<char>(t.fold[t.key1]));
    const __m512i z = _mm512_set1_epi8(static_cast<char>(TextEnd));
    const long key0 = t.key0, key1 = t.key1;
    // Two vectors a round while both fit, then one. The bytes a page ahead are asked for
    // early: a mapped file's bytes come from memory, not the cache, and the processor's own
    // prefetching falls behind this loop.
    for (; p + key1 + 128 <= run.end; p += 128) {
        _mm_prefetch(reinterpret_cast<const char *>(p) + PrefetchAhead, _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(p) + PrefetchAhead + 64, _MM_HINT_T0);
        __m512i a0 = _mm512_loadu_si512(p + key0), a1 = _mm512_loadu_si512(p + key0 + 64);
        __mmask64 keys0 = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(_mm512_or_si512(a0, f0), k0),
                                                      _mm512_or_si512(_mm512_loadu_si512(p + key1), f1), k1);
        __mmask64 keys1 = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(_mm512_or_si512(a1, f0), k0),
                                                      _mm512_or_si512(_mm512_loadu_si512(p + key1 + 64), f1), k1);
        __mmask64 ends0 = _mm512_cmpeq_epi8_mask(a0, z), ends1 = _mm512_cmpeq_epi8_mask(a1, z);
        if ((keys0 | keys1 | ends0 | ends1) == 0)
            continue;
        // Taken one vector at a time from here, so that a 0x1A in the second cuts only there.
        run.zeroDone = p + key0 + 64;
        Places r = TakeRound(run, p, keys0, ends0, found);
        if (r != Places::GoOn || run.cut) {
            p += 64;
            return r; // GoOn when cut: the rest lies past the end
        }
        run.zeroDone = p + key0 + 128;
        r = TakeRound(run, p + 64, keys1, ends1, found);
        if (r != Places::GoOn || run.cut) {
            p += 128;
            return r;
        }
    }
    run.zeroDone = p + key0;
    for (; p + key1 + 64 <= run.end; p += 64) {
        __m512i a = _mm512_loadu_si512(p + key0);
        __mmask64 keys = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(_mm512_or_si512(a, f0), k0),
                                                     _mm512_or_si512(_mm512_loadu_si512(p + key1), f1), k1);
        __mmask64 ends = _mm512_cmpeq_epi8_mask(a, z);
        run.zeroDone = p + key0 + 64;
        if ((keys | ends) == 0)
            continue;
        if (Places r = TakeRound(run, p, keys, ends, found); r != Places::GoOn) {
            p += 64;
            return r;
        }
    }
    return Places::GoOn;
}
#endif

// The places from p on, one at a time, up to the end.
Places RunPlain(RunScan &run, const unsigned char *p, const unsigned char *&found) {
    const ScanTerm &t = run.term;
    CutAtTextEnd(run, run.end);
    const unsigned char key0 = t.scrambled[t.key0], fold0 = t.fold[t.key0];
    const unsigned char key1 = t.scrambled[t.key1], fold1 = t.fold[t.key1];
    for (; p + t.length <= run.end; ++p)
        if ((p[t.key0] | fold0) == key0 && (p[t.key1] | fold1) == key1 && TermAt(t, p)) {
            found = p;
            return Places::Found;
        }
    return Places::Past;
}

// The start of the line that holds the byte at `at`: just after the last line feed before it.
size_t LineStartBefore(const unsigned char *bytes, const unsigned char *at) {
    const void *lf = memrchr(bytes, LineFeed, static_cast<size_t>(at - bytes));
    return lf == nullptr ? 0 : static_cast<size_t>(static_cast<const unsigned char *>(lf) - bytes) + 1;
}

} // namespace

const unsigned char *FindTerm(const ScanTerm &term, const unsigned char *from, const unsigned char *end) {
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

LineScan FindLineWithTerm(const ScanTerm &term, const unsigned char *bytes, size_t length,
                          size_t from, size_t *lineStart, size_t *resume) {
    RunScan run{term, bytes + length, bytes + (from < length ? from : length)};
    const unsigned char *p = run.zeroDone;
    // The vectors look for 0x1A from p + key0 on: the bytes before that are looked at here.
    CutAtTextEnd(run, p + term.key0);
    const unsigned char *found = nullptr;
    Places r = Places::GoOn;
#if defined(__x86_64__) && defined(__GNUC__)
    switch (term.width) {
    case 64:
        r = RunAvx512(run, p, found);
        break;
    case 32:
        r = RunAvx2(run, p, found);
        break;
    case 16:
        r = RunSse2(run, p, found);
        break;
    default:
        break;
    }
#endif
    if (r == Places::GoOn)
        r = RunPlain(run, p, found);
    if (r == Places::Found) {
        *lineStart = LineStartBefore(bytes, found);
        return LineScan::TermFound;
    }
    // The places passed cannot hold the term; the bytes after them are looked at for 0x1A
    // still, since they may end the text before what the next run brings.
    CutAtTextEnd(run, bytes + length);
    if (run.cut)
        return LineScan::TextEnds;
    *lineStart = LineStartBefore(bytes, bytes + length);
    // Every place below length - term.length + 1 has been looked at.
    size_t done = length >= static_cast<size_t>(term.length) ? length - term.length + 1 : 0;
    if (done < from)
        done = from;
    *resume = done > *lineStart ? done - *lineStart : 0;
    return LineScan::RanOut;
}
