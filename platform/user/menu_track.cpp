// Tracking a menu: the modal loop that runs while a person works a window's bar, its system
// menu or a popup of TrackPopupMenu with the mouse and the keys, as Windows 3.1 does it.
//
// The loop takes its task's messages (and, when none wait, the input source's next step,
// as every modal loop here does). It captures the mouse; mouse messages (of the capture or,
// when they were posted before it, of the window under the pointer) are read at their screen
// point. A popup is a top-level window of the class "#32768", above every other window,
// owned by the menu's window; it is made when the popup opens and destroyed when it closes,
// so what it covered paints again.
//
// The keys: Left and Right go along the bar (the system-menu box before its first item) and
// take an open popup along; Down, Up and Enter open the bar item's popup; in a popup Up and
// Down move through the items (past separators), Right opens a submenu, Left closes it,
// Enter chooses, Esc closes the innermost popup (back to the bar), Alt or F10 leave the menu;
// a letter chooses the item whose underlined letter it is (else WM_MENUCHAR asks the window).
// The mouse: a press on a bar item or the system-menu box drops its popup (a press on the
// open one closes it; a quick second press on the system-menu box closes the window), moves
// follow the items, a release on an item chooses it, a press or (once the pointer has been on
// an item) a release outside the menus leaves them. A greyed item can be selected but not
// chosen. The choice is posted to the window afterwards: WM_COMMAND with the item's id, or
// WM_SYSCOMMAND for the system menu.
#include "menu_internal.h"
#include "menu_metrics.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"

#include <win16/gdi.h>

#include <algorithm>
#include <cctype>

