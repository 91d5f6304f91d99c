// The faces of the standard controls as the screen shows them.
#include "test_support.h"

#include <windows.h>
#include <win16/gdi_host.h>

#include <functional>
#include <string>
#include <vector>

namespace gditest {
namespace {

// Creates standard controls on one popup parent, has win16::UpdateScreen paint them, and counts
// pixels of the system colours in the screen raster. The parent's procedure only forwards to
// DefWindowProc, so what shows comes from the controls themselves. The last test replaces a
// control's procedure with one that records each message and hands it on to the procedure it
// replaced. The record and the replaced procedure live in function-local statics, which must be
// set after subclassing and before the repaint under test.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ControlFacesTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        // A system colour index plus one stands in for a brush handle; the one keeps index 0 apart
        // from a null brush.
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "GdiFacesParent";
        ASSERT_NE(RegisterClass(&wc), 0);
        // The parent has to be visible for its children to show. It has no border and sits at (0,
        // 0), so a child's position is also its position on the screen.
        parent = CreateWindow("GdiFacesParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, HWND(0),
                              HMENU(0), HINSTANCE(0), nullptr);
    }

    // Makes a visible child with its own id, the first being 101. The width and height are those
    // of the whole window, so a control with WS_BORDER has a smaller client area than was asked
    // for.
    HWND Control(const char *cls, const char *text, DWORD style, int x, int y, int w, int h) {
        HWND c = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                              HMENU(++nextId), HINSTANCE(0), nullptr);
        SendMessage(c, WM_SETFONT, WORD(GetStockObject(ANSI_VAR_FONT)), 0);
        return c;
    }

    // How many screen pixels of a control's client area have this colour.
    static int Count(HWND hwnd, COLORREF colour) {
        // GetClientRect always starts at (0, 0), so the loops run over offsets and add the client
        // origin on the screen. ToPixel is needed because a COLORREF keeps red in its low byte and
        // the raster keeps it in the high one: RGB(255, 0, 0) is 0x0000FF as a COLORREF and
        // 0xFF0000 as a pixel.
        RECT r;
        GetClientRect(hwnd, &r);
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        int n = 0;
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                n += win16::ScreenRaster().At(o.x + x, o.y + y) == win16::ToPixel(colour);
        return n;
    }

    HWND parent{};
    int nextId = 100;
};

TEST_F(ControlFacesTest, APushButtonHasAFaceAFrameAndItsText) {
    HWND button = Control("BUTTON", "Cancel", BS_PUSHBUTTON, 10, 10, 60, 24);
    win16::UpdateScreen();
    EXPECT_GT(Count(button, GetSysColor(COLOR_BTNFACE)), 60 * 24 / 2);
    EXPECT_GT(Count(button, GetSysColor(COLOR_BTNSHADOW)), 60);
    POINT o{0, 0};
    ClientToScreen(button, &o);
    EXPECT_EQ(win16::ScreenRaster().At(o.x + 30, o.y), win16::ToPixel(GetSysColor(COLOR_WINDOWFRAME)));
    // Two rows of 60 and two columns of 22 (24 less the corners the rows already hold) make 164
    // pixels. Taking them off is right as long as the frame and the button text have the same
    // colour.
    int ink = Count(button, GetSysColor(COLOR_BTNTEXT)) - (2 * 60 + 2 * 22); // less the frame
    EXPECT_GT(ink, 20) << "the caption";
}

TEST_F(ControlFacesTest, ACheckedBoxShowsItsMark) {
    HWND on = Control("BUTTON", "", BS_AUTOCHECKBOX, 10, 50, 20, 16);
    HWND off = Control("BUTTON", "", BS_AUTOCHECKBOX, 40, 50, 20, 16);
    SendMessage(on, BM_SETCHECK, 1, 0);
    win16::UpdateScreen();
    // A square outline 13 pixels wide has 4 * 13 - 4 = 48 pixels, its corners being shared. The
    // captions are empty so that no letters of the same colour join the count.
    int frame = 4 * 12; // the box's outline
    EXPECT_EQ(Count(off, GetSysColor(COLOR_WINDOWFRAME)), frame);
    EXPECT_GT(Count(on, GetSysColor(COLOR_WINDOWFRAME)), frame + 10) << "the X";
}

