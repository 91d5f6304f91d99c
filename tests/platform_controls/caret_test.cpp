// The caret as a person sees it in an edit field: a line of inverted pixels where the next
// character goes, after typing and the cursor keys, blinking as time passes, gone when the
// field loses the focus, and never left behind on the screen.
#include "control_fixture.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>
#include <string>
#include <vector>

namespace ctltest {
namespace {

namespace automation = win16::automation;

// The pixels of a screen rectangle.
std::vector<DWORD> Pixels(const RECT &r) {
    win16::UpdateScreen();
    std::vector<DWORD> p;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            p.push_back(win16::ScreenRaster().At(x, y));
    return p;
}

// The rectangle of the pixels that differ between two pictures of r (empty when none do).
RECT Differing(const RECT &r, const std::vector<DWORD> &a, const std::vector<DWORD> &b) {
    RECT d{};
    bool any = false;
    int w = r.right - r.left;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            int x = r.left + int(i) % w, y = r.top + int(i) / w;
            if (!any)
                d = RECT{int16_t(x), int16_t(y), int16_t(x + 1), int16_t(y + 1)};
            d.left = std::min<int16_t>(d.left, int16_t(x));
            d.top = std::min<int16_t>(d.top, int16_t(y));
            d.right = std::max<int16_t>(d.right, int16_t(x + 1));
            d.bottom = std::max<int16_t>(d.bottom, int16_t(y + 1));
            any = true;
        }
    return d;
}

class CaretTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 150, 24, parent,
                            HMENU(102), HINSTANCE{}, nullptr);
        other = CreateWindow("BUTTON", "Other", WS_CHILD | WS_VISIBLE, 200, 20, 80, 24, parent, HMENU(1),
                             HINSTANCE{}, nullptr);
        win16::UpdateScreen();
    }
    RECT Client() const { return ClientOnScreen(edit); }
    // Where the caret shows: what changes over half a blink (the caret goes off); it comes
    // back after the other half.
    RECT CaretOnScreen() {
        RECT c = Client();
        std::vector<DWORD> on = Pixels(c);
        win16::Wait(GetCaretBlinkTime());
        std::vector<DWORD> off = Pixels(c);
        win16::Wait(GetCaretBlinkTime());
        EXPECT_EQ(Pixels(c), on) << "the caret came back after a blink";
        return Differing(c, on, off);
    }
    // The width of text in the field's font (the system font: the field is in no dialog).
    int Width(const std::string &text) const {
        HDC hdc = GetDC(edit);
        SelectObject(hdc, HFONT(GetStockObject(SYSTEM_FONT)));
        int w = LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size())));
        ReleaseDC(edit, hdc);
        return w;
    }
    static void ExpectNoStaleCaret() {
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels within " << where;
    }
    HWND edit{}, other{};
};

struct PlaceCase {
    const char *name;
    std::vector<std::function<void()>> acts;
    std::string before; // the text before the caret
};

TEST_F(CaretTest, TheCaretStandsWhereTheNextCharacterGoes) {
    auto type = [this](const char *t) { return [this, t] { automation::Type(parent, 102, t); }; };
    auto key = [this](WORD vk) { return [this, vk] { automation::PressKey(parent, vk); }; };
    auto typeHere = [this](char ch) {
        return [this, ch] {
            PostMessage(edit, WM_CHAR, BYTE(ch), 1);
            win16::PumpMessages(GetCurrentTask());
        };
    };
    const PlaceCase cases[] = {
        {"after typing", {type("Paper")}, "Paper"},
        {"Left moves it back a character", {type("Paper"), key(VK_LEFT)}, "Pape"},
        {"Home moves it to the start", {type("Paper"), key(VK_HOME)}, ""},
        {"Home, Right, Right", {type("Paper"), key(VK_HOME), key(VK_RIGHT), key(VK_RIGHT)}, "Pa"},
        {"End after Home", {type("jam"), key(VK_HOME), key(VK_END)}, "jam"},
        {"Backspace takes it back", {type("jams"), typeHere('\b')}, "jam"},
        {"typing in the middle", {type("pr"), key(VK_LEFT), typeHere('a')}, "pa"},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowText(edit, "");
        for (const auto &act : c.acts)
            act();
        RECT caret = CaretOnScreen();
        RECT client = Client();
        EXPECT_EQ(caret.right - caret.left, 1) << "a caret one pixel wide";
        EXPECT_EQ(caret.left - client.left, 1 + Width(c.before));
        EXPECT_EQ(caret.bottom - caret.top, 16) << "a line of the system font high";
        POINT pos;
        GetCaretPos(&pos);
        EXPECT_EQ(pos.x, 1 + Width(c.before));
    }
}