namespace win16::internal {
namespace {

constexpr char kPopupClass[] = "#32768";
constexpr int kBox = -2; // the system-menu box as the selection of the bar

struct Level {
    HMENU menu{};
    HWND window{};
    int selected = -1;
};

struct Tracker {
    HWND owner{};     // hears WM_INITMENU, WM_MENUSELECT ..., gets the choice
    HWND barWindow{}; // the window whose bar and system-menu box take part; 0 for a popup alone
    HMENU bar{};
    HMENU sys{};
    int barSel = -1;  // the bar's selection: -1 none, kBox, or an item
    std::vector<Level> levels;
    bool ended = false;
    bool armed = false; // the pointer has pressed inside the loop or been on an item
    bool chosen = false;
    bool chosenSystem = false;
    WORD command = 0;
};

Tracker *&Current() {
    static Tracker *tracker = nullptr;
    return tracker;
}

int16_t S(int v) { return static_cast<int16_t>(v); }

Level *LevelOf(HWND popup) {
    if (Tracker *t = Current())
        for (Level &l : t->levels)
            if (l.window == popup)
                return &l;
    return nullptr;
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Level *l = LevelOf(hwnd);
        Menu *m = l ? FindMenu(l->menu) : nullptr;
        RECT client;
        GetClientRect(hwnd, &client);
        if (m)
            DrawPopupLook(dc, *m, client, l->selected);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the face paints everything
    case WM_MOUSEACTIVATE:
        return 3; // MA_NOACTIVATE
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

void RegisterPopupClass() {
    WNDCLASS existing;
    if (GetClassInfo(HINSTANCE{}, kPopupClass, &existing))
        return;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = PopupProc;
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
}

bool IsSystemTree(const Tracker &t) { return t.sys && !t.levels.empty() && t.levels[0].menu == t.sys; }

bool Selectable(const MenuItem &item) { return !(item.flags & MF_SEPARATOR); }
bool Enabled(const MenuItem &item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

void Select(Tracker &t, size_t k, int index, bool mouse) {
    Level &l = t.levels[k];
    if (l.selected == index)
        return;
    l.selected = index;
    InvalidateRect(l.window, nullptr, FALSE);
    Menu *m = FindMenu(l.menu);
    if (!m || index < 0 || size_t(index) >= m->items.size())
        return;
    const MenuItem &item = m->items[size_t(index)];
    UINT flags = item.flags | MF_HILITE | (IsSystemTree(t) ? MF_SYSMENU : 0) | (mouse ? MF_MOUSESELECT : 0);
    WPARAM which = (item.flags & MF_POPUP) ? WPARAM(item.popup) : WPARAM(item.id);
    SendMessage(t.owner, WM_MENUSELECT, which, MAKELPARAM(flags, l.menu));
}

int FirstSelectable(const Menu &m) {
    for (size_t i = 0; i < m.items.size(); ++i)
        if (Selectable(m.items[i]))
            return static_cast<int>(i);
    return -1;
}

void CloseFrom(Tracker &t, size_t k) {
    while (t.levels.size() > k) {
        HWND window = t.levels.back().window;
        t.levels.pop_back();
        if (IsWindow(window))
            DestroyWindow(window);
    }
}

// Opens a popup with its top-left corner at a screen point (or, where the screen ends, to
// the left of leftLimit and above topLimit).
void Open(Tracker &t, HMENU popup, int indexInParent, POINT at, int leftLimit, int topLimit, bool selectFirst) {
    bool system = popup == t.sys;
    SendMessage(t.owner, WM_INITMENUPOPUP, WPARAM(popup), MAKELPARAM(indexInParent, system ? TRUE : FALSE));
    Menu *m = FindMenu(popup);
    if (!m || m->items.empty() || t.ended)
        return;
    SIZE size = LayOutPopup(*m);
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int x = at.x, y = at.y;
    if (x + size.cx > screenW)
        x = std::max(0, std::min(leftLimit, screenW) - size.cx);
    if (y + size.cy > screenH)
        y = std::max(0, topLimit - size.cy);
    RegisterPopupClass();
    HWND owner = TopLevelAncestor(t.owner);
    HWND window = CreateWindowEx(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, x, y, size.cx, size.cy, owner,
                                 HMENU{}, HINSTANCE{}, nullptr);
    if (!window)
        return;
    t.levels.push_back(Level{popup, window, -1});
    ShowWindow(window, SW_SHOWNA);
    if (selectFirst)
        Select(t, t.levels.size() - 1, FirstSelectable(*m), false);
}

void OpenSubmenu(Tracker &t, size_t k, int index, bool selectFirst) {
    Menu *m = FindMenu(t.levels[k].menu);
    if (!m || index < 0 || size_t(index) >= m->items.size())
        return;
    const MenuItem &item = m->items[size_t(index)];
    if (!(item.flags & MF_POPUP) || !Enabled(item))
        return;
    CloseFrom(t, k + 1);
    RECT parent = WindowScreenRect(t.levels[k].window);
    POINT at{S(parent.right - 1), S(parent.top + item.rect.top - kPopupBorder)};
    Open(t, item.popup, index, at, parent.left + 1, at.y + GetSystemMetrics(SM_CYMENU), selectFirst);
}

// The bar: its item (or the system-menu box) selected, and with drop its popup open.
void SelectBar(Tracker &t, int slot, bool drop, bool keyboard) {
    CloseFrom(t, 0);
    Menu *bar = FindMenu(t.bar);
    if (bar && t.barSel >= 0 && size_t(t.barSel) < bar->items.size())
        bar->items[size_t(t.barSel)].flags &= ~MF_HILITE;
    t.barSel = slot;
    HMENU popup{};
    int index = 0;
    RECT anchor{};
    if (slot == kBox) {
        popup = t.sys;
        anchor = SystemBoxOnScreen(t.barWindow);
        SendMessage(t.owner, WM_MENUSELECT, WPARAM(t.sys), MAKELPARAM(MF_POPUP | MF_SYSMENU | MF_HILITE, t.sys));
    } else if (bar && slot >= 0 && size_t(slot) < bar->items.size()) {
        MenuItem &item = bar->items[size_t(slot)];
        item.flags |= MF_HILITE;
        if (item.flags & MF_POPUP)
            popup = item.popup;
        index = slot;
        anchor = MenuBarItemOnScreen(t.barWindow, slot);
        UINT flags = item.flags | (keyboard ? 0 : MF_MOUSESELECT);
        WPARAM which = (item.flags & MF_POPUP) ? WPARAM(item.popup) : WPARAM(item.id);
        SendMessage(t.owner, WM_MENUSELECT, which, MAKELPARAM(flags, t.bar));
    }
    RedrawFrame(t.barWindow);
    if (drop && popup && !t.ended)
        Open(t, popup, index, POINT{anchor.left, anchor.bottom}, anchor.right, anchor.top, keyboard);
}

// The bar's places in order: the system-menu box first, then the items.
std::vector<int> BarSlots(const Tracker &t) {
    std::vector<int> slots;
    if (t.sys)
        slots.push_back(kBox);
    if (Menu *bar = FindMenu(t.bar))
        for (size_t i = 0; i < bar->items.size(); ++i)
            slots.push_back(static_cast<int>(i));
    return slots;
}

void MoveAlongBar(Tracker &t, int step) {
    std::vector<int> slots = BarSlots(t);
    if (slots.empty())
        return;
    auto at = std::find(slots.begin(), slots.end(), t.barSel);
    long i = at == slots.end() ? 0 : (at - slots.begin());
    long n = static_cast<long>(slots.size());
    i = ((i + step) % n + n) % n;
    SelectBar(t, slots[size_t(i)], !t.levels.empty(), true);
}

void End(Tracker &t) {
    if (t.ended)
        return;
    t.ended = true;
    CloseFrom(t, 0);
    if (Menu *bar = FindMenu(t.bar); bar && t.barSel >= 0 && size_t(t.barSel) < bar->items.size())
        bar->items[size_t(t.barSel)].flags &= ~MF_HILITE;
    bool hadBar = t.barSel != -1;
    t.barSel = -1;
    if (hadBar)
        RedrawFrame(t.barWindow);
    ReleaseCapture();
    SendMessage(t.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
}

void Choose(Tracker &t, WORD command, bool system) {
    t.chosen = true;
    t.command = command;
    t.chosenSystem = system;
    End(t);
}

// An item of the innermost popup (or of the bar) chosen by Enter, a letter or a release.
void Execute(Tracker &t, size_t k, int index) {
    Menu *m = FindMenu(t.levels[k].menu);
    if (!m || index < 0 || size_t(index) >= m->items.size())
        return;
    const MenuItem &item = m->items[size_t(index)];
    if (!Selectable(item) || !Enabled(item))
        return; // a greyed item does nothing
    if (item.flags & MF_POPUP) {
        OpenSubmenu(t, k, index, true);
        return;
    }
    Choose(t, item.id, IsSystemTree(t));
}

void ExecuteBarItem(Tracker &t, int index, bool keyboard) {
    Menu *bar = FindMenu(t.bar);
    if (!bar || index < 0 || size_t(index) >= bar->items.size())
        return;
    const MenuItem &item = bar->items[size_t(index)];
    if (item.flags & MF_POPUP) {
        SelectBar(t, index, true, keyboard);
    } else if (Enabled(item) && Selectable(item)) {
        SelectBar(t, index, false, keyboard);
        Choose(t, item.id, false);
    }
}

void MoveSelection(Tracker &t, int step) {
    size_t k = t.levels.size() - 1;
    Menu *m = FindMenu(t.levels[k].menu);
    if (!m || m->items.empty())
        return;
    long n = static_cast<long>(m->items.size());
    long i = t.levels[k].selected;
    for (long tries = 0; tries < n; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
        if (Selectable(m->items[size_t(i)])) {
            Select(t, k, static_cast<int>(i), false);
            return;
        }
    }
}

void Letter(Tracker &t, WPARAM ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    char lower = static_cast<char>(std::tolower(c));
    bool inPopup = !t.levels.empty();
    HMENU menu = inPopup ? t.levels.back().menu : t.bar;
    Menu *m = FindMenu(menu);
    if (m && lower) {
        int from = inPopup ? t.levels.back().selected : t.barSel;
        long n = static_cast<long>(m->items.size());
        for (long step = 1; step <= n; ++step) {
            long i = ((from < 0 ? -1 : from) + step) % n;
            const MenuItem &item = m->items[size_t(i)];
            if (!Selectable(item) || MnemonicOf(item.text) != lower)
                continue;
            if (inPopup) {
                Select(t, t.levels.size() - 1, static_cast<int>(i), false);
                Execute(t, t.levels.size() - 1, static_cast<int>(i));
            } else {
                ExecuteBarItem(t, static_cast<int>(i), true);
            }
            return;
        }
    }
    UINT kind = IsSystemTree(t) || (!inPopup && t.barSel == kBox) ? MF_SYSMENU : MF_POPUP;
    LRESULT answer = SendMessage(t.owner, WM_MENUCHAR, WPARAM(c), MAKELPARAM(kind, menu));
    if (HIWORD(answer) == MNC_CLOSE) {
        End(t);
    } else if (HIWORD(answer) == MNC_EXECUTE && m) {
        if (inPopup)
            Execute(t, t.levels.size() - 1, LOWORD(answer));
        else
            ExecuteBarItem(t, LOWORD(answer), true);
    } else {
        MessageBeep(0);
    }
}

void Key(Tracker &t, MSG &msg) {
    bool inPopup = !t.levels.empty();
    switch (msg.wParam) {
    case VK_MENU:
    case VK_F10:
    case VK_SHIFT:
    case VK_CONTROL:
        return; // Alt and F10 leave the menu when they come up
    case VK_ESCAPE:
        if (t.levels.size() > 1)
            CloseFrom(t, t.levels.size() - 1);
        else if (inPopup && t.barWindow)
            CloseFrom(t, 0); // back to the bar, its item still selected
        else
            End(t);
        return;
    case VK_UP:
    case VK_DOWN:
        if (inPopup)
            MoveSelection(t, msg.wParam == VK_DOWN ? 1 : -1);
        else if (t.barSel == kBox || t.barSel >= 0)
            SelectBar(t, t.barSel, true, true);
        return;
    case VK_LEFT:
        if (t.levels.size() > 1)
            CloseFrom(t, t.levels.size() - 1);
        else if (t.barWindow)
            MoveAlongBar(t, -1);
        return;
    case VK_RIGHT:
        if (inPopup) {
            Level &l = t.levels.back();
            Menu *m = FindMenu(l.menu);
            if (m && l.selected >= 0 && (m->items[size_t(l.selected)].flags & MF_POPUP)) {
                OpenSubmenu(t, t.levels.size() - 1, l.selected, true);
                return;
            }
        }
        if (t.barWindow)
            MoveAlongBar(t, 1);
        return;
    case VK_RETURN:
        if (inPopup)
            Execute(t, t.levels.size() - 1, t.levels.back().selected);
        else if (t.barSel == kBox)
            SelectBar(t, kBox, true, true);
        else if (t.barSel >= 0)
            ExecuteBarItem(t, t.barSel, true);
        return;
    default:
        TranslateMessage(&msg); // a letter comes as a character
        return;
    }
}

// What the pointer is on: an item of an open popup (level, item), a place of the bar, or
// nothing (level -1, slot -1).
struct Place {
    int level = -1;
    int item = -1;
    int slot = -1;
};

Place At(const Tracker &t, POINT screen) {
    Place p;
    for (size_t k = t.levels.size(); k-- > 0;) {
        RECT r = WindowScreenRect(t.levels[k].window);
        if (!PtInRect(&r, screen))
            continue;
        Menu *m = FindMenu(t.levels[k].menu);
        POINT local{S(screen.x - r.left), S(screen.y - r.top)};
        p.level = static_cast<int>(k);
        p.item = m ? PopupItemAt(*m, local) : -1;
        return p;
    }
    if (!t.barWindow)
        return p;
    RECT box = SystemBoxOnScreen(t.barWindow);
    if (t.sys && PtInRect(&box, screen))
        p.slot = kBox;
    else
        p.slot = MenuBarItemAt(t.barWindow, screen);
    return p;
}

void Mouse(Tracker &t, const MSG &msg) {
    POINT pt{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
    bool client = msg.message >= WM_MOUSEMOVE && msg.message <= WM_LBUTTONDBLCLK;
    if (client)
        ClientToScreen(msg.hwnd, &pt);
    Place p = At(t, pt);
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        t.armed = true;
        bool twice = msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDBLCLK || LastPressWasQuick();
        if (p.level >= 0) {
            CloseFrom(t, size_t(p.level) + 1);
            Select(t, size_t(p.level), p.item, true);
            if (p.item >= 0)
                OpenSubmenu(t, size_t(p.level), p.item, false);
        } else if (p.slot == kBox && t.barSel == kBox && twice) {
            Choose(t, SC_CLOSE, true);
        } else if (p.slot != -1 && p.slot == t.barSel && !t.levels.empty()) {
            End(t); // a press on the open menu's title closes it
        } else if (p.slot != -1) {
            SelectBar(t, p.slot, true, false);
        } else {
            End(t);
        }
        return;
    }
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (p.level >= 0) {
            size_t k = size_t(p.level);
            if (p.item >= 0)
                t.armed = true;
            if (t.levels[k].selected != p.item) {
                CloseFrom(t, k + 1);
                Select(t, k, p.item, true);
                if (p.item >= 0)
                    OpenSubmenu(t, k, p.item, false);
            }
        } else if (p.slot != -1 && p.slot != t.barSel && (!t.levels.empty() || MouseButtonHeld())) {
            SelectBar(t, p.slot, true, false);
        } else if (p.slot == -1 && !t.levels.empty() && t.levels.back().selected >= 0) {
            Select(t, t.levels.size() - 1, -1, true);
        }
        return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (p.level >= 0) {
            Menu *m = FindMenu(t.levels[size_t(p.level)].menu);
            if (m && p.item >= 0 && !(m->items[size_t(p.item)].flags & MF_POPUP))
                Execute(t, size_t(p.level), p.item);
        } else if (p.slot >= 0 && p.slot == t.barSel) {
            // A bar item without a popup is chosen by the release on it.
            Menu *bar = FindMenu(t.bar);
            if (bar && size_t(p.slot) < bar->items.size() && !(bar->items[size_t(p.slot)].flags & MF_POPUP))
                ExecuteBarItem(t, p.slot, false);
        } else if (p.slot == -1 && t.armed) {
            End(t);
        }
        return;
    default:
        return;
    }
}

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEMOVE && m <= WM_RBUTTONUP) || (m >= WM_NCMOUSEMOVE && m <= WM_NCLBUTTONDBLCLK);
}

std::string LoopName(const Tracker &t) {
    Window *w = FindWindowRecord(t.owner);
    return "the menu of the window \"" + (w ? w->text : std::string()) + "\"";
}

// Runs the loop until the menu ends, then hands over the choice. Whatever ends the loop
// (also win16::NoInput), the popups go and the mouse is free again.
void Run(Tracker &t) {
    struct Guard {
        Tracker &t;
        ~Guard() {
            CloseFrom(t, 0);
            if (!t.ended) {
                t.ended = true;
                if (Menu *bar = FindMenu(t.bar); bar && t.barSel >= 0 && size_t(t.barSel) < bar->items.size())
                    bar->items[size_t(t.barSel)].flags &= ~MF_HILITE;
                t.barSel = -1;
                if (IsWindow(t.barWindow))
                    RedrawFrame(t.barWindow);
                ReleaseCapture();
            }
            Current() = nullptr;
        }
    } guard{t};
    HTASK task = GetWindowTask(t.owner);
    std::string name = LoopName(t);
    while (!t.ended) {
        MSG msg{};
        WaitResult r = WaitForMessage(task, &msg, HWND{}, 0, 0, [&] { return t.ended || !IsWindow(t.owner); }, name);
        if (r == WaitResult::Quit) {
            PostQuitMessage(msg.wParam); // for the loop outside
            break;
        }
        if (r == WaitResult::Stopped)
            break;
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            Key(t, msg);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            Letter(t, msg.wParam);
            break;
        case WM_KEYUP:
            break;
        case WM_SYSKEYUP:
            if (msg.wParam == VK_MENU || msg.wParam == VK_F10)
                End(t);
            break;
        default:
            if (IsMouseMessage(msg.message))
                Mouse(t, msg);
            else
                DispatchMessage(&msg);
            break;
        }
    }
}

void Deliver(const Tracker &t) {
    if (t.chosen && IsWindow(t.owner))
        PostMessage(t.owner, t.chosenSystem ? WM_SYSCOMMAND : WM_COMMAND, t.command, 0);
}

// Starts tracking the bar and the system-menu box of a top-level window.
bool Begin(Tracker &t, HWND hwnd) {
    if (Current() || !IsWindow(hwnd))
        return false;
    t.owner = hwnd;
    t.barWindow = hwnd;
    t.bar = GetMenu(hwnd);
    t.sys = HasSystemMenu(hwnd) ? SystemMenuFor(hwnd) : HMENU{};
    if (!t.bar && !t.sys)
        return false;
    Current() = &t;
    SetCapture(hwnd);
    SendMessage(hwnd, WM_INITMENU, WPARAM(t.bar ? t.bar : t.sys), 0);
    return true;
}

} // namespace

