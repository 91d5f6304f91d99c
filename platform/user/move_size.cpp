// Moving and sizing a window from its system menu (SC_MOVE, SC_SIZE), as Windows 3.1 lets a
// person do it with the keys and the mouse: the arrow keys move the window (or, for Size,
// the first arrow of a direction takes hold of that border and the next ones move it), 8
// pixels a press; the mouse moves it (or the borders held, the bottom-right corner when none
// is) as far as the pointer goes; Enter or a press of the button ends, Esc puts the window
// back where it was. The window itself moves as the keys go (the stand-in draws no outline).
#include "menu_internal.h"
#include "user_internal.h"

namespace win16::internal {
namespace {

constexpr int kKeyStep = 8;

// The sizing code for the borders held: horizontal -1 left, 1 right; vertical -1 top, 1 bottom.
LRESULT HitOf(int horizontal, int vertical) {
    static const LRESULT codes[3][3] = {{HTTOPLEFT, HTTOP, HTTOPRIGHT},
                                        {HTLEFT, HTNOWHERE, HTRIGHT},
                                        {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
    return codes[vertical + 1][horizontal + 1];
}

void Place(HWND hwnd, const RECT &screenRect) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    POINT at{screenRect.left, screenRect.top};
    if (w->parent)
        ScreenToClient(w->parent, &at);
    SetWindowPos(hwnd, HWND{}, at.x, at.y, screenRect.right - screenRect.left, screenRect.bottom - screenRect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void MoveOrSizeByKeys(HWND hwnd, bool size) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    HTASK task = w->task;
    const RECT start = WindowScreenRect(hwnd);
    RECT base = start; // where the moves count from
    int dx = 0, dy = 0;
    int horizontal = 0, vertical = 0; // the borders held (Size)
    bool havePointer = false;
    POINT pointerFrom{};
    bool cancel = false, done = false;
    HWND previousCapture = SetCapture(hwnd);
    auto apply = [&] {
        LRESULT hit = size ? HitOf(horizontal, vertical) : HTCAPTION;
        if (hit == HTNOWHERE)
            return;
        Place(hwnd, SizedRect(base, hit, dx, dy, MinimumTrackSize(hwnd)));
    };
    std::string name = std::string(size ? "sizing" : "moving") + " the window \"" + w->text + "\"";
    while (!done && IsWindow(hwnd)) {
        MSG msg{};
        WaitResult r = WaitForMessage(task, &msg, HWND{}, 0, 0, [&] { return !IsWindow(hwnd); }, name);
        if (r == WaitResult::Quit) {
            PostQuitMessage(msg.wParam);
            break;
        }
        if (r != WaitResult::Message)
            break;
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            int kx = msg.wParam == VK_LEFT ? -1 : msg.wParam == VK_RIGHT ? 1 : 0;
            int ky = msg.wParam == VK_UP ? -1 : msg.wParam == VK_DOWN ? 1 : 0;
            if (msg.wParam == VK_RETURN) {
                done = true;
            } else if (msg.wParam == VK_ESCAPE) {
                done = cancel = true;
            } else if (kx || ky) {
                if (size && kx && !horizontal) {
                    horizontal = kx; // takes hold of that border
                } else if (size && ky && !vertical) {
                    vertical = ky;
                } else {
                    dx += kx * kKeyStep;
                    dy += ky * kKeyStep;
                    apply();
                }
            }
            break;
        }
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: {
            POINT pt{static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(HIWORD(msg.lParam))};
            if (msg.message == WM_MOUSEMOVE)
                ClientToScreen(msg.hwnd, &pt);
            if (!havePointer) {
                havePointer = true;
                pointerFrom = pt;
                base = WindowScreenRect(hwnd);
                dx = dy = 0;
                if (size && !horizontal && !vertical)
                    horizontal = vertical = 1;
                break;
            }
            dx = pt.x - pointerFrom.x;
            dy = pt.y - pointerFrom.y;
            apply();
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            done = true;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDBLCLK:
            break;
        default:
            DispatchMessage(&msg);
            break;
        }
    }
    if (IsWindow(previousCapture))
        SetCapture(previousCapture);
    else
        ReleaseCapture();
    if (cancel && IsWindow(hwnd))
        Place(hwnd, start);
}

} // namespace win16::internal
