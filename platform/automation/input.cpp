// Acting on the screen: every action posts the messages that the input of a person would
// cause to the target window's task, then (outside an input step of a modal loop) lets that
// task dispatch them. Clicks go through the mouse (win16::MouseButtonDown, hit testing and
// all) at the place of the control on the screen, after checking that the pointer there
// reaches it; the ...ByMessages actions post to the control itself, wherever it is.
#include "automation_internal.h"

#include "../user/window_internal.h"
#include <win16/gdi_host.h>
#include <win16/host.h>

namespace win16::automation {

namespace detail {

unsigned long NextPressTime() {
    static unsigned long clock = 0;
    clock += 10000;
    return clock;
}

void PostClick(HWND hwnd, int x, int y) {
    LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    PostMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage(hwnd, WM_LBUTTONUP, 0, at);
}

void Finish(HTASK task) {
    if (internal::InInputStep() || !task)
        return; // the loop that asked for the step takes the input, then checks
    PumpMessages(task);
    InputSettled();
}

} // namespace detail

namespace {

using detail::ChildById;
using detail::Finish;
using detail::PostClick;
using detail::ReportedClassName;


POINT Centre(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return POINT{static_cast<int16_t>((rc.left + rc.right) / 2),
                 static_cast<int16_t>((rc.top + rc.bottom) / 2)};
}

POINT OnScreen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

std::string PointText(POINT pt) {
    return "(" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")";
}

bool Refuse(std::string *why, const std::string &reason) {
    if (why)
        *why = reason;
    return false;
}

// The pointer at a screen point reaches target (or a window inside it); else why not,
// naming what is there instead. Disabled windows count as reached: a person can point at
// them (the click then does nothing).
bool Reaches(HWND target, POINT screen, std::string *why) {
    std::string who = Name(target);
    if (!IsWindow(target))
        return Refuse(why, "there is no such window");
    if (!internal::IsVisibleOnScreen(target))
        return Refuse(why, who + " is hidden");
    // Inside the client area of every window it stands in.
    for (HWND outer = GetParent(target); outer && (GetWindowLong(target, GWL_STYLE) & WS_CHILD);
         outer = (GetWindowLong(outer, GWL_STYLE) & WS_CHILD) ? GetParent(outer) : HWND{}) {
        RECT client;
        GetClientRect(outer, &client);
        POINT local = screen;
        ScreenToClient(outer, &local);
        if (!PtInRect(&client, local))
            return Refuse(why, who + " lies outside the visible part of " + Name(outer) + " at " +
                                   PointText(screen));
    }
    const Raster &screenRaster = ScreenRaster();
    if (!screenRaster.Contains(screen.x, screen.y))
        return Refuse(why, who + " lies outside the screen at " + PointText(screen));
    HWND there = WindowAt(screen.x, screen.y);
    if (there == target || IsChild(target, there))
        return true;
    if (!there)
        return Refuse(why, who + " is not under the pointer at " + PointText(screen) +
                               ": nothing is there");
    return Refuse(why, who + " is covered at " + PointText(screen) + " by " + Name(there));
}

bool ClickOn(HWND target, POINT client, bool twice, std::string *why) {
    // The person looks before pointing: what the input before this did is on the screen.
    if (IsWindow(target))
        PumpMessages(GetWindowTask(target));
    POINT screen = OnScreen(target, client);
    if (!Reaches(target, screen, why))
        return false;
    if (twice)
        PointerDoubleClick(screen.x, screen.y);
    else
        PointerClick(screen.x, screen.y);
    return true;
}

// The centre of a list row in the list's client area, scrolled into view first (as a
// person scrolls before pointing); false for an index outside the list.
bool ListRowPoint(HWND list, int index, POINT &pt) {
    LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count)
        return false;
    RECT client, row;
    GetClientRect(list, &client);
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    if (row.top < client.top || row.bottom > client.bottom) {
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    }
    int y = (row.top + row.bottom) / 2;
    if (y >= client.bottom)
        y = client.bottom - 1;
    pt = POINT{static_cast<int16_t>((row.left + row.right) / 2), static_cast<int16_t>(y < 0 ? 0 : y)};
    return true;
}

// The dropped list of a combo box: the visible "ComboLBox" window highest on the screen.
HWND DroppedList() {
    for (HWND top : TopLevelWindows()) {
        char name[16] = {0};
        GetClassName(top, name, sizeof name);
        if (IsWindowVisible(top) && std::string(name) == "ComboLBox")
            return top;
    }
    return HWND{};
}

// A choice in a drop-down combo box as a person makes it: a click on the field drops the
// list, a click on the row chooses.
bool ComboChoose(HWND combo, int index, std::string *why) {
    if (index < 0 || index >= SendMessage(combo, CB_GETCOUNT, 0, 0))
        return Refuse(why, Name(combo) + " has no item " + std::to_string(index));
    if (!IsWindowEnabled(combo))
        return Refuse(why, Name(combo) + " is disabled: its list does not drop down");
    if (!SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) {
        if (!ClickOn(combo, Centre(combo), false, why))
            return false;
        PumpMessages(GetWindowTask(combo)); // the list drops before the row can be pointed at
    }
    HWND list = DroppedList();
    if (!IsWindow(combo) || !SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) || !list)
        return Refuse(why, "the list of " + Name(combo) + " did not drop down");
    POINT pt;
    if (!ListRowPoint(list, index, pt))
        return Refuse(why, "the dropped list of " + Name(combo) + " has no row " + std::to_string(index));
    return ClickOn(list, pt, false, why);
}

