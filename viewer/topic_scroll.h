// The scrolling of the topic window: the window shows a part of its content (the topic's
// layout), from a point (x, y) of it. The vertical bar shows while the content is taller than
// the window and hides when it fits; the horizontal bar shows only while something on a line
// that cannot wrap (a wide window, a word wider than the window) reaches past its right edge.
// Both bars take room from the window, so which ones show is decided with the content laid
// out for the width each choice leaves (TopicScroll::Fit).
//
// Scrolling moves the pixels (ScrollWindow of the whole client area, which moves the child
// windows with them) and paints only what it uncovers. The arrows and Up and Down move a line
// (the default font's line), the page areas and Page Up and Page Down the window's height less
// a line, so the last line of one page is the first of the next; the thumb moves the view
// where it is dragged, Ctrl+Home to the top, Ctrl+End to the bottom; Left and Right move a
// line sideways while the horizontal bar shows. Positions are pixels of the content; a bar's
// range above 32,767 (a topic over 32,767 pixels tall) is counted in steps of as many pixels
// as keep it within that.
#pragma once

#include <windows.h>

#include <functional>

namespace viewer {

// How large the content is, in pixels.
struct ContentExtent {
    int width = 0, height = 0;
};

class TopicScroll {
public:
    void Attach(HWND window) { window_ = window; }

    // Decides the bars for the content: layOut lays the content out for a width of the
    // window's area and answers its extent; it is called for each width tried, the last time
    // for the width chosen. The position stays where it was as far as the new content allows.
    // The bars' changes size the window's client area (WM_SIZE), during which fitting() is
    // true.
    void Fit(const std::function<ContentExtent(int width)> &layOut);
    bool fitting() const { return fitting_; }
    // Back to the top left corner without moving pixels (a new topic is painted anew).
    void Reset();

    // The point of the content at the window's top left corner.
    int x() const { return horizontal_.position; }
    int y() const { return vertical_.position; }
    // Scrolls so that the content's point (x, y) is at the top left corner, as far as the
    // content goes; false when nothing moved.
    bool ScrollTo(int x, int y);
    // Scrolls as little as makes a rectangle of the content (its top first) show whole.
    bool ScrollIntoView(const RECT &content);

    // WM_VSCROLL and WM_HSCROLL: the bar's code and thumb position; false when nothing moved.
    bool Bar(int bar, WPARAM code, LPARAM lParam);
    // A key of the topic window (WM_KEYDOWN's virtual key, with Ctrl held or not): true when
    // it is a scrolling key, whether or not the view moved.
    bool Key(WORD key, bool ctrl, bool &moved);

    // The distance of one line, of a page (the window's height less a line).
    void SetLine(int pixels) { line_ = pixels > 0 ? pixels : 1; }
    int line() const { return line_; }
    int page() const;

private:
    struct Axis {
        int position = 0; // pixels
        int limit = 0;    // the largest position: the content's size less the window's
        int unit = 1;     // pixels a step of the bar's range stands for
        bool shown = false;
    };
    Axis &AxisOf(int bar) { return bar == SB_VERT ? vertical_ : horizontal_; }
    void SetBar(int bar, const Axis &axis, bool redraw);
    int Clamp(int value, const Axis &axis) const;

    HWND window_{};
    Axis vertical_, horizontal_;
    int line_ = 16;
    bool fitting_ = false;
};

} // namespace viewer
