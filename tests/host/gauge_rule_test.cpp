// The end-of-jump rule: of the viewer's end-of-jump notifications that arrive while a
// position gauge is open, the first only counts and the second closes it.
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace {

class GaugeRuleTest : public qvtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        instance = Open("3.10");
        ASSERT_NE(instance, nullptr);
        library = instance->libraries().at(0).module;
        gaugeProc = reinterpret_cast<DLGPROC>(GetProcAddress(library, "POSDLGPROC"));
        ASSERT_NE(gaugeProc, nullptr);
    }

    // The library's gauge, created over the help window as W95STAT creates it: as the help
    // window's task.
    HWND OpenGauge() {
        win16::TaskScope scope(instance->task());
        HWND gauge = CreateDialog(library, "DLG_POS", instance->topicWindow(), gaugeProc);
        EXPECT_NE(gauge, HWND{});
        return gauge;
    }
    void JumpTo(const char *context) { ASSERT_TRUE(instance->Jump("", "", context)); }

    viewer::Instance *instance = nullptr;
    HINSTANCE library{};
    DLGPROC gaugeProc = nullptr;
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
