// Message boxes read and answered as a person does.
#include "control_fixture.h"

#include <win16/automation.h>

namespace ctltest {
namespace {

namespace automation = win16::automation;

using MessageBoxTest = ControlTest;

TEST_F(MessageBoxTest, ReadsTheOpenBoxAndAnswersByButtonText) {
    automation::MessageBoxInfo info;
    bool unknownAnswered = true;
    // MessageBox does not return until the box is answered, so the step that answers it is queued
    // beforehand and runs while the box is open. The captures by reference stay valid because the
    // call ends within this scope.
    input.Add([&] {
        HWND box = automation::FindMessageBox();
        info = automation::ReadMessageBox(box);
        // No button reads "Maybe", so this has to fail and leave the box open for the next answer.
        // The variable starts as true, so a step that never ran would fail the check too.
        unknownAnswered = automation::Answer(box, "Maybe");
        EXPECT_TRUE(automation::Answer(box, "no")); // without '&', without regard to case
    });
    int answer = MessageBox(parent, "No further information is available.", "Windows Help",
                            MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(unknownAnswered);
    EXPECT_EQ(info.caption, "Windows Help");
    EXPECT_EQ(info.text, "No further information is available.");
    EXPECT_EQ(info.owner, parent);
    EXPECT_EQ(info.style, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(info.buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(automation::FindMessageBox(), HWND{});
}

// A tool's input source answers each box with its first button, counts them, and gives no
// step when no box is open (a loop with nothing to answer fails as with no input).
TEST_F(MessageBoxTest, AnAnsweringSourceTakesEachBoxsFirstButton) {
    automation::AnswerMessageBoxes boxes;
    // The source is a local object, so the fixture's own input is put back before the test ends
    // and boxes is destroyed.
    win16::SetInputSource(&boxes);
    EXPECT_EQ(MessageBox(parent, "One", "Caption", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(parent, "Two", "Caption", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(boxes.answered(), 2);
    // Step is called directly with both boxes gone: it reports false and the count stays at 2.
    EXPECT_FALSE(boxes.Step());
    EXPECT_EQ(boxes.answered(), 2);
    win16::SetInputSource(&input);
}

struct AnswerCase {
    const char *name;
    UINT type;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*action)(HWND box);
    int expected;
};

class MessageBoxAnswerTest : public ControlTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, EndsWithTheButtonChosen) {
    input.Add([&] {
        HWND box = automation::FindMessageBox();
        // ASSERT_TRUE returns only from this lambda; without a window the parameter's action is
        // not run.
        ASSERT_TRUE(box);
        EXPECT_TRUE(automation::Describe(box).isMessageBox);
        GetParam().action(box);
    });
    EXPECT_EQ(MessageBox(parent, "Text", "Caption", GetParam().type), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxAnswerTest,
    ::testing::Values(
        AnswerCase{"OkByText", MB_OK, [](HWND b) { automation::Answer(b, "OK"); }, IDOK},
        AnswerCase{"EnterTakesTheDefault", MB_YESNO | MB_DEFBUTTON2,
                   [](HWND b) { automation::PressEnter(b); }, IDNO},
        AnswerCase{"EscapeCancels", MB_OKCANCEL, [](HWND b) { automation::PressEscape(b); }, IDCANCEL},
        AnswerCase{"RetryByText", MB_RETRYCANCEL, [](HWND b) { automation::Answer(b, "&retry"); }, IDRETRY},
        AnswerCase{"ClickById", MB_ABORTRETRYIGNORE, [](HWND b) { automation::Click(b, IDIGNORE); }, IDIGNORE}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace ctltest
