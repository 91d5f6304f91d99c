#include "rtf_lexer.h"

#include <cctype>
#include <climits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QV_RUN_END_AVX2 1
#endif

namespace helpproject {
namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
// The characters that end a run of text.
bool IsSpecial(char c) { return c == '{' || c == '}' || c == '\\' || c == '\n' || c == '\r'; }

int HexValue(char c) { return IsDigit(c) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10); }

} // namespace

namespace {

#if QV_RUN_END_AVX2
// Thirty-two bytes at a step, on processors that have AVX2.
__attribute__((target("avx2"))) size_t FindRunEndAvx2(const char *p, size_t size, size_t i) {
    const __m256i open = _mm256_set1_epi8('{'), close = _mm256_set1_epi8('}'), slash = _mm256_set1_epi8('\\'),
                  lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    for (; i + 32 <= size; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
        const __m256i hit =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, open), _mm256_cmpeq_epi8(v, close)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(v, slash),
                                            _mm256_or_si256(_mm256_cmpeq_epi8(v, lf), _mm256_cmpeq_epi8(v, cr))));
        if (const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hit)); mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(mask));
    }
    return i;
}

const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

} // namespace

size_t FindRunEnd(std::string_view bytes, size_t from) {
    const char *p = bytes.data();
    const size_t size = bytes.size();
    size_t i = from;
#if QV_RUN_END_AVX2
    if (kHasAvx2) {
        i = FindRunEndAvx2(p, size, i);
        if (i + 32 <= size)
            return i;
    }
#endif
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), slash = _mm_set1_epi8('\\'),
                  lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, slash),
                                                      _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (const int mask = _mm_movemask_epi8(hit); mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < size && !IsSpecial(p[i]))
        ++i;
    return i;
}

bool RtfLexer::Next(RtfToken &t, std::string &error) {
    // Line ends in the file are no text.
    while (pos_ < in_.size() && (in_[pos_] == '\n' || in_[pos_] == '\r')) {
        if (in_[pos_] == '\n')
            ++line_;
        ++pos_;
    }
    t = RtfToken{};
    t.line = line_;
    if (pos_ >= in_.size())
        return true;
    const char c = in_[pos_];
    if (c == '{' || c == '}') {
        t.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
        ++pos_;
        return true;
    }
    if (c != '\\') {
        const size_t end = FindRunEnd(in_, pos_ + 1);
        t.kind = RtfToken::Kind::Text;
        t.text = in_.substr(pos_, end - pos_);
        pos_ = end;
        return true;
    }
    ++pos_; // the backslash
    if (pos_ >= in_.size()) {
        error = "'\\' at the end of the file";
        return false;
    }
    const char s = in_[pos_];
    if (!IsLetter(s)) {
        ++pos_;
        if (s == '\'') {
            if (pos_ + 2 > in_.size() || !IsHex(in_[pos_]) || !IsHex(in_[pos_ + 1])) {
                error = "\\' must be followed by two hexadecimal digits";
                return false;
            }
            t.kind = RtfToken::Kind::Byte;
            t.symbol = static_cast<char>(HexValue(in_[pos_]) * 16 + HexValue(in_[pos_ + 1]));
            pos_ += 2;
            return true;
        }
        if (s == '\n')
            t.line = ++line_;
        t.kind = RtfToken::Kind::Symbol;
        t.symbol = s;
        return true;
    }
    const size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]))
        ++pos_;
    t.kind = RtfToken::Kind::Word;
    t.text = in_.substr(start, pos_ - start);
    if (pos_ < in_.size() && (in_[pos_] == '-' || IsDigit(in_[pos_]))) {
        // The number as strtol reads it, without a copy: past the range of a long it stays at
        // the end of that range.
        const bool negative = in_[pos_] == '-';
        long value = negative ? 0 : in_[pos_] - '0';
        ++pos_;
        for (; pos_ < in_.size() && IsDigit(in_[pos_]); ++pos_) {
            const long digit = in_[pos_] - '0';
            if (!negative)
                value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
            else
                value = value < (LONG_MIN + digit) / 10 ? LONG_MIN : value * 10 - digit;
        }
        t.param = value;
        t.hasParam = true;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_; // the blank that ends a control word belongs to it
    return true;
}

int RtfLexer::LineOfMoreText() const {
    int line = line_;
    for (size_t i = pos_; i < in_.size(); ++i) {
        const char c = in_[i];
        if (c == '\n')
            ++line;
        else if (!std::isspace(static_cast<unsigned char>(c)) && c != '\0' && c != 0x1A)
            return line;
    }
    return 0;
}

} // namespace helpproject
