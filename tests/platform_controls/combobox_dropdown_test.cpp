// The drop-down list combo box as a person uses it: one line high while closed, its list
// dropped above the other controls, a choice made with the mouse or the keys, and the
// notifications in the order Windows 3.1 sends them.
#include "control_fixture.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>

#include <functional>

namespace ctltest {
namespace {

namespace automation = win16::automation;
// Both constants are raw raster pixels, compared directly with what Raster::At returns. They are
// not COLORREFs, which keep red in the low byte, so RGB() values can't be swapped in here.
constexpr DWORD kHighlight = 0x000080; // COLOR_HIGHLIGHT
constexpr DWORD kWhite = 0xFFFFFF;

// Each test starts with a closed combo box on "AND", an edit field under it inside the area the
// list will cover, and a button to the right, clear of that area. The positions matter: the tests
// reach the controls by screen points and count pixels where they overlap.
class DropDownTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // For a drop-down list the height of 100 is that of field and list together. The list may
        // therefore reach down to y = 120 in the parent, past the edit field at 50 to 70.
        combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 40, 20,
                             120, 100, parent, HMENU(106), HINSTANCE{}, nullptr);
        // Without CBS_SORT the strings keep this order, so the row numbers expected below are
        // fixed: "AND" is 0, "OR" 1, "NEAR" 2 and "but NOT" 3.
        for (const char *s : {"AND", "OR", "NEAR", "but NOT"})
            SendMessage(combo, CB_ADDSTRING, 0, Str(s));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        // An edit field just under the closed field, which the dropped list covers.
        below = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 50, 120, 20, parent,
                             HMENU(104), HINSTANCE{}, nullptr);
        other = CreateWindow("BUTTON", "Other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 250, 20, 80, 24,
                             parent, HMENU(120), HINSTANCE{}, nullptr);
        win16::UpdateScreen();
    }

    // The dropped list is searched for among the top-level windows, not the children of the
    // parent. A hidden list doesn't count, so a null HWND means that nothing is dropped.
    static HWND DroppedList() {
        for (HWND top : win16::TopLevelWindows()) {
            char name[16] = {0};
            GetClassName(top, name, sizeof name);
            if (IsWindowVisible(top) && std::string(name) == "ComboLBox")
                return top;
        }
        return HWND{};
    }
    static POINT CentreOf(const RECT &r) {
        return POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
    }
    // A screen point of a window's client area.
    static POINT At(HWND hwnd, int x, int y) {
        POINT p{int16_t(x), int16_t(y)};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // Each press is stamped 10000 later than the one before, across tests too because the time is
    // static. Two clicks on the same spot, as when the field is clicked twice, thus stay single
    // clicks and don't become a double click. The queue is pumped before returning, so the caller
    // can look at the result at once.
    static void ClickScreen(POINT p) {
        static unsigned long time = 100000;
        time += 10000;
        win16::MouseButtonDown(p.x, p.y, time);
        win16::MouseButtonUp(p.x, p.y);
        win16::PumpMessages(GetCurrentTask());
    }
    // Right and bottom are exclusive, as usual for a RECT. The raster is read as it stands, so
    // call win16::UpdateScreen first if anything has changed.
    static int Count(const RECT &r, DWORD pixel) {
        const win16::Raster &s = win16::ScreenRaster();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += s.At(x, y) == pixel;
        return n;
    }

    HWND combo{}, below{}, other{};
};

TEST_F(DropDownTest, ClosedItIsOneLineHighAndTheControlBelowTakesThePointer) {
    RECT field, dropped;
    GetWindowRect(combo, &field);
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_LT(field.bottom - field.top, 30) << "a closed drop-down list is one line high";
    EXPECT_EQ(dropped.bottom - dropped.top, 100) << "the height it was made with is the dropped height";
    EXPECT_EQ(WindowFromPoint(CentreOf(field)), combo);
    // About 40 pixels below the top of the field: within the 100 asked for at creation, but
    // outside the closed window.
    POINT underField = At(below, 60, 10); // inside the height the combo box was made with
    EXPECT_LT(underField.y, field.top + 100);
    EXPECT_EQ(WindowFromPoint(underField), below);
    EXPECT_EQ(DroppedList(), HWND{});
}

