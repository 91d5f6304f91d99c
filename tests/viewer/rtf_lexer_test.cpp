// The RTF lexer: control words with their numbers, and the scan that skips runs of text.
#include <rtf_lexer.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

using helpproject::RtfLexer;
using helpproject::RtfToken;

// A control word's number reads as strtol reads it: a lone "-" is 0, and past the range of a
// long it stays at the end of that range.
TEST(RtfLexer, ReadsTheNumbersOfControlWordsAsStrtolDoes) {
    const char *numbers[] = {"0", "7", "-360", "-", "20", "2147483648", "-2147483649", "9223372036854775807",
                             "9223372036854775808", "99999999999999999999999", "-9223372036854775808",
                             "-9223372036854775809", "-99999999999999999999999", "0007"};
    for (const char *n : numbers) {
        SCOPED_TRACE(n);
        const std::string bytes = std::string("\\fs") + n + " x";
        RtfLexer lexer(bytes);
        RtfToken t;
        std::string error;
        ASSERT_TRUE(lexer.Next(t, error)) << error;
        EXPECT_EQ(t.kind, RtfToken::Kind::Word);
        EXPECT_EQ(t.text, "fs");
        EXPECT_TRUE(t.hasParam);
        EXPECT_EQ(t.param, std::strtol(n, nullptr, 10));
        ASSERT_TRUE(lexer.Next(t, error)) << error;
        EXPECT_EQ(t.text, "x") << "the blank after the number belongs to the word";
    }
}

// Where a run of text ends, from every place in texts whose specials stand anywhere (within and
// across the sixteen- and thirty-two-byte steps): the first '{', '}', '\', line feed or carriage
// return, else the end.
TEST(RtfLexer, FindsTheEndOfARunWhereverItStands) {
    const char specials[] = {'{', '}', '\\', '\n', '\r'};
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 64u, 100u})
        for (size_t at = 0; at <= length; ++at)
            for (char special : specials) {
                std::string text(length, 'a');
                // Bytes with the high bit set and others next to the specials are no specials.
                for (size_t i = 0; i < length; i += 3)
                    text[i] = static_cast<char>(i % 2 ? 0xFB : '|');
                if (at < length)
                    text[at] = special;
                for (size_t from = 0; from <= length; ++from) {
                    size_t expected = from;
                    while (expected < length && text[expected] != special)
                        ++expected;
                    ASSERT_EQ(helpproject::FindRunEnd(text, from), expected)
                        << "length " << length << ", special at " << at << ", from " << from;
                }
            }
}

} // namespace
