// The system menu of a window and the system commands: what the system-menu box opens
// (Restore, Move, Size, Maximize, Close as the window's style has them, greyed as its state
// asks), GetSystemMenu, and WM_SYSCOMMAND's work, moving and sizing by the keys included.
#include "menu_internal.h"
#include "user_internal.h"

#include <win16/gdi.h>

namespace win16::internal {
namespace {

bool DialogFramed(const Window &w) {
    return !(w.style & WS_THICKFRAME) && !(w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

// The standard items for the window's style.
void FillStandard(HMENU menu, const Window &w) {
    bool child = w.parent != HWND{};
    if (!DialogFramed(w) || child)
        AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    if (w.style & WS_THICKFRAME)
        AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    if ((w.style & WS_MINIMIZEBOX) && !child)
        AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    if ((w.style & WS_MAXIMIZEBOX) && !child)
        AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, child ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
}

// Greys what the window's state does not allow now.
void UpdateStates(HMENU menu, const Window &w) {
    bool maximized = (w.style & WS_MAXIMIZE) != 0, minimized = (w.style & WS_MINIMIZE) != 0;
    auto state = [](bool allowed) { return UINT(MF_BYCOMMAND | (allowed ? MF_ENABLED : MF_GRAYED)); };
    EnableMenuItem(menu, SC_RESTORE, state(maximized || minimized));
    EnableMenuItem(menu, SC_MOVE, state(!maximized));
    EnableMenuItem(menu, SC_SIZE, state(!maximized && !minimized && (w.style & WS_THICKFRAME)));
    EnableMenuItem(menu, SC_MINIMIZE, state(!minimized));
    EnableMenuItem(menu, SC_MAXIMIZE, state(!maximized));
}

} // namespace

bool HasSystemMenu(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && (w->style & WS_SYSMENU) && (w->style & WS_CAPTION) == WS_CAPTION;
}

HMENU SystemMenuFor(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return HMENU{};
    if (!FindMenu(w->systemMenu)) {
        HMENU menu = CreatePopupMenu();
        if (Menu *m = FindMenu(menu))
            m->system = true;
        FillStandard(menu, *w);
        w = FindWindowRecord(hwnd);
        if (!w)
            return HMENU{};
        w->systemMenu = menu;
    }
    UpdateStates(w->systemMenu, *w);
    return w->systemMenu;
}

bool SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return false;
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return true;
    case SC_MOVE: // by the keys from the menu, by the mouse from the caption or the border
    case SC_SIZE:
    case SC_MAXIMIZE:
    case SC_MINIMIZE:
    case SC_RESTORE:
        return FrameCommand(hwnd, command, lParam);
    case SC_MOUSEMENU:
        TrackMenuFromMouse(hwnd, static_cast<LRESULT>(command & 0x000F),
                           POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
        return true;
    case SC_KEYMENU:
        TrackMenuFromKey(hwnd, static_cast<char>(LOWORD(lParam)));
        return true;
    default:
        return false;
    }
}

} // namespace win16::internal

using namespace win16::internal;

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || !(w->style & WS_SYSMENU))
        return HMENU{};
    if (bRevert) {
        if (w->systemMenu)
            DestroyMenu(w->systemMenu);
        if ((w = FindWindowRecord(hWnd)))
            w->systemMenu = HMENU{};
        return HMENU{};
    }
    return SystemMenuFor(hWnd);
}
