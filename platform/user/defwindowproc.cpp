// What a window does with the messages its procedure leaves to the system.
#include "caption95.h"
#include "menu_internal.h"
#include "scroll_bars.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"

#include <win16/gdi.h>

#include <algorithm>
#include <cstring>

using namespace win16::internal;

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    if (LRESULT handled = 0; MenuDefaultProc(hWnd, Msg, wParam, lParam, handled))
        return handled;
    switch (Msg) {
    case WM_NCCREATE:
        return TRUE; // the text is stored by CreateWindow already
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYOPEN:
        return TRUE;
    case WM_SETTEXT: {
        const char *text = reinterpret_cast<const char *>(lParam);
        w->text = text ? text : "";
        InvalidateRect(hWnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_GETTEXT: {
        char *buffer = reinterpret_cast<char *>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        w->font = static_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return w->font;
    case WM_ERASEBKGND:
        return EraseBackground(hWnd, static_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != 0 && !(w->style & WS_MINIMIZE))
            SetFocus(hWnd);
        return 0;
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    case WM_NCHITTEST:
        return NonClientHitTest(hWnd, POINT{static_cast<int16_t>(LOWORD(lParam)),
                                            static_cast<int16_t>(HIWORD(lParam))});
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        // The caption moves the window, a sizing border sizes it, the boxes minimize, maximize
        // and restore it (window_sizing.cpp); the bar and the system-menu box open their menus
        // (a double click on the box closes the window, as on Windows 3.1). A scroll bar tracks
        // the button until it is released.
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            StartScrollTrack(hWnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, at);
        else if (FramePress(hWnd, Msg, wParam, at))
            ; // moved, sized, minimized, maximized or restored
        else if (Msg == WM_NCLBUTTONDOWN && (wParam == HTMENU || wParam == HTSYSMENU))
            SendMessage(hWnd, WM_SYSCOMMAND, SC_MOUSEMENU + wParam, lParam);
        else if (Msg == WM_NCLBUTTONDBLCLK && wParam == HTSYSMENU)
            SendMessage(hWnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        else if (wParam == HTCLOSE) // Windows 95's close box
            StartCaptionButtonPress(hWnd, HTCLOSE);
        return 0;
    }
    default:
        return 0;
    }
}