TEST_F(DropDownTest, AHeightGivenLaterIsTheDroppedHeightAndItemsAddedWhileDroppedShow) {
    RECT before;
    GetWindowRect(combo, &before);
    MoveWindow(combo, 40, 20, 120, 60, TRUE);
    RECT field, dropped;
    GetWindowRect(combo, &field);
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(field.bottom - field.top, before.bottom - before.top) << "still one line";
    EXPECT_EQ(dropped.bottom - dropped.top, 60);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = DroppedList();
    ASSERT_NE(list, HWND{});
    RECT listRect;
    GetWindowRect(list, &listRect);
    EXPECT_LE(listRect.bottom, dropped.bottom) << "the list stays within the dropped height";
    SendMessage(combo, CB_ADDSTRING, 0, Str("XOR"));
    // The four strings of SetUp and "XOR". The list is asked, not the combo box, to show that a
    // change made through the combo box reaches the open list.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
    SendMessage(combo, CB_DELETESTRING, 0, 0);
    char first[16] = "";
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "OR");
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(DropDownTest, TheDroppedListStandsAboveTheOtherControlsUntilItCloses) {
    RECT belowRect;
    GetWindowRect(below, &belowRect);
    EXPECT_EQ(Count(belowRect, kHighlight), 0);
    std::string why;
    ASSERT_TRUE(automation::Click(parent, 106, &why)) << why;
    HWND list = DroppedList();
    ASSERT_NE(list, HWND{}) << "the list did not drop";
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    RECT listRect, field;
    GetWindowRect(list, &listRect);
    GetWindowRect(combo, &field);
    EXPECT_EQ(listRect.top, field.bottom) << "the list hangs from the field";
    EXPECT_GT(listRect.bottom, belowRect.bottom) << "the list reaches over the edit field below";
    // Over the edit field, the pointer finds the list and the screen shows the list's rows:
    // its second row ("OR", white) over where the edit field stands.
    EXPECT_EQ(WindowFromPoint(CentreOf(belowRect)), list);
    win16::UpdateScreen();
    // LB_GETITEMRECT answers in the list's client coordinates, while Count needs screen ones. At
    // converts the row's top left corner, and the difference between the two points moves the
    // whole rectangle.
    RECT row0;
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row0));
    POINT rowOnScreen = At(list, row0.left, row0.top);
    OffsetRect(&row0, rowOnScreen.x - row0.left, rowOnScreen.y - row0.top);
    // Only more than half is asked for, since the row's text is drawn over the highlight in
    // another colour.
    EXPECT_GT(Count(row0, kHighlight), (row0.right - row0.left) * (row0.bottom - row0.top) / 2)
        << "the selected row is highlighted on the screen";
    // Esc closes it; the edit field shows again, white, where the list was.
    automation::PressEscape(parent);
    EXPECT_EQ(DroppedList(), HWND{});
    win16::UpdateScreen();
    // Two pixels are left off each side to keep the border out of the count. A field of 120 by 20
    // leaves 116 by 16, so all 1856 pixels must be white.
    RECT inside{int16_t(belowRect.left + 2), int16_t(belowRect.top + 2), int16_t(belowRect.right - 2),
                int16_t(belowRect.bottom - 2)};
    EXPECT_EQ(Count(inside, kWhite), (inside.right - inside.left) * (inside.bottom - inside.top));
    EXPECT_EQ(WindowFromPoint(CentreOf(belowRect)), below);
}

// Each case starts with the focus on the closed combo box and "AND" selected.
TEST_F(DropDownTest, AChoiceByMouseOrKeysNotifiesInWindowsOrder) {
    using Act = std::function<void()>;
    auto clickField = [this] { ClickScreen(CentreOf(automation::Describe(combo).rect)); };
    // The list is looked up when the step runs, not when the table is built, because it is dropped
    // only by an earlier step. A failed ASSERT_NE leaves just this lambda; the rest of the case
    // still runs.
    auto clickRow = [](int row) -> Act {
        return [row] {
            HWND list = DroppedList();
            ASSERT_NE(list, HWND{});
            RECT r;
            SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
            ClickScreen(At(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
        };
    };
    auto key = [this](WORD vk) -> Act { return [this, vk] { automation::PressKey(parent, vk); }; };
    auto altKey = [this](WORD vk) -> Act { return [this, vk] { automation::PressAltKey(parent, vk); }; };
    auto clickOther = [this] { ClickScreen(CentreOf(automation::Describe(other).rect)); };
    auto focusOther = [this] { SetFocus(other); };
    // This point is right of the combo box and its list, and below the "Other" button, so it hits
    // the bare parent.
    auto clickBackground = [this] { ClickScreen(At(parent, 300, 200)); };
    auto show = [this](BOOL on) -> Act { return [this, on] { SendMessage(combo, CB_SHOWDROPDOWN, on, 0); }; };
    // The codes are compared as a whole, so order and number both count. With Alt+Down, Down,
    // Down, Enter the selection goes from 0 to 1 to 2, giving two CBN_SELCHANGE; choosing row 0
    // again changes nothing and gives none.
    struct Case {
        const char *name;
        std::vector<Act> acts;
        std::vector<WORD> codes;
        int selection;
    } cases[] = {
        {"a click drops, a click on a row chooses it", {clickField, clickRow(2)},
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 2},
        {"choosing the row already selected", {clickField, clickRow(0)},
         {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}, 0},
        {"a second click on the field closes it, taking the row", {clickField, clickField},
         {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}, 0},
        {"a click on the field after Down takes the row the list shows", {clickField, key(VK_DOWN), clickField},
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 1},
        {"a click beside it closes it", {clickField, clickBackground},
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0},
        {"a click on another control only closes it: the list has the mouse", {clickField, clickOther},
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0},
        {"the focus leaving closes it", {clickField, focusOther},
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}, 0},
        {"Alt+Down, Down, Down, Enter", {altKey(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 2},
        {"F4, Down, Esc keeps what the keys chose", {key(VK_F4), key(VK_DOWN), key(VK_ESCAPE)},
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}, 1},
        {"F4 twice", {key(VK_F4), key(VK_F4)}, {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}, 0},
        {"Alt+Up closes what Alt+Down dropped", {altKey(VK_DOWN), key(VK_END), altKey(VK_UP)},
         {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 3},
        {"Down on the closed list", {key(VK_DOWN)}, {CBN_SELCHANGE}, 1},
        {"CB_SHOWDROPDOWN opens and closes", {show(TRUE), show(FALSE)},
         {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        SetFocus(combo);
        // Clear the log only after the selection and focus are set: taking the focus back, as
        // after the case that gave it to the button, notifies too and would stand before the
        // expected codes.
        Log().notices.clear();
        for (const Act &act : c.acts)
            act();
        EXPECT_EQ(CodesFrom(combo), c.codes);
        EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), c.selection);
        EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(DroppedList(), HWND{});
        // A capture left behind would send later clicks to the closed list and spoil the following
        // cases.
        EXPECT_EQ(GetCapture(), HWND{});
        char text[32] = "";
        // The text of the expected row is fetched to check that the closed field shows the choice,
        // not just that the index is right.
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(c.selection), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(Text(combo), text);
    }
}

} // namespace
} // namespace ctltest
