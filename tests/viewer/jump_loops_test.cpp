// Macros that jump while a jump is under way: the entry macros of the topic shown, the
// [CONFIG] macros of a help file being opened. A few nest; a loop is cut at the ninth jump
// with a message, and the viewer goes on.
#include "viewer_fixture.h"

#include <win16/host.h>

namespace viewertest {
namespace {

// Help files A.HLP (the one opened), B.HLP, ... in one folder; each topic is its context
// string and its entry macro ("" none).
using Topics = std::vector<std::pair<std::string, std::string>>;
struct HelpFile {
    Topics topics;
    std::string config = "";
};

struct LoopCase {
    const char *what;
    std::vector<HelpFile> helpFiles; // A, B, ...
    int jumps;           // the jumps logged while A opens (a jump into another file whose
                         // [CONFIG] takes the viewer on to a third ends without showing its topic)
    const char *refused; // the context whose jump is refused ("" none)
};

void PrintTo(const LoopCase &c, std::ostream *os) { *os << c.what; }

class JumpLoops : public ViewerTest, public ::testing::WithParamInterface<LoopCase> {
protected:
    void WriteHelp(const std::string &name, const Topics &topics, const std::string &config) {
        std::string rtf = "{\\rtf1\n";
        for (size_t i = 0; i < topics.size(); ++i) {
            rtf += (i ? "\\page\n" : "") + std::string("#{\\footnote ") + topics[i].first + "}${\\footnote " +
                   topics[i].first + "}";
            if (!topics[i].second.empty())
                rtf += "!{\\footnote " + topics[i].second + "}";
            rtf += "\nText.\\par\n";
        }
        files.Write("loops/" + name + ".rtf", rtf + "}\n");
        files.Write("loops/" + name + ".HPJ", "[OPTIONS]\nTITLE=" + name + "\n[FILES]\n" + name + ".rtf\n[CONFIG]\n" +
                                                  config + "\n");
    }
};

TEST_P(JumpLoops, AreCutWithAMessage) {
    const LoopCase &c = GetParam();
    for (size_t f = 0; f < c.helpFiles.size(); ++f)
        WriteHelp(std::string(1, static_cast<char>('A' + f)), c.helpFiles[f].topics, c.helpFiles[f].config);
    if (*c.refused)
        AnswerNextBox();
    viewer::Instance *i = view->Open((files / "loops" / "A.HLP").string());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(view->log().OfKind("jump").size(), static_cast<size_t>(c.jumps)) << view->log().Text();
    if (*c.refused) {
        ASSERT_EQ(win16::MessageBoxes().size(), 1u) << view->log().Text();
        EXPECT_EQ(win16::MessageBoxes()[0].text,
                  "The jump to \"" + std::string(c.refused) +
                      "\" is not made: the macros that run as topics are shown (or as help files open) jump again "
                      "and again, 8 jumps one inside the other.");
    } else {
        EXPECT_TRUE(win16::MessageBoxes().empty()) << win16::MessageBoxes()[0].text;
    }
    // The viewer goes on: a jump within the help file it shows is made.
    ASSERT_NE(i->topic(), nullptr);
    const std::string shown = i->topic()->contexts.front();
    view->log().Clear();
    win16::MessageBoxes().clear();
    if (*c.refused)
        AnswerNextBox(); // the loop runs again when its topic is shown again
    EXPECT_TRUE(i->Jump("", "", shown)) << shown;
    EXPECT_FALSE(view->log().OfKind("jump").empty());
    EXPECT_LE(win16::MessageBoxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JumpLoops,
    ::testing::Values(
        LoopCase{"an entry macro that jumps to its own topic", {{{{"loop", "JI(`', `loop')"}, {"rest", ""}}}}, 8,
                 "loop"},
        LoopCase{"two topics that jump to each other",
                 {{{{"ping", "JI(`', `pong')"}, {"pong", "JI(`', `ping')"}, {"rest", ""}}}}, 8, "ping"},
        LoopCase{"two help files whose [CONFIG] sends to the other",
                 {{{{"a", ""}, {"rest", ""}}, "JI(`B.HLP', `b')"}, {{{"b", ""}}, "JI(`A.HLP', `a')"}}, 5, "b"},
        LoopCase{"a [CONFIG] that sends on to a third help file with fewer topics",
                 {{{{"a", ""}, {"rest", ""}}, "JI(`B.HLP', `b4')"},
                  {{{"b1", ""}, {"b2", ""}, {"b3", ""}, {"b4", ""}}, "JI(`C.HLP', `c')"},
                  {{{"c", ""}}}},
                 2, ""},
        LoopCase{"redirects that end",
                 {{{{"one", "JI(`', `two')"}, {"two", "JI(`', `three')"}, {"three", "JI(`', `four')"},
                    {"four", ""}, {"rest", ""}}}},
                 4, ""}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
} // namespace viewertest
