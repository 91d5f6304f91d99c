// The end-of-jump rule: of the viewer's end-of-jump notifications that arrive while a
// position gauge is open, the first only counts and the second closes it.
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace {

DLGPROC gaugeProc = nullptr;

// A plain window standing in for the gauge dialog: its messages go to the gauge's procedure.
LRESULT GaugeStandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gaugeProc && gaugeProc(window, message, wParam, lParam))
        return 0;
    return DefWindowProc(window, message, wParam, lParam);
}

class GaugeRuleTest : public qvtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        instance = Open("3.10");
        ASSERT_NE(instance, nullptr);
        gaugeProc = reinterpret_cast<DLGPROC>(
            GetProcAddress(instance->libraries().at(0).module, "POSDLGPROC"));
        ASSERT_NE(gaugeProc, nullptr);
        WNDCLASS wc{};
        wc.lpfnWndProc = GaugeStandInProc;
        wc.lpszClassName = "QvGaugeStandIn";
        RegisterClass(&wc);
    }
    void TearDown() override {
        gaugeProc = nullptr;
        HostTest::TearDown();
    }

    HWND OpenGauge() {
        HWND gauge = CreateWindow("QvGaugeStandIn", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 160,
                                  instance->topicWindow(), (HMENU)0, (HINSTANCE)0, nullptr);
        SendMessage(gauge, WM_INITDIALOG, 0, 0);
        return gauge;
    }
    void JumpTo(const char *context) { ASSERT_TRUE(instance->Jump("", "", context)); }

    viewer::Instance *instance = nullptr;
};

TEST_F(GaugeRuleTest, TheSecondJumpWhileTheGaugeIsOpenClosesIt) {
    // Jumps without a gauge are not counted.
    JumpTo("second");
    JumpTo("first");
    HWND gauge = OpenGauge();
    JumpTo("second");
    EXPECT_TRUE(IsWindow(gauge));
    JumpTo("first");
    EXPECT_FALSE(IsWindow(gauge));
}

TEST_F(GaugeRuleTest, TheCountStaysAtOneAfterClosingUntilTheNextRequest) {
    HWND first = OpenGauge();
    JumpTo("second");
    JumpTo("first");
    ASSERT_FALSE(IsWindow(first));
    // Nobody reset the count, so a gauge opened now closes at the first jump.
    HWND second = OpenGauge();
    JumpTo("second");
    EXPECT_FALSE(IsWindow(second));
    // A viewer registering resets it.
    viewer::Instance *another = viewer->Open(HelpFile());
    ASSERT_NE(another, nullptr);
    HWND third = OpenGauge();
    JumpTo("first");
    EXPECT_TRUE(IsWindow(third));
    JumpTo("second");
    EXPECT_FALSE(IsWindow(third));
}

} // namespace