void TrackMenuFromMouse(HWND hwnd, LRESULT hit, POINT screen) {
    Tracker t;
    if (!Begin(t, hwnd))
        return;
    int slot = hit == HTSYSMENU ? (t.sys ? kBox : -1) : MenuBarItemAt(hwnd, screen);
    if (slot == -1) {
        End(t);
        Current() = nullptr;
        return;
    }
    SelectBar(t, slot, true, false);
    Run(t);
    Deliver(t);
}

void TrackMenuFromKey(HWND hwnd, char key) {
    Tracker t;
    if (!Begin(t, hwnd)) {
        if (key)
            MessageBeep(0);
        return;
    }
    Menu *bar = FindMenu(t.bar);
    if (key == ' ') {
        if (!t.sys) {
            End(t);
            Current() = nullptr;
            MessageBeep(0);
            return;
        }
        SelectBar(t, kBox, true, true);
    } else if (key) {
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
        int found = -1;
        for (size_t i = 0; bar && i < bar->items.size() && found < 0; ++i)
            if (MnemonicOf(bar->items[i].text) == lower)
                found = static_cast<int>(i);
        if (found < 0) {
            End(t);
            Current() = nullptr;
            MessageBeep(0);
            return;
        }
        ExecuteBarItem(t, found, true);
    } else {
        SelectBar(t, bar && !bar->items.empty() ? 0 : kBox, false, true);
    }
    Run(t);
    Deliver(t);
}