void ComboSelectByMessages(HWND combo, int index) {
    LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count)
        return;
    PostMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (HWND parent = GetParent(combo))
        PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(combo)),
                    MAKELPARAM(combo, CBN_SELCHANGE));
}

bool IsSimpleCombo(HWND c) { return (GetWindowLong(c, GWL_STYLE) & 0x03) == CBS_SIMPLE; }

HWND Control(HWND window, int id, std::string *why) {
    HWND c = ChildById(window, id);
    if (!c)
        Refuse(why, "there is no control " + std::to_string(id) + " in " + Name(window));
    return c;
}

} // namespace

std::string Name(HWND hwnd) {
    if (!IsWindow(hwnd))
        return "no window";
    std::string text = detail::TextOf(hwnd);
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        return ReportedClassName(hwnd) + " " + std::to_string(static_cast<int16_t>(GetDlgCtrlID(hwnd))) +
               (text.empty() ? "" : " \"" + text + "\"");
    char name[64] = {0};
    GetClassName(hwnd, name, sizeof name);
    return "the window \"" + text + "\" (" + name + ")";
}

HWND WindowAt(int x, int y) {
    return internal::WindowUnderPoint(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}, true, nullptr);
}

bool ClickWindow(HWND hwnd, std::string *why) { return ClickOn(hwnd, Centre(hwnd), false, why); }

bool Click(HWND window, int id, std::string *why) {
    HWND c = Control(window, id, why);
    return c && ClickWindow(c, why);
}

namespace {

// A click (or a double click) on a list item: the row of a list box; in a drop-down combo
// box, the row of its dropped list (a drop-down list knows no double click); a simple combo
// box, which shows no list here, by its messages.
bool ChooseItem(HWND window, int id, int index, bool twice, std::string *why) {
    HWND c = Control(window, id, why);
    if (!c)
        return false;
    std::string cls = ReportedClassName(c);
    POINT pt;
    if (cls == "ListBox") {
        if (!ListRowPoint(c, index, pt))
            return Refuse(why, Name(c) + " has no item " + std::to_string(index));
        return ClickOn(c, pt, twice, why);
    }
    if (cls != "ComboBox")
        return Refuse(why, Name(c) + " is no list box or combo box");
    if (!IsSimpleCombo(c))
        return ComboChoose(c, index, why);
    ComboSelectByMessages(c, index);
    if (HWND parent = GetParent(c); parent && twice)
        PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(c)), MAKELPARAM(c, CBN_DBLCLK));
    Finish(GetWindowTask(c));
    return true;
}

} // namespace

bool Select(HWND window, int id, int index, std::string *why) { return ChooseItem(window, id, index, false, why); }

bool DoubleClick(HWND window, int id, int index, std::string *why) {
    return ChooseItem(window, id, index, true, why);
}

void ClickByMessages(HWND window, int id) {
    HWND c = ChildById(window, id);
    if (!c)
        return;
    POINT pt = Centre(c);
    PostClick(c, pt.x, pt.y);
    Finish(GetWindowTask(c));
}

void SelectByMessages(HWND window, int id, int index) {
    HWND c = ChildById(window, id);
    if (!c)
        return;
    POINT pt;
    std::string cls = ReportedClassName(c);
    if (cls == "ListBox" && ListRowPoint(c, index, pt))
        PostClick(c, pt.x, pt.y);
    else if (cls == "ComboBox")
        ComboSelectByMessages(c, index);
    Finish(GetWindowTask(c));
}

void Type(HWND window, int id, const std::string &text) {
    HWND c = ChildById(window, id);
    if (!c)
        return;
    HTASK task = GetWindowTask(c);
    SetFocus(c);
    std::string cls = ReportedClassName(c);
    if (cls == "Edit")
        PostMessage(c, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    else if (cls == "ComboBox" && (GetWindowLong(c, GWL_STYLE) & 0x03) != CBS_DROPDOWNLIST)
        PostMessage(c, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    for (char ch : text)
        PostMessage(c, WM_CHAR, static_cast<BYTE>(ch), 1);
    Finish(task);
}

void PressKey(HWND window, WORD virtualKey) { PressKeys(window, KeyChord{virtualKey}); }

void PressAltKey(HWND window, WORD virtualKey) {
    KeyChord chord{virtualKey};
    chord.alt = true;
    PressKeys(window, chord);
}

void PressEnter(HWND window) { PressKey(window, VK_RETURN); }
void PressEscape(HWND window) { PressKey(window, VK_ESCAPE); }

void Close(HWND window) {
    if (!IsWindow(window))
        return;
    PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Finish(GetWindowTask(window));
}

void Move(HWND window, int x, int y) {
    if (!IsWindow(window))
        return;
    SetWindowPos(window, HWND{}, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Finish(GetWindowTask(window));
}

void Resize(HWND window, int width, int height) {
    if (!IsWindow(window))
        return;
    SetWindowPos(window, HWND{}, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Finish(GetWindowTask(window));
}

bool ClickAt(HWND window, int x, int y, std::string *why) {
    if (!IsWindow(window))
        return Refuse(why, "there is no such window");
    RECT client;
    GetClientRect(window, &client);
    POINT pt{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (!PtInRect(&client, pt))
        return Refuse(why, "the point " + std::to_string(x) + ", " + std::to_string(y) +
                               " lies outside the client area of " + Name(window));
    return ClickOn(window, pt, false, why);
}

} // namespace win16::automation
