// Routines called through their format letters: each argument arrives with its declared
// width and signedness, and results are widened the same way.
#include <routine_call.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using viewer::CallRoutine;
using viewer::ParseRoutineFormat;
using viewer::RoutineFormat;
using viewer::RoutineValue;

// Each Take routine below writes here what it received. The tests empty or preset it before a
// call, so the text tells both that a routine ran and with what values.
std::string seen;

extern "C" uint16_t TakeU(uint16_t v) { seen = "u" + std::to_string(v); return v; }
extern "C" int16_t TakeI(int16_t v) { seen = "i" + std::to_string(v); return v; }
extern "C" uint32_t TakeBigU(uint32_t v) { seen = "U" + std::to_string(v); return v; }
extern "C" int32_t TakeBigI(int32_t v) { seen = "I" + std::to_string(v); return v; }
// The result is a constant 0, so the text that arrived can be checked through seen alone.
extern "C" uint16_t TakeS(const char *v) { seen = std::string("s") + v; return 0; }
extern "C" void TakeNothing(void) { seen = "void"; }
// Mixes 16-bit, 32-bit and pointer parameters, so an argument that lands in the wrong place or
// width changes the joined text.
extern "C" uint16_t TakeMix(uint16_t a, const char *b, int32_t c, int16_t d, uint32_t e, const char *f) {
    seen = std::to_string(a) + "|" + b + "|" + std::to_string(c) + "|" + std::to_string(d) + "|" +
           std::to_string(e) + "|" + f;
    return 7;
}

RoutineValue N(long long v) { return {false, v, ""}; }
RoutineValue T(const char *t) { return {true, 0, t}; }

// Gives routines of different signatures one pointer type so that they fit one table column. The
// cast loses the parameter types, so the argument letters of the format must match the real
// function.
template <typename F>
void (*Fn(F *f))() {
    return reinterpret_cast<void (*)()>(f);
}

long long Call(void (*fn)(), const char *format, std::vector<RoutineValue> values) {
    RoutineFormat f;
    std::string error;
    EXPECT_TRUE(ParseRoutineFormat(format, f, error)) << error;
    // An odd starting value shows whether CallRoutine stored a result: a routine without one must
    // still give 0, not leave this number behind.
    long long result = -12345;
    EXPECT_TRUE(CallRoutine(fn, f, values, result, error)) << error;
    return result;
}

// A row checks two conversions: the value is cut to the argument letter's width on the way in, and
// the result letter widens what comes back. 40000 is above 32767, so "i" delivers 40000 - 65536 =
// -25536.
TEST(RoutineCall, PassesEachLetterWithItsWidth) {
    struct Case {
        void (*fn)();
        const char *format;
        long long value;
        const char *seen;
        long long result;
    } cases[] = {
        {Fn(TakeU), "u=u", 65535, "u65535", 65535},
        {Fn(TakeU), "u=u", 65536 + 3, "u3", 3},       // cut to 16 bits
        {Fn(TakeU), "u=u", -1, "u65535", 65535},
        {Fn(TakeI), "i=i", -2, "i-2", -2},
        {Fn(TakeI), "i=i", 40000, "i-25536", -25536},  // 16-bit signed
        {Fn(TakeBigU), "U=U", 4294967295LL, "U4294967295", 4294967295LL},
        {Fn(TakeBigU), "U=U", -1, "U4294967295", 4294967295LL},
        {Fn(TakeBigI), "I=I", -70000, "I-70000", -70000},
        {Fn(TakeBigI), "I=I", 2147483648LL, "I-2147483648", -2147483648LL},
        {Fn(TakeI), "u=i", -1, "i-1", 65535},            // the result letter decides its widening
    };
    for (const auto &c : cases) {
        // The two "U=U" rows expect the same text one after the other; without clearing, the
        // second could pass on what the first left.
        seen.clear();
        EXPECT_EQ(Call(c.fn, c.format, {N(c.value)}), c.result) << c.format << " " << c.value;
        EXPECT_EQ(seen, c.seen) << c.format << " " << c.value;
    }
}

TEST(RoutineCall, PassesTextsAndMixedListsInOrder) {
    seen.clear();
    Call(Fn(TakeS), "S", {T("hello")});
    EXPECT_EQ(seen, "shello");
    EXPECT_EQ(Call(Fn(TakeMix), "u=usIiUS", {N(1), T("two"), N(-3), N(-4), N(5), T("six")}), 7);
    EXPECT_EQ(seen, "1|two|-3|-4|5|six");
    EXPECT_EQ(Call(Fn(TakeNothing), "", {}), 0);
    EXPECT_EQ(seen, "void");
    EXPECT_EQ(Call(Fn(TakeNothing), "v=", {}), 0);
}

TEST(RoutineCall, RefusesValuesThatDoNotMatchWithoutCalling) {
    struct Case {
        const char *format;
        std::vector<RoutineValue> values;
        const char *error;
    } cases[] = {
        {"u=u", {}, "takes 1 argument, given 0"},
        {"u=uu", {N(1)}, "takes 2 arguments, given 1"},
        {"u=u", {T("x")}, "argument 1 must be a number"},
        {"u=uS", {N(1), N(2)}, "argument 2 must be a text"},
    };
    for (const auto &c : cases) {
        RoutineFormat f;
        std::string error;
        ASSERT_TRUE(ParseRoutineFormat(c.format, f, error));
        seen = "untouched";
        long long result = 0;
        // TakeMix has none of these signatures. That does not matter as long as the values are
        // refused before the call, which the unchanged seen proves.
        EXPECT_FALSE(CallRoutine(Fn(TakeMix), f, c.values, result, error)) << c.format;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(seen, "untouched");
    }
}

TEST(RoutineCall, FormatsWithUnknownLettersAreRefused) {
    RoutineFormat f;
    std::string error;
    EXPECT_TRUE(ParseRoutineFormat("u=SUU", f, error));
    EXPECT_EQ(f.result, 'u');
    EXPECT_EQ(f.args, "SUU");
    // Without an "=" every letter is an argument and the result becomes 'v', for none.
    EXPECT_TRUE(ParseRoutineFormat("uUiIsS", f, error));
    EXPECT_EQ(f.result, 'v');
    // In turn: an unknown argument letter, an unknown result letter, two result letters, and an
    // unknown letter after a good one.
    for (const char *bad : {"u=x", "q=u", "uu=u", "u=uf"}) {
        error.clear();
        EXPECT_FALSE(ParseRoutineFormat(bad, f, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