TEST_F(ControlFacesTest, TheSelectedRowOfAListShowsInTheHighlightColour) {
    HWND list = Control("LISTBOX", "", WS_BORDER, 10, 80, 120, 60);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Introduction"));
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Searching"));
    win16::UpdateScreen();
    // Nothing may be highlighted before LB_SETCURSEL, so that the colour found later can only come
    // from the selection.
    EXPECT_EQ(Count(list, GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_GT(Count(list, GetSysColor(COLOR_WINDOWTEXT)), 20);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    win16::UpdateScreen();
    RECT client;
    GetClientRect(list, &client);
    int rowHeight = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    int highlighted = Count(list, GetSysColor(COLOR_HIGHLIGHT)) + Count(list, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_GT(highlighted, client.right * rowHeight / 2);
}

TEST_F(ControlFacesTest, StaticTextAndRectanglesAreDrawn) {
    HWND text = Control("STATIC", "Type the word", SS_LEFT, 150, 10, 100, 16);
    HWND black = Control("STATIC", "", SS_BLACKRECT, 150, 40, 10, 30);
    win16::UpdateScreen();
    EXPECT_GT(Count(text, GetSysColor(COLOR_WINDOWTEXT)), 20);
    EXPECT_EQ(Count(black, GetSysColor(COLOR_WINDOWFRAME)), 10 * 30);
}

} // namespace
} // namespace gditest

namespace gditest {
namespace {

// What a subclass of a control hears while the control paints itself.
std::vector<UINT> &Heard() {
    static std::vector<UINT> heard;
    return heard;
}
WNDPROC &Original() {
    static WNDPROC proc = nullptr;
    return proc;
}
// Records the message before passing it on, so a message the control sends itself while handling
// another lands after the one that caused it. There is one slot for the replaced procedure, so
// only one control can be listened to at a time.
LRESULT Listening(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Heard().push_back(msg);
    return CallWindowProc(Original(), hwnd, msg, wParam, lParam);
}

// A control paints from its own state, as Windows' controls do: a subclass sees WM_PAINT
// (and the erase) and nothing the face would have asked for (its text, font, check, state,
// selection, rows), whatever the control and its state.
TEST_F(ControlFacesTest, AControlPaintsWithoutAskingItselfThroughASubclass) {
    struct Case {
        const char *name;
        const char *cls;
        DWORD style;
        // May be empty (the nullptr cases), so it is tested before it is called.
        std::function<void(HWND)> fill;
    } cases[] = {
        {"a push button, pushed", "BUTTON", BS_PUSHBUTTON, [](HWND c) { SendMessage(c, BM_SETSTATE, 1, 0); }},
        {"a default push button", "BUTTON", BS_DEFPUSHBUTTON, nullptr},
        {"a checked box", "BUTTON", BS_AUTOCHECKBOX, [](HWND c) { SendMessage(c, BM_SETCHECK, 1, 0); }},
        {"a radio button", "BUTTON", BS_AUTORADIOBUTTON, [](HWND c) { SendMessage(c, BM_SETCHECK, 1, 0); }},
        {"a group box", "BUTTON", BS_GROUPBOX, nullptr},
        {"a static text", "STATIC", SS_LEFT, nullptr},
        {"an edit with a selection", "EDIT", WS_BORDER,
         [](HWND c) {
             SetFocus(c);
             // The 16-bit form of EM_SETSEL packs the start in the low word and the end in the
             // high word: 1 and 3 select "ex" of "Text".
             SendMessage(c, EM_SETSEL, 0, MAKELPARAM(1, 3));
         }},
        {"a list with a selection", "LISTBOX", WS_BORDER | LBS_USETABSTOPS,
         [](HWND c) {
             for (const char *s : {"one\t1", "two\t2"})
                 SendMessage(c, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
             SendMessage(c, LB_SETCURSEL, 1, 0);
         }},
        {"a drop-down list", "COMBOBOX", CBS_DROPDOWNLIST,
         [](HWND c) {
             SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("AND"));
             SendMessage(c, CB_SETCURSEL, 0, 0);
             SetFocus(c);
         }},
    };
    for (const char *version : {"3.10", "3.95"}) {
        ASSERT_TRUE(win16::SetWindowsVersion(version));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + version);
            HWND control = Control(c.cls, "Text", c.style, 10, 10, 120, 60);
            if (c.fill)
                c.fill(control);
            // Paints what creating and filling the control left pending. The subclass goes in only
            // after this, since the messages that fill sends would otherwise be recorded and fail
            // the check.
            win16::UpdateScreen();
            Original() = SubclassWindowProc(control, Listening);
            Heard().clear();
            InvalidateRect(control, nullptr, TRUE);
            win16::UpdateScreen();
            // Without this the loop below would pass for a control that heard nothing at all.
            EXPECT_FALSE(Heard().empty()) << "it did not paint";
            for (UINT msg : Heard())
                EXPECT_TRUE(msg == WM_PAINT || msg == WM_ERASEBKGND || msg == WM_CTLCOLOR) << "it heard " << msg;
            // The control is still subclassed here, so messages of its destruction may be recorded
            // too; the next case clears them before it repaints.
            DestroyWindow(control);
        }
    }
}

} // namespace
} // namespace gditest