TEST_F(CaretTest, AClickPutsTheCaretAtTheNearestCharacterBoundary) {
    SetWindowText(edit, "Printer");
    SetFocus(edit);
    RECT client = Client();
    int afterPr = 1 + Width("Pr");
    // Just right of the boundary after "Pr", and just left of it: both land there.
    for (int dx : {-1, 1}) {
        SCOPED_TRACE(dx);
        automation::PointerClick(client.left + afterPr + dx, client.top + 10);
        EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(2, 2));
        EXPECT_EQ(CaretOnScreen().left - client.left, afterPr);
    }
}

TEST_F(CaretTest, ALongTextScrollsSoThatTheCaretStaysInTheField) {
    automation::Type(parent, 102, "paper jam in the rear tray of the printer");
    RECT client = Client();
    RECT caret = CaretOnScreen();
    EXPECT_GT(caret.left, client.left + (client.right - client.left) / 2);
    EXPECT_LT(caret.right, client.right) << "the caret is inside the field";
    automation::PressKey(parent, VK_HOME);
    EXPECT_EQ(CaretOnScreen().left, client.left + 1) << "Home scrolls back to the start";
    ExpectNoStaleCaret();
}

TEST_F(CaretTest, TheCaretBlinksGoesWithTheFocusAndLeavesNothingBehind) {
    automation::Type(parent, 102, "jam");
    RECT client = Client();
    std::vector<DWORD> on = Pixels(client);
    // Half a blink later it is off, a whole blink later on again; a key press shows it at once.
    for (UINT t : {UINT(GetCaretBlinkTime() - 1), UINT(1)}) {
        win16::Wait(t);
        EXPECT_EQ(Pixels(client) == on, t != 1u) << "after " << GetTickCount() << " ms";
    }
    automation::PressKey(parent, VK_END);
    EXPECT_EQ(Pixels(client), on) << "a key shows the caret again at once";
    // Another window over the field and away again: the caret is not drawn on the window
    // above, and the field shows it whole again.
    HWND cover = CreateWindow("BUTTON", "Cover", WS_POPUP, 0, 0, 120, 60, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    POINT o{0, 0};
    ClientToScreen(edit, &o);
    SetWindowPos(cover, HWND_TOP, o.x + Width("ja"), o.y - 10, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ASSERT_EQ(GetFocus(), edit);
    RECT covered;
    GetWindowRect(cover, &covered);
    std::vector<DWORD> withCaret = Pixels(covered);
    HideCaret(edit);
    EXPECT_EQ(Pixels(covered), withCaret) << "the caret shows through the window above";
    ShowCaret(edit);
    DestroyWindow(cover);
    EXPECT_EQ(Pixels(client), on);
    ExpectNoStaleCaret();
    // The focus goes: so does the caret.
    SetFocus(other);
    std::vector<DWORD> without = Pixels(client);
    RECT gone = Differing(client, without, on);
    EXPECT_EQ(gone.right - gone.left, 1) << "only the caret's pixels changed";
    win16::Wait(GetCaretBlinkTime());
    EXPECT_EQ(Pixels(client), without) << "nothing blinks in a field without the focus";
    ExpectNoStaleCaret();
}

} // namespace
} // namespace ctltest
