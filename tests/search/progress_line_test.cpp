// qvindex's progress line: nothing in the first second or when not on a terminal, then one
// line redrawn in place at most every interval, erased before the messages.
#include <progress_line.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

std::string Written(std::FILE *f) {
    std::fflush(f);
    std::string s;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    return s;
}

TEST(ProgressLine, ShowsOnlyPastTheDelayAndRedrawsInPlace) {
    struct Step {
        Clock::duration at;
        const char *text;
    };
    struct Case {
        const char *name;
        bool terminal;
        std::vector<Step> steps;
        const char *written; // before Clear
        const char *cleared; // what Clear adds
    } cases[] = {
        {"quick work", true, {{0ms, "a"}, {500ms, "b"}, {999ms, "c"}}, "", ""},
        {"past a second", true, {{900ms, "one"}, {1000ms, "two"}, {1050ms, "three"}, {1200ms, "4"}},
         "\rtwo\r4  ", "\r   \r"},
        {"not a terminal", false, {{1000ms, "two"}, {5000ms, "three"}}, "", ""},
    };
    for (const Case &c : cases) {
        std::FILE *f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        Clock::time_point start{};
        ProgressLine line(f, c.terminal, start);
        for (const Step &s : c.steps)
            line.Show(s.text, start + s.at);
        EXPECT_EQ(Written(f), c.written) << c.name;
        line.Clear();
        EXPECT_EQ(Written(f), std::string(c.written) + c.cleared) << c.name;
        std::fclose(f);
    }
}

} // namespace
