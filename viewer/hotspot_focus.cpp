/*
 * Gathers the text runs of each hotspot into rectangles, in reading order pane by pane, and moves
 * a highlight through that order. HotspotFocus remembers a hotspot's number, not its position, so
 * the order can be rebuilt between moves. Painting inverts the rectangles of the highlighted
 * hotspots.
 */
#include "hotspot_focus.h"

#include <algorithm>

namespace viewer {

RECT HotspotPlace::Bounds() const {
    RECT b{};
    for (const RECT &r : rects)
        if (IsRectEmpty(&b))
            b = r;
        else
            UnionRect(&b, &b, &r);
    return b;
}

std::vector<HotspotPlace> HotspotsInOrder(const std::vector<const TopicLayout *> &panes) {
    std::vector<HotspotPlace> order;
    for (size_t pane = 0; pane < panes.size(); ++pane) {
        if (panes[pane] == nullptr)
            continue;
        for (const TextRun &run : panes[pane]->runs) {
            if (run.hotspot < 0)
                continue;
            auto it = std::find_if(order.begin(), order.end(), [&](const HotspotPlace &p) { return p.hotspot == run.hotspot; });
            if (it == order.end()) {
                order.push_back({run.hotspot, static_cast<int>(pane), {}});
                it = order.end() - 1;
            } else if (it->pane != static_cast<int>(pane)) {
                continue; // a hotspot in both (it cannot be): where it stands first
            }
            RECT r{static_cast<int16_t>(run.x), static_cast<int16_t>(run.y), static_cast<int16_t>(run.x + run.width),
                   static_cast<int16_t>(run.y + run.height)};
            // The words of one line join into one rectangle, the blanks between them with them.
            if (!it->rects.empty()) {
                RECT &last = it->rects.back();
                // A run joins when it overlaps the last rectangle in height and doesn't start left
                // of it: words at 10 to 40 and 44 to 80 on one line become 10 to 80. A line that
                // starts exactly at the last one's bottom doesn't overlap and gets its own
                // rectangle.
                if (r.left >= last.left && r.top < last.bottom && r.bottom > last.top) {
                    UnionRect(&last, &last, &r);
                    continue;
                }
            }
            it->rects.push_back(r);
        }
    }
    return order;
}

int HotspotFocus::Move(const std::vector<HotspotPlace> &order, bool forward, int visibleTop, int visibleBottom) {
    if (order.empty()) {
        current_ = -1;
        return current_;
    }
    const int count = static_cast<int>(order.size());
    // Stays -1 when the remembered hotspot isn't in this order; the move then starts from what is
    // in view.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (order[i].hotspot == current_)
            at = i;
    if (at >= 0) {
        // Adding count - 1 steps back without going negative: of three, 0 goes back to 2, and 2
        // goes forward to 0.
        at = (at + (forward ? 1 : count - 1)) % count;
    } else if (forward) {
        // The first that starts in the view (the non-scrolling region always shows), else the
        // first below it, else the first.
        at = 0;
        for (int i = 0; i < count; ++i) {
            const RECT b = order[i].Bounds();
            if (order[i].pane == 0 || b.top >= visibleTop) {
                at = i;
                break;
            }
        }
    } else {
        // Searches from the end for the last hotspot that ends within or above the view: with
        // bottoms at 100, 280 and 350 and the view ending at 300, the second is taken. If none
        // fits, the last one stays.
        at = count - 1;
        for (int i = count - 1; i >= 0; --i) {
            const RECT b = order[i].Bounds();
            if (order[i].pane == 0 || b.bottom <= visibleBottom) {
                at = i;
                break;
            }
        }
    }
    current_ = order[at].hotspot;
    return current_;
}

// The rectangles are used in layout coordinates, so any scrolling must already be in the device
// context's origin. Inverting twice restores the pixels, so a second call over the same area
// removes the highlight.
void PaintHighlights(HDC dc, const std::vector<HotspotPlace> &order, int pane, const HotspotFocus &focus) {
    for (const HotspotPlace &p : order)
        if (p.pane == pane && focus.Highlighted(p.hotspot))
            for (const RECT &r : p.rects)
                InvertRect(dc, &r);
}

} // namespace viewer
