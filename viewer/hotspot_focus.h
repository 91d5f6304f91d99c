// The keyboard in a topic's hotspots: Tab and Shift+Tab move a highlight from hotspot to
// hotspot in reading order (the non-scrolling region's first, then the scrolling part's),
// wrapping at the ends; Enter follows the highlighted one; while Ctrl+Tab is held every
// hotspot shows highlighted. A highlighted hotspot is drawn inverted over its words and the
// blanks between them, line by line. A new topic starts with none highlighted; the first Tab
// then highlights the first hotspot that starts in the visible part of the window (else the
// first after it, else the first of all), the first Shift+Tab the last that ends in it.
#pragma once

#include "topic_layout.h"

#include <windows.h>

#include <vector>

namespace viewer {

// Where a hotspot stands: in which of a view's layouts (0 the non-scrolling region, 1 the
// scrolling part), and the rectangles it covers there, one a line, in the layout's coordinates.
struct HotspotPlace {
    int hotspot = -1;
    int pane = 0;
    std::vector<RECT> rects;
    RECT Bounds() const;
};

// The hotspots of layouts in reading order, each once.
std::vector<HotspotPlace> HotspotsInOrder(const std::vector<const TopicLayout *> &panes);

class HotspotFocus {
public:
    void Reset() {
        current_ = -1;
        showAll_ = false;
    }
    int current() const { return current_; }
    // Tab (forward) or Shift+Tab: the hotspot highlighted next, in order, with none highlighted
    // starting from the visible part of the scrolling pane, [visibleTop, visibleBottom) of its
    // layout; -1 when the topic has none.
    int Move(const std::vector<HotspotPlace> &order, bool forward, int visibleTop, int visibleBottom);
    // Ctrl+Tab held: every hotspot shows highlighted.
    void ShowAll(bool on) { showAll_ = on; }
    bool showingAll() const { return showAll_; }
    // Whether a hotspot shows highlighted.
    bool Highlighted(int hotspot) const { return hotspot >= 0 && (showAll_ || hotspot == current_); }

private:
    int current_ = -1;
    bool showAll_ = false;
};

// Inverts the highlighted hotspots of one pane on a device context (in the layout's
// coordinates), after its text is painted.
void PaintHighlights(HDC dc, const std::vector<HotspotPlace> &order, int pane, const HotspotFocus &focus);

} // namespace viewer
