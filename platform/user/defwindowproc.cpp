// What a window does with the messages its procedure leaves to the system.
#include "scroll_bars.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"

#include <win16/gdi.h>

#include <algorithm>
#include <cstring>

using namespace win16::internal;

namespace {

// Where a screen point lies in a window: its client area, a scroll bar, the caption, else
// the border; HTNOWHERE outside the window.
LRESULT HitTest(HWND hwnd, POINT screen) {
    RECT window = WindowScreenRect(hwnd);
    if (!PtInRect(&window, screen))
        return HTNOWHERE;
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    RECT c;
    GetClientRect(hwnd, &c);
    if (PtInRect(&c, client))
        return HTCLIENT;
    if (LRESULT bar = ScrollBarHitTest(hwnd, screen); bar != HTNOWHERE)
        return bar;
    POINT inWindow{int16_t(screen.x - window.left), int16_t(screen.y - window.top)};
    Window *w = FindWindowRecord(hwnd);
    RECT in = BorderInsets(w->style, w->exStyle);
    if ((w->style & WS_CAPTION) == WS_CAPTION && inWindow.y >= in.top - GetSystemMetrics(SM_CYCAPTION) &&
        inWindow.y < in.top && inWindow.x >= in.left && inWindow.x < window.right - window.left - in.right)
        return HTCAPTION;
    return HTBORDER;
}

} // namespace

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    switch (Msg) {
    case WM_NCCREATE:
        return TRUE; // the text is stored by CreateWindow already
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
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
        return HitTest(hWnd, POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))});
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            StartScrollTrack(hWnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                             POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))});
        return 0;
    default:
        return 0;
    }
}
