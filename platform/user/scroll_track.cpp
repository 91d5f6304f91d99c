// A press of the mouse on a window's scroll bar, held until the button comes up.
//
// On the arrows the window hears SB_LINEUP / SB_LINEDOWN (SB_LINELEFT / SB_LINERIGHT) at the
// press, on the page areas SB_PAGEUP / SB_PAGEDOWN; the part is drawn pushed in while the
// pointer stays over it. While the button is held they come again on a timer, as on Windows:
// the first time 400 milliseconds after the press, then every 100 milliseconds, each time the
// pointer is over the part pressed (a page area that the thumb has reached, which now lies on
// the other side of it, is no longer under the pointer). The thumb follows the pointer along
// the track: each move that changes the position it stands for sends SB_THUMBTRACK with that
// position, the release SB_THUMBPOSITION with the last one. Every press ends with
// SB_ENDSCROLL. While the press is held the bar has the capture and takes the mouse messages
// itself (the window procedure sees none of them), as Windows' tracking loop does.
#include "scroll_bars.h"

#include "timers.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

#include <algorithm>

namespace win16::internal {
namespace {

struct Track {
    HWND hwnd{};
    int bar = SB_VERT;
    ScrollPart part = ScrollPart::None;
    bool over = false;     // the pointer is over the pressed part
    int grab = 0;          // thumb: where the pointer holds it, from its start
    int thumbOffset = -1;  // thumb: where it stands in the track
    int lastPosition = 0;  // thumb: the position last sent
    POINT pointer{};       // where the pointer is, in window coordinates
};

constexpr UINT kRepeatTimer = 0xFFF2;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

Track &Current() {
    static Track track;
    return track;
}

ResetHook resetTrack{[] { Current() = Track{}; }};

struct DestroyedHook {
    DestroyedHook() {
        AddWindowDestroyedHook([](HWND hwnd) {
            if (Current().hwnd == hwnd)
                Current() = Track{};
        });
    }
} destroyedHook;

int Along(POINT p, int bar) { return bar == SB_VERT ? p.y : p.x; }

// The start of the track the thumb moves in (window coordinates along the bar).
int TrackStart(const ScrollBarLayout &L) { return (L.vertical ? L.lineUp.bottom : L.lineUp.right) - 1; }

POINT ToWindow(HWND hwnd, POINT screen) {
    RECT r = WindowScreenRect(hwnd);
    return POINT{int16_t(screen.x - r.left), int16_t(screen.y - r.top)};
}

void Send(HWND hwnd, int bar, int code, int position) {
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, WPARAM(code),
                MAKELPARAM(WORD(position), 0));
}

void Redraw(HWND hwnd) {
    if (IsVisibleOnScreen(hwnd))
        RedrawScrollBars(hwnd);
}

int CodeFor(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return -1;
    }
}

void Move(POINT screen) {
    Track &t = Current();
    POINT p = ToWindow(t.hwnd, screen);
    t.pointer = p;
    ScrollBarLayout L = LayOutScrollBar(t.hwnd, t.bar);
    if (t.part == ScrollPart::Thumb) {
        int room = ThumbRoom(t.hwnd, t.bar);
        int offset = std::clamp(Along(p, t.bar) - t.grab - TrackStart(L), 0, std::max(0, room));
        if (offset == t.thumbOffset)
            return;
        t.thumbOffset = offset;
        Redraw(t.hwnd);
        int position = PositionFor(t.hwnd, t.bar, offset);
        if (position != t.lastPosition) {
            t.lastPosition = position;
            Send(t.hwnd, t.bar, SB_THUMBTRACK, position);
        }
        return;
    }
    bool over = ScrollPartAt(L, p) == t.part;
    if (over != t.over) {
        t.over = over;
        Redraw(t.hwnd);
    }
}

// The held arrow or page area scrolls again while the pointer is over it.
void Repeat(HWND hwnd, UINT) {
    Track &t = Current();
    if (t.hwnd != hwnd || t.part == ScrollPart::Thumb || t.part == ScrollPart::None)
        return;
    SetSystemTimer(hwnd, kRepeatTimer, kRepeatMs, Repeat);
    ScrollBarLayout L = LayOutScrollBar(hwnd, t.bar);
    bool over = ScrollPartAt(L, t.pointer) == t.part;
    if (over != t.over) {
        t.over = over;
        Redraw(hwnd);
    }
    if (over)
        Send(hwnd, t.bar, CodeFor(t.part), 0);
}

void End(POINT screen) {
    Move(screen);
    Track t = Current();
    Current() = Track{};
    if (IsWindow(t.hwnd))
        KillSystemTimer(t.hwnd, kRepeatTimer);
    if (GetCapture() == t.hwnd)
        ReleaseCapture();
    if (t.part == ScrollPart::Thumb)
        Send(t.hwnd, t.bar, SB_THUMBPOSITION, t.lastPosition);
    if (IsWindow(t.hwnd))
        Send(t.hwnd, t.bar, SB_ENDSCROLL, 0);
    if (IsWindow(t.hwnd))
        Redraw(t.hwnd);
}

} // namespace

int DraggedThumbOffset(HWND hwnd, int bar) {
    const Track &t = Current();
    return t.hwnd == hwnd && t.bar == bar && t.part == ScrollPart::Thumb ? t.thumbOffset : -1;
}

ScrollPress CurrentScrollPress() {
    const Track &t = Current();
    if (!t.hwnd || !t.over || t.part == ScrollPart::Thumb)
        return ScrollPress{};
    return ScrollPress{t.hwnd, t.bar, t.part};
}

void StartScrollTrack(HWND hwnd, int bar, POINT screen) {
    if (Current().hwnd || !FindWindowRecord(hwnd))
        return;
    ScrollBarLayout L = LayOutScrollBar(hwnd, bar);
    POINT p = ToWindow(hwnd, screen);
    ScrollPart part = ScrollPartAt(L, p);
    if (part == ScrollPart::None)
        return;
    Track t;
    t.hwnd = hwnd;
    t.bar = bar;
    t.part = part;
    t.over = true;
    t.pointer = p;
    if (part == ScrollPart::Thumb) {
        int start = L.vertical ? L.thumb.top : L.thumb.left;
        t.grab = Along(p, bar) - start;
        t.thumbOffset = start - TrackStart(L);
        t.lastPosition = GetScrollPos(hwnd, bar);
    }
    Current() = t;
    SetCapture(hwnd);
    Redraw(hwnd);
    if (part != ScrollPart::Thumb) {
        SetSystemTimer(hwnd, kRepeatTimer, kFirstRepeatMs, Repeat);
        Send(hwnd, bar, CodeFor(part), 0);
    }
}

bool ScrollTrackTakes(const MSG &msg) {
    Track &t = Current();
    if (!t.hwnd || msg.hwnd != t.hwnd)
        return false;
    POINT at{int16_t(LOWORD(msg.lParam)), int16_t(HIWORD(msg.lParam))};
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        ClientToScreen(t.hwnd, &at);
        break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        break;
    default:
        return false;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
        Move(at);
    else
        End(at);
    return true;
}

} // namespace win16::internal
