// Where a window's drawing lands on the screen raster: its client area (or whole window),
// inside every ancestor's client area, without the parts that windows above it cover, and
// for a parent with WS_CLIPCHILDREN without its children. A group box above a window does
// not clip it: it paints only its frame and caption, and what it frames shows; a group box
// itself paints nowhere a sibling control stands.
#include "gdi_internal.h"
#include "gdi_user.h"

#include "../controls/controls_internal.h"

#include <algorithm>

namespace win16::internal {
namespace {

bool EmptyRect(const RECT &r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Meet(const RECT &a, const RECT &b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return EmptyRect(r) ? RECT{} : r;
}

RECT ClientOnScreen(HWND hwnd) {
    RECT c{};
    GetClientRect(hwnd, &c);
    POINT o = ClientOriginOnScreen(hwnd);
    OffsetRect(&c, o.x, o.y);
    return c;
}

bool Showing(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && (w->style & WS_VISIBLE);
}

Surface WindowSurface(HWND hwnd, bool client, bool withChildren) {
    Surface s;
    s.raster = &ScreenRaster();
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return s;
    RECT area = client ? ClientOnScreen(hwnd) : WindowScreenRect(hwnd);
    s.originX = area.left;
    s.originY = area.top;
    if (!IsVisibleOnScreen(hwnd))
        return s;
    RECT screen{0, 0, int16_t(s.raster->width), int16_t(s.raster->height)};
    std::vector<RECT> clip{Meet(area, screen)};
    for (HWND at = hwnd; at;) {
        Window *aw = FindWindowRecord(at);
        if (!aw)
            break;
        for (HWND sibling : ChildrenInZOrder(aw->parent)) {
            if (sibling == at)
                break;
            if (Showing(sibling) && !IsGroupBox(sibling))
                clip = SubtractRect(clip, WindowScreenRect(sibling));
        }
        if (aw->parent) {
            RECT inside = ClientOnScreen(aw->parent);
            for (RECT &r : clip)
                r = Meet(r, inside);
        }
        at = aw->parent;
    }
    // A group box paints under the controls it frames wherever they overlap its frame: they
    // paint over it on Windows 3.1, which paints the group box first.
    if (IsGroupBox(hwnd))
        for (HWND sibling : ChildrenInZOrder(w->parent))
            if (sibling != hwnd && Showing(sibling) && !IsGroupBox(sibling))
                clip = SubtractRect(clip, WindowScreenRect(sibling));
    if (client && (w->style & WS_CLIPCHILDREN) && !withChildren)
        for (HWND child : ChildrenInZOrder(hwnd))
            if (Showing(child))
                clip = SubtractRect(clip, WindowScreenRect(child));
    clip.erase(std::remove_if(clip.begin(), clip.end(), EmptyRect), clip.end());
    s.clip = std::move(clip);
    return s;
}

Surface WindowSurfaceHook(HWND hwnd, bool client) { return WindowSurface(hwnd, client, false); }

struct InstallHook {
    InstallHook() { SetWindowSurfaceHook(WindowSurfaceHook); }
} installHook;

} // namespace

Surface ClientSurfaceWithChildren(HWND hwnd) { return WindowSurface(hwnd, true, true); }

std::vector<RECT> SubtractRect(const std::vector<RECT> &region, const RECT &cut) {
    std::vector<RECT> out;
    for (const RECT &r : region) {
        RECT m = Meet(r, cut);
        if (EmptyRect(m)) {
            if (!EmptyRect(r))
                out.push_back(r);
            continue;
        }
        // What is left of r: the bands above and below the cut, and the parts beside it.
        if (r.top < m.top)
            out.push_back(RECT{r.left, r.top, r.right, m.top});
        if (m.bottom < r.bottom)
            out.push_back(RECT{r.left, m.bottom, r.right, r.bottom});
        if (r.left < m.left)
            out.push_back(RECT{r.left, m.top, m.left, m.bottom});
        if (m.right < r.right)
            out.push_back(RECT{m.right, m.top, r.right, m.bottom});
    }
    return out;
}

} // namespace win16::internal
