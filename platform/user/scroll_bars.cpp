// The scroll bars of a window: SetScrollRange, GetScrollRange, SetScrollPos, GetScrollPos,
// ShowScrollBar, and where the parts of a bar lie (scroll_bars.h).
//
// A bar's range and position are kept per window. A window that never had its range set
// has the range 0 to 100 when it was made with the bar's style (Windows' default), else 0 to
// 0. A range wider than 32767 is refused and changes nothing, as Windows 3.1 refuses it; the
// position is kept inside the range.
#include "scroll_bars.h"

#include "user_internal.h"

#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

#include <algorithm>
#include <map>

namespace win16::internal {
namespace {

struct Bar {
    int min = 0;
    int max = 0;
    int pos = 0;
};

struct Bars {
    Bar bar[2]; // SB_HORZ, SB_VERT
};

std::map<WORD, Bars> &BarTable() {
    static std::map<WORD, Bars> table;
    return table;
}

ResetHook resetBars{[] { BarTable().clear(); }};

struct DestroyedHook {
    DestroyedHook() {
        AddWindowDestroyedHook([](HWND hwnd) { BarTable().erase(WORD(hwnd)); });
    }
} destroyedHook;

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }
bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

Bar &BarOf(Window &w, int bar) {
    auto [it, made] = BarTable().try_emplace(WORD(w.hwnd));
    if (made)
        for (int b : {SB_HORZ, SB_VERT})
            if (w.style & StyleBit(b))
                it->second.bar[b].max = 100;
    return it->second.bar[bar];
}

// Shows or hides a bar by its style bit; the client area changes, so the window hears
// WM_SIZE and paints again, frame and all.
void SetShown(HWND hwnd, int bar, bool show) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || ((w->style & StyleBit(bar)) != 0) == show)
        return;
    BarOf(*w, bar); // the range stays what it was before the style changes
    if (show)
        w->style |= StyleBit(bar);
    else
        w->style &= ~StyleBit(bar);
    RECT c;
    GetClientRect(hwnd, &c);
    WPARAM kind = (w->style & WS_MAXIMIZE) ? 2 : 0;
    if (w->style & WS_VISIBLE)
        InvalidateRect(hwnd, nullptr, TRUE);
    SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
}

void Redraw(HWND hwnd) {
    if (IsVisibleOnScreen(hwnd))
        RedrawScrollBars(hwnd);
}

RECT Rect(int l, int t, int r, int b) {
    return RECT{int16_t(l), int16_t(t), int16_t(std::max(l, r)), int16_t(std::max(t, b))};
}

// Along the bar: a and b are the ends, measured on the bar's axis.
RECT Span(const ScrollBarLayout &L, int a, int b) {
    return L.vertical ? Rect(L.bar.left, a, L.bar.right, b) : Rect(a, L.bar.top, b, L.bar.bottom);
}

// The thumb's offset into the track (from the end of the first arrow) for a position.
int ThumbOffsetFor(const Bar &b, int room) {
    if (b.max <= b.min || room <= 0)
        return 0;
    return int((long(std::clamp(b.pos, b.min, b.max) - b.min) * room + (b.max - b.min) / 2) /
               (b.max - b.min));
}

} // namespace

RECT ScrollBarRect(HWND hwnd, int bar) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !ValidBar(bar) || !(w->style & StyleBit(bar)))
        return RECT{};
    RECT in = WindowInsets(*w, false);
    int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    int right = width - in.right, bottom = height - in.bottom;
    if (bar == SB_VERT) {
        int hbar = (w->style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        return Rect(right - GetSystemMetrics(SM_CXVSCROLL), in.top, right, bottom - hbar);
    }
    int vbar = (w->style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    return Rect(in.left, bottom - GetSystemMetrics(SM_CYHSCROLL), right - vbar, bottom);
}

// How far the thumb can move along the track (-1 when the bar has no room for one).
int ThumbRoom(HWND hwnd, int bar) {
    RECT r = ScrollBarRect(hwnd, bar);
    bool vertical = bar == SB_VERT;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (length < 2 * arrow)
        return -1;
    return length - 2 * arrow + 2 - thumb;
}

// The position that a thumb offset into the track stands for.
int PositionFor(HWND hwnd, int bar, int offset) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !ValidBar(bar))
        return 0;
    const Bar &b = BarOf(*w, bar);
    int room = ThumbRoom(hwnd, bar);
    if (room <= 0 || b.max <= b.min)
        return b.min;
    offset = std::clamp(offset, 0, room);
    return b.min + int((long(offset) * (b.max - b.min) + room / 2) / room);
}

