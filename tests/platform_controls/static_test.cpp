// Statics: text, the dialog code, icons.
#include "control_fixture.h"

namespace ctltest {
namespace {

using StaticTest = ControlTest;

// Checks through messages that a static reports itself as DLGC_STATIC, keeps its text, and holds
// an icon handle that starts at 0.
TEST_F(StaticTest, StaticAnswersDlgcStaticAndKeepsItsIcon) {
    HWND text = Make("STATIC", SS_RIGHT, 175, "No Topics Found", 120, 8);
    EXPECT_EQ(SendMessage(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(Text(text), "No Topics Found");
    HWND icon = Make("STATIC", SS_ICON, 200, "", 32, 32);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), 0);
    HICON someIcon = static_cast<HICON>(0x2345);
    // Setting an icon returns the one held before, which is none here.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, someIcon, 0), 0);
    EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), 0x2345);
}

} // namespace
} // namespace ctltest
