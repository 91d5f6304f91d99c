// The caption of Windows 95 (caption95.h): its parts and the press on its close box.
#include "caption95.h"

#include "user_internal.h"

#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

namespace win16::internal {
namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 14;
constexpr int kIconSize = 16;

// One press is tracked at a time, shared by all windows; an empty hwnd means none is under way.
struct Press {
    HWND hwnd{};
    LRESULT hit = HTNOWHERE;
    bool over = false;
};

Press &Current() {
    static Press press;
    return press;
}

ResetHook resetPress{[] { Current() = Press{}; }};

// A press left behind by a destroyed window would make StartCaptionButtonPress refuse every later
// one, since it starts nothing while hwnd is set.
struct DestroyedHook {
    DestroyedHook() {
        AddWindowDestroyedHook([](HWND hwnd) {
            if (Current().hwnd == hwnd)
                Current() = Press{};
        });
    }
} destroyedHook;

RECT Make(int l, int t, int r, int b) { return RECT{int16_t(l), int16_t(t), int16_t(r), int16_t(b)}; }

bool Inside(const RECT &r, POINT p) { return PtInRect(&r, p) != FALSE; }

// A hit code without a button gives an empty rectangle, which contains no point.
RECT PartRect(const Caption95 &c, LRESULT hit) {
    switch (hit) {
    case HTCLOSE: return c.close;
    case HTZOOM: return c.maximize;
    case HTREDUCE: return c.minimize;
    default: return RECT{};
    }
}

} // namespace

Caption95 LayOutCaption95(HWND hwnd) {
    Caption95 c;
    Window *w = FindWindowRecord(hwnd);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a window with just a
    // border has no caption.
    if (!w || (w->style & WS_CAPTION) != WS_CAPTION)
        return c;
    RECT in = BorderInsets(w->style, w->exStyle);
    RECT outer = WindowScreenRect(hwnd);
    int f = in.left, width = outer.right - outer.left;
    c.bar = Make(f, f, width - f, f + GetSystemMetrics(SM_CYCAPTION) - 1);
    bool sysMenu = (w->style & WS_SYSMENU) != 0;
    if (sysMenu && !(w->exStyle & WS_EX_DLGMODALFRAME))
        c.icon = Make(c.bar.left + 2, c.bar.top + 1, c.bar.left + 2 + kIconSize, c.bar.top + 1 + kIconSize);
    // Buttons are placed from the right edge inwards. With bar.right at 200, close spans 182-198,
    // maximize 164-180 after a gap of 2, and minimize 148-164 touching it; without a maximize box,
    // minimize moves to 164-180.
    int top = c.bar.top + 2, right = c.bar.right - 2;
    if (sysMenu) {
        c.close = Make(right - kButtonWidth, top, right, top + kButtonHeight);
        right = c.close.left - 2;
    }
    if (!w->parent && (w->style & WS_MAXIMIZEBOX)) {
        c.maximize = Make(right - kButtonWidth, top, right, top + kButtonHeight);
        right = c.maximize.left;
    }
    if (!w->parent && (w->style & WS_MINIMIZEBOX))
        c.minimize = Make(right - kButtonWidth, top, right, top + kButtonHeight);
    return c;
}

// Takes p in window coordinates. Any point off the parts answers HTCAPTION, even one outside the
// bar, so the caller must already know that p is in the caption.
LRESULT CaptionHitTest95(HWND hwnd, POINT p) {
    Caption95 c = LayOutCaption95(hwnd);
    if (Inside(c.icon, p))
        return HTSYSMENU;
    if (Inside(c.close, p))
        return HTCLOSE;
    if (Inside(c.maximize, p))
        return HTZOOM;
    if (Inside(c.minimize, p))
        return HTREDUCE;
    return HTCAPTION;
}

void StartCaptionButtonPress(HWND hwnd, LRESULT hit) {
    if (hit != HTCLOSE || Current().hwnd)
        return;
    Current() = Press{hwnd, hit, true};
    SetCapture(hwnd);
    RedrawFrame(hwnd);
}

bool CaptionButtonTakes(const MSG &msg) {
    Press &p = Current();
    // The capture brings client points; a release (or move) posted before the capture was set,
    // as a quick click's is, comes as its non-client form with a screen point.
    bool nonClient = msg.message == WM_NCMOUSEMOVE || msg.message == WM_NCLBUTTONUP;
    if (!p.hwnd || msg.hwnd != p.hwnd ||
        (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP && !nonClient))
        return false;
    // The parts are in window coordinates.
    POINT at{int16_t(LOWORD(msg.lParam)), int16_t(HIWORD(msg.lParam))};
    if (!nonClient)
        ClientToScreen(p.hwnd, &at);
    RECT window = WindowScreenRect(p.hwnd);
    POINT inWindow{int16_t(at.x - window.left), int16_t(at.y - window.top)};
    bool over = Inside(PartRect(LayOutCaption95(p.hwnd), p.hit), inWindow);
    // Copied because p refers to the shared state, which is emptied before the last uses of the
    // handle.
    HWND hwnd = p.hwnd;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // Redraws only when the pointer crosses the button's edge, not on each move.
        if (over != p.over) {
            p.over = over;
            RedrawFrame(hwnd);
        }
        return true;
    }
    // The press ends before the command is sent, as closing may destroy the window. A release off
    // the button sends nothing.
    Current() = Press{};
    if (GetCapture() == hwnd)
        ReleaseCapture();
    RedrawFrame(hwnd);
    if (over)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(at.x, at.y));
    return true;
}

LRESULT PushedCaptionButton(HWND hwnd) {
    const Press &p = Current();
    return p.hwnd == hwnd && p.over ? p.hit : HTNOWHERE;
}

} // namespace win16::internal
