// What a button makes of its author data: the caption it is sized for and the macro a click
// sends. (The viewer itself trims white space at both ends of the whole author data, so the
// spaces and tabs here stand next to the bar.)
#include "button_topic_fixture.h"

namespace buttontest {
namespace {

struct AuthorDataCase {
    const char *name;
    const char *authorData; // as written in the topic (RTF: "\\tab " is a tab)
    std::string caption;    // the caption the face is sized for; "" gives 12 x 12
    std::string macro;      // what a click sends
};

const AuthorDataCase kCases[] = {
    {"TwoBarsBecomeCommas", "Add|CB(`a'|`A'|`JC()')", "Add", "CB(`a',`A',`JC()')"},
    {"BangRemoved", "Add|!CB(`a', `A', `JC()')", "Add", "CB(`a', `A', `JC()')"},
    {"OnlyTheBangIsRemovedAfterTrimming", "Add|  !  JC()", "Add", "  JC()"},
    {"SpacesTrimmed", "Add page   |   JC()", "Add page", "JC()"},
    {"TabsKept", "Add\\tab  |  \\tab JC()", "Add\t", "\tJC()"},
    {"NoBarShowsError", "Just a caption", "error!", ""},
    {"LeadingBarGivesEmptyCaption", "|JC()", "", "JC()"},
    {"OnlyFirstBarSplits", "A|B|C", "A", "B,C"},
};

void PrintTo(const AuthorDataCase &c, std::ostream *os) { *os << c.authorData; }

class AuthorDataTest : public ButtonTopicTest, public ::testing::WithParamInterface<AuthorDataCase> {};

TEST_P(AuthorDataTest, SizesTheCaptionAndSendsTheMacro) {
    const AuthorDataCase &c = GetParam();
    ASSERT_NE(Open({c.authorData}), nullptr);
    ASSERT_EQ(instance->embeddedWindows().size(), 1u);
    const viewer::EmbeddedWindow &ew = instance->embeddedWindows()[0];

    if (c.caption.empty()) {
        EXPECT_EQ(ew.width, 12);
        EXPECT_EQ(ew.height, 12);
    } else {
        EXPECT_EQ(ew.width, CaptionWidth(c.caption) + 20);
        EXPECT_EQ(ew.height, 20);
    }

    // The macros are only recorded, not run, so that each arrives as it was sent.
    viewer->SetDeferredMacros(true);
    viewer->log().Clear();
    {
        win16::TaskScope scope(instance->task());
        SendMessage(ew.hwnd, WM_LBUTTONDOWN, 1, MAKELPARAM(2, 2));
        SendMessage(ew.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    EXPECT_THAT(Macros(), ::testing::ElementsAre(c.macro));
}

INSTANTIATE_TEST_SUITE_P(Cases, AuthorDataTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The measuring in the table above tells the cases apart only if blanks take room.
TEST_F(ButtonTopicTest, SpacesAndTabsTakeRoomInTheCaption) {
    EXPECT_NE(CaptionWidth("Add page"), CaptionWidth("Add page   "));
    EXPECT_NE(CaptionWidth("Add"), CaptionWidth("Add\t"));
}

} // namespace
} // namespace buttontest
