// What DefWindowProc does with the keys of menus and system commands, as on Windows 3.1:
// Alt+F4 closes the window (SC_CLOSE), Alt or F10 alone goes to the bar (SC_KEYMENU with no
// letter), Alt+Space opens the system menu and Alt with a letter the bar item whose letter
// it is (SC_KEYMENU with the character). A child window's keys act on its top-level window.
// WM_SYSCOMMAND does the system menu's commands.
#include "menu_internal.h"
#include "user_internal.h"

namespace win16::internal {

bool MenuDefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    result = 0;
    HWND top = TopLevelAncestor(hwnd);
    switch (msg) {
    case WM_SYSCOMMAND:
        SystemCommand(hwnd, wParam, lParam);
        return true;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & (1L << 29)))
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case WM_SYSKEYUP:
        if ((wParam == VK_MENU || wParam == VK_F10) && IsWindowEnabled(top))
            SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
    case WM_SYSCHAR:
        if (IsWindowEnabled(top))
            SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return true;
    default:
        return false;
    }
}

} // namespace win16::internal