std::vector<HWND> OpenPopupWindows() {
    std::vector<HWND> out;
    if (Tracker *t = Current())
        for (auto it = t->levels.rbegin(); it != t->levels.rend(); ++it)
            out.push_back(it->window);
    return out;
}

HMENU PopupWindowMenu(HWND popup) {
    Level *l = LevelOf(popup);
    return l ? l->menu : HMENU{};
}

int PopupWindowSelection(HWND popup) {
    Level *l = LevelOf(popup);
    return l ? l->selected : -1;
}

int TrackedBarSelection(HWND hwnd) {
    Tracker *t = Current();
    return t && t->barWindow == hwnd && !t->ended ? t->barSel : -1;
}

} // namespace win16::internal

using namespace win16::internal;

BOOL TrackPopupMenu(HMENU hMenu, UINT fuFlags, int x, int y, int, HWND hWnd, const RECT *) {
    Menu *m = FindMenu(hMenu);
    if (!m || !IsWindow(hWnd) || Current())
        return FALSE;
    Tracker t;
    t.owner = hWnd;
    Current() = &t;
    SetCapture(hWnd);
    SendMessage(hWnd, WM_INITMENU, WPARAM(hMenu), 0);
    // The popup's size is known once WM_INITMENUPOPUP has let the window change it: it is
    // opened at x first and moved for the alignment then.
    Open(t, hMenu, 0, POINT{S(x), S(y)}, x, y, false);
    if (!t.levels.empty() && (fuFlags & (TPM_CENTERALIGN | TPM_RIGHTALIGN))) {
        RECT r = WindowScreenRect(t.levels[0].window);
        int width = r.right - r.left;
        int left = (fuFlags & TPM_RIGHTALIGN) ? x - width : x - width / 2;
        SetWindowPos(t.levels[0].window, HWND{}, std::max(0, left), r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (t.levels.empty()) {
        End(t);
        Current() = nullptr;
        return FALSE;
    }
    Run(t);
    Deliver(t);
    return TRUE;
}
