/*
 * Keeps a window's place in content larger than itself, and its two scroll bars in step with that
 * place. Fit tries the bar combinations, has the caller lay the content out for the widths they
 * leave, and stores each axis's limit and unit, on which later moves depend. Bar, Key and
 * ScrollIntoView only work out a target in content pixels; ScrollTo clamps it, stores it, sets the
 * bars and shifts the pixels. A hidden bar's axis has limit 0, so that direction stays at 0.
 */
#include "topic_scroll.h"

#include <algorithm>
#include <climits>

namespace viewer {
namespace {

constexpr int kLargestRange = 0x7FFF; // a scroll bar's range is 16 bits

bool HasStyle(HWND window, DWORD style) { return (static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & style) != 0; }

// The bar's position for a position in pixels, and back: the last step of the range stands
// for the very end.
int RangeOf(int limit, int unit) { return (limit + unit - 1) / unit; }
// At limit 40001 and unit 2 the range is 20001: pixel 39999 gives step 19999, and only the end
// itself gives 20001. Plain division would put the end at 20000, one step short.
int BarPosition(int position, int limit, int unit) {
    return position >= limit ? RangeOf(limit, unit) : position / unit;
}
int PixelsOf(int barPosition, int limit, int unit) {
    return barPosition >= RangeOf(limit, unit) ? limit : barPosition * unit;
}

} // namespace

int TopicScroll::Clamp(int value, const Axis &axis) const { return std::clamp(value, 0, std::max(0, axis.limit)); }

void TopicScroll::SetBar(int bar, const Axis &axis, bool redraw) {
    if (!axis.shown) {
        SetScrollRange(window_, bar, 0, 0, redraw); // hides it
        return;
    }
    // The range goes first, because Windows holds a position within the range in force when it is
    // set.
    SetScrollRange(window_, bar, 0, RangeOf(axis.limit, axis.unit), redraw);
    SetScrollPos(window_, bar, BarPosition(axis.position, axis.limit, axis.unit), redraw);
}

void TopicScroll::Fit(const std::function<ContentExtent(int width)> &layOut) {
    if (window_ == HWND{} || !IsWindow(window_)) {
        layOut(0);
        return;
    }
    // Setting a range can show or hide a bar, which sends WM_SIZE at once; the flag lets the
    // handler tell that from a real resize and not call Fit again.
    fitting_ = true;
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    RECT client;
    GetClientRect(window_, &client);
    // The area without bars: the client area with the room of the bars that show now.
    const int fullWidth = client.right - client.left + (HasStyle(window_, WS_VSCROLL) ? cx : 0);
    const int fullHeight = client.bottom - client.top + (HasStyle(window_, WS_HSCROLL) ? cy : 0);

    struct Choice {
        bool vertical, horizontal;
    };
    // The fewest bars with which all of the content can be shown; an area too small for a
    // bar gets none.
    const Choice choices[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    Choice chosen{false, false};
    ContentExtent extent;
    int laidFor = INT_MIN;
    auto layOutFor = [&](int width) {
        // Skips a width just laid out. Only the last one is remembered, because a caller such as
        // TopicView::Fit keeps the latest layout, and after the loop that must be the one for the
        // chosen width.
        if (width != laidFor)
            extent = layOut(width);
        laidFor = width;
    };
    if (fullWidth > cx && fullHeight > cy) {
        chosen = choices[3];
        // With 16-pixel bars, an area of 400 by 300 and content of 380 by 500, no bar fails as 500
        // exceeds 300, and the vertical bar alone passes as 380 fits in 384. The last choice
        // always passes.
        for (const Choice &c : choices) {
            const int width = fullWidth - (c.vertical ? cx : 0), height = fullHeight - (c.horizontal ? cy : 0);
            layOutFor(width);
            // A bar lets the content pass the window's edge across it.
            if ((c.horizontal || extent.width <= width) && (c.vertical || extent.height <= height)) {
                chosen = c;
                break;
            }
        }
    }
    const int width = std::max(0, fullWidth - (chosen.vertical ? cx : 0));
    const int height = std::max(0, fullHeight - (chosen.horizontal ? cy : 0));
    layOutFor(width);

    auto set = [](Axis &axis, bool shown, int overflow) {
        axis.shown = shown;
        // A shown bar keeps at least one step, since an empty range would hide it and change the
        // client area just laid out for.
        axis.limit = shown ? std::max(1, overflow) : 0;
        // Rounded up so that the steps fit 16 bits: a limit of 40000 gives unit 2 and a range of
        // 20000.
        axis.unit = axis.limit > kLargestRange ? (axis.limit + kLargestRange - 1) / kLargestRange : 1;
        axis.position = std::clamp(axis.position, 0, axis.limit);
    };
    set(vertical_, chosen.vertical, extent.height - height);
    set(horizontal_, chosen.horizontal, extent.width - width);
    SetBar(SB_VERT, vertical_, TRUE);
    SetBar(SB_HORZ, horizontal_, TRUE);
    fitting_ = false;
}

void TopicScroll::Reset() {
    vertical_.position = horizontal_.position = 0;
    if (window_ != HWND{} && IsWindow(window_)) {
        if (vertical_.shown)
            SetScrollPos(window_, SB_VERT, 0, TRUE);
        if (horizontal_.shown)
            SetScrollPos(window_, SB_HORZ, 0, TRUE);
    }
}

int TopicScroll::page() const {
    RECT client{};
    if (window_ != HWND{})
        GetClientRect(window_, &client);
    return std::max(line_, client.bottom - client.top - line_);
}

bool TopicScroll::ScrollTo(int x, int y) {
    x = Clamp(x, horizontal_);
    y = Clamp(y, vertical_);
    const int dx = horizontal_.position - x, dy = vertical_.position - y;
    if (dx == 0 && dy == 0)
        return false;
    horizontal_.position = x;
    vertical_.position = y;
    if (dy != 0)
        SetScrollPos(window_, SB_VERT, BarPosition(y, vertical_.limit, vertical_.unit), TRUE);
    if (dx != 0)
        SetScrollPos(window_, SB_HORZ, BarPosition(x, horizontal_.limit, horizontal_.unit), TRUE);
    // The whole client area: the embedded windows move with their text.
    ScrollWindow(window_, dx, dy, nullptr, nullptr);
    return true;
}

bool TopicScroll::ScrollIntoView(const RECT &content) {
    RECT client{};
    GetClientRect(window_, &client);
    auto along = [](int position, int size, int from, int to) {
        // A rectangle that starts before the view, or is too large for it, has its start put at
        // the edge; one that ends past the view has its end put there. At position 100 with 200
        // pixels visible, 350 to 380 gives 180.
        if (from < position || to - from > size)
            return from;
        if (to > position + size)
            return to - size;
        return position;
    };
    return ScrollTo(along(x(), client.right - client.left, content.left, content.right),
                    along(y(), client.bottom - client.top, content.top, content.bottom));
}

bool TopicScroll::Bar(int bar, WPARAM code, LPARAM lParam) {
    Axis &axis = AxisOf(bar);
    if (!axis.shown)
        return false;
    RECT client{};
    GetClientRect(window_, &client);
    const int page = bar == SB_VERT ? this->page() : std::max(line_, client.right - client.left - line_);
    // The target may pass either end, as 10 less a 16-pixel line gives -6; ScrollTo brings it back
    // to 0.
    int to = axis.position;
    switch (code) {
    case SB_LINEUP: to -= line_; break;
    case SB_LINEDOWN: to += line_; break;
    case SB_PAGEUP: to -= page; break;
    case SB_PAGEDOWN: to += page; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = axis.limit; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = PixelsOf(static_cast<int16_t>(LOWORD(lParam)), axis.limit, axis.unit); break;
    default: return false; // SB_ENDSCROLL
    }
    return bar == SB_VERT ? ScrollTo(x(), to) : ScrollTo(to, y());
}

bool TopicScroll::Key(WORD key, bool ctrl, bool &moved) {
    moved = false;
    switch (key) {
    case VK_UP: moved = Bar(SB_VERT, SB_LINEUP, 0); return true;
    case VK_DOWN: moved = Bar(SB_VERT, SB_LINEDOWN, 0); return true;
    case VK_PRIOR: moved = Bar(SB_VERT, SB_PAGEUP, 0); return true;
    case VK_NEXT: moved = Bar(SB_VERT, SB_PAGEDOWN, 0); return true;
    case VK_LEFT: moved = Bar(SB_HORZ, SB_LINEUP, 0); return true;
    case VK_RIGHT: moved = Bar(SB_HORZ, SB_LINEDOWN, 0); return true;
    case VK_HOME:
        // Home and End without Ctrl are reported as not handled.
        if (!ctrl)
            return false;
        moved = ScrollTo(0, 0);
        return true;
    case VK_END:
        if (!ctrl)
            return false;
        moved = ScrollTo(0, vertical_.limit);
        return true;
    default: return false;
    }
}

} // namespace viewer