ScrollBarLayout LayOutScrollBar(HWND hwnd, int bar) {
    ScrollBarLayout L;
    Window *w = FindWindowRecord(hwnd);
    if (!w || !ValidBar(bar) || !(w->style & StyleBit(bar)))
        return L;
    L.shown = true;
    L.vertical = bar == SB_VERT;
    L.bar = ScrollBarRect(hwnd, bar);
    int start = L.vertical ? L.bar.top : L.bar.left;
    int end = L.vertical ? L.bar.bottom : L.bar.right;
    int arrow = GetSystemMetrics(L.vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    int thumb = GetSystemMetrics(L.vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    int length = end - start;
    if (length < 2 * arrow) {
        int half = length / 2;
        L.lineUp = Span(L, start, start + half);
        L.lineDown = Span(L, end - half, end);
        L.pageUp = Span(L, start + half, end - half);
        return L;
    }
    L.lineUp = Span(L, start, start + arrow);
    L.lineDown = Span(L, end - arrow, end);
    // The thumb shares its outline with the arrows: it moves from start + arrow - 1.
    int first = start + arrow - 1, room = ThumbRoom(hwnd, bar);
    const Bar &b = BarOf(*w, bar);
    if (room < 0 || b.max <= b.min) {
        L.pageUp = Span(L, start + arrow, end - arrow);
        return L;
    }
    int offset = DraggedThumbOffset(hwnd, bar);
    if (offset < 0)
        offset = ThumbOffsetFor(b, room);
    offset = std::clamp(offset, 0, room);
    L.thumb = Span(L, first + offset, first + offset + thumb);
    L.pageUp = Span(L, start + arrow, first + offset);
    L.pageDown = Span(L, first + offset + thumb, end - arrow);
    return L;
}

LRESULT ScrollBarHitTest(HWND hwnd, POINT screen) {
    RECT window = WindowScreenRect(hwnd);
    POINT p{int16_t(screen.x - window.left), int16_t(screen.y - window.top)};
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT r = ScrollBarRect(hwnd, bar);
        if (PtInRect(&r, p))
            return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
    }
    return HTNOWHERE;
}

ScrollPart ScrollPartAt(const ScrollBarLayout &L, POINT p) {
    if (!L.shown || !PtInRect(&L.bar, p))
        return ScrollPart::None;
    if (PtInRect(&L.lineUp, p))
        return ScrollPart::LineUp;
    if (PtInRect(&L.lineDown, p))
        return ScrollPart::LineDown;
    if (PtInRect(&L.thumb, p))
        return ScrollPart::Thumb;
    if (PtInRect(&L.pageDown, p))
        return ScrollPart::PageDown;
    if (PtInRect(&L.pageUp, p))
        return ScrollPart::PageUp;
    return ScrollPart::None;
}

} // namespace win16::internal

using namespace win16::internal;

void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !ValidBar(bar) || long(max) - long(min) > 32767 || max < min)
        return;
    Bar &b = BarOf(*w, bar);
    b.min = min;
    b.max = max;
    b.pos = std::clamp(b.pos, min, max);
    bool show = max > min;
    bool wasShown = (w->style & StyleBit(bar)) != 0;
    SetShown(hwnd, bar, show);
    if (show && wasShown && redraw)
        Redraw(hwnd);
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || !ValidBar(nBar))
        return 0;
    Bar &b = BarOf(*w, nBar);
    int old = b.pos;
    b.pos = std::clamp(nPos, b.min, std::max(b.min, b.max));
    if (bRedraw && b.pos != old && (w->style & StyleBit(nBar)))
        Redraw(hWnd);
    return old;
}

int GetScrollPos(HWND hWnd, int nBar) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || !ValidBar(nBar))
        return 0;
    return BarOf(*w, nBar).pos;
}

void GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
    Window *w = FindWindowRecord(hWnd);
    int min = 0, max = 0;
    if (w && ValidBar(nBar)) {
        min = BarOf(*w, nBar).min;
        max = BarOf(*w, nBar).max;
    }
    if (lpMinPos)
        *lpMinPos = min;
    if (lpMaxPos)
        *lpMaxPos = max;
}

void ShowScrollBar(HWND hWnd, int nBar, BOOL bShow) {
    if (!FindWindowRecord(hWnd))
        return;
    for (int bar : {SB_HORZ, SB_VERT})
        if (nBar == bar || nBar == SB_BOTH)
            SetShown(hWnd, bar, bShow != FALSE);
}
