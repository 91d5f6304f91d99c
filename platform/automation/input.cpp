// Acting on the screen: every action posts the messages that the input of a person would
// cause to the target window's task, then (outside an input step of a modal loop) lets that
// task dispatch them. Actions on a control that does not exist, or on a hidden control that
// no mouse can reach, do nothing; so does a list index outside the list.
#include "automation_internal.h"

#include "../user/window_internal.h"
#include <win16/host.h>

namespace win16::automation {

namespace detail {

void PostClick(HWND hwnd, int x, int y) {
    LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    PostMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage(hwnd, WM_LBUTTONUP, 0, at);
}

void Finish(HTASK task) {
    if (!internal::InInputStep() && task)
        PumpMessages(task);
}

} // namespace detail

namespace {

using detail::ChildById;
using detail::Finish;
using detail::PostClick;
using detail::ReportedClassName;

// A control a person can reach with the mouse.
HWND Reachable(HWND window, int id) {
    HWND c = ChildById(window, id);
    return c && IsWindowVisible(c) ? c : HWND{};
}

POINT Centre(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return POINT{static_cast<int16_t>((rc.left + rc.right) / 2),
                 static_cast<int16_t>((rc.top + rc.bottom) / 2)};
}

// The centre of a list row, scrolled into view first; false for an index outside the list.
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

bool ComboSelect(HWND combo, int index) {
    LRESULT count = SendMessage(combo, CB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count)
        return false;
    PostMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (HWND parent = GetParent(combo))
        PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(combo)),
                    MAKELPARAM(combo, CBN_SELCHANGE));
    return true;
}

void PostKey(HWND window, WORD key) {
    HWND focus = GetFocus();
    HWND target = focus && (focus == window || IsChild(window, focus)) ? focus : window;
    PostMessage(target, WM_KEYDOWN, key, 0x00000001);
    PostMessage(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

} // namespace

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

void Click(HWND window, int id) {
    HWND c = Reachable(window, id);
    if (!c)
        return;
    POINT pt = Centre(c);
    PostClick(c, pt.x, pt.y);
    Finish(GetWindowTask(c));
}

void Select(HWND window, int id, int index) {
    HWND c = Reachable(window, id);
    if (!c)
        return;
    std::string cls = ReportedClassName(c);
    POINT pt;
    if (cls == "ListBox" && ListRowPoint(c, index, pt))
        PostClick(c, pt.x, pt.y);
    else if (cls == "ComboBox")
        ComboSelect(c, index);
    Finish(GetWindowTask(c));
}

void DoubleClick(HWND window, int id, int index) {
    HWND c = Reachable(window, id);
    if (!c)
        return;
    std::string cls = ReportedClassName(c);
    POINT pt;
    if (cls == "ListBox" && ListRowPoint(c, index, pt)) {
        // A double click is down, up, double-click down, up.
        PostClick(c, pt.x, pt.y);
        LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        PostMessage(c, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessage(c, WM_LBUTTONUP, 0, at);
    } else if (cls == "ComboBox" && ComboSelect(c, index) &&
               (GetWindowLong(c, GWL_STYLE) & 0x03) == CBS_SIMPLE) {
        if (HWND parent = GetParent(c))
            PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(c)),
                        MAKELPARAM(c, CBN_DBLCLK));
    }
    Finish(GetWindowTask(c));
}

void PressKey(HWND window, WORD virtualKey) {
    if (!IsWindow(window))
        return;
    PostKey(window, virtualKey);
    Finish(GetWindowTask(window));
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

void ClickAt(HWND window, int x, int y) {
    if (!IsWindow(window))
        return;
    // The click goes to the deepest visible, enabled window under the point.
    POINT pt{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(window, &pt);
    HWND target = window;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (HWND c = GetWindow(target, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT rc;
            GetWindowRect(c, &rc);
            if (IsWindowVisible(c) && IsWindowEnabled(c) && PtInRect(&rc, pt)) {
                target = c;
                deeper = true;
                break;
            }
        }
    }
    ScreenToClient(target, &pt);
    PostClick(target, pt.x, pt.y);
    Finish(GetWindowTask(target));
}

} // namespace win16::automation
