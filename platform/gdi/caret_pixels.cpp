// The caret's pixels on the screen raster. The caret is drawn inverted over what lies beneath
// it, inside what shows of its owner's client area (the windows above it are not drawn on).
// Before anything draws on the screen its pixels are taken off, so no drawing ever lands on
// an inverted pixel or moves one (ScrollWindow); SyncCaretPixels puts them back where USER's
// caret is (user/caret.cpp) at the ends of painting, of dispatching a message and of
// UpdateScreen. Taking them off puts back only pixels that still show the inverted colour:
// one that something else changed meanwhile keeps what was drawn there.
#include "gdi_internal.h"
#include "gdi_user.h"

#include "../kernel/reset.h"

#include <vector>

namespace win16::internal {
namespace {

struct Inverted {
    size_t index;
    DWORD original;
    DWORD shown;
};

struct CaretPixels {
    HWND owner{};
    RECT rect{};
    std::vector<Inverted> pixels; // what is on the screen now
    bool on = false;
    bool busy = false; // putting pixels on: the window surface asked for is not a drawing
};

CaretPixels &State() {
    static CaretPixels state;
    return state;
}

ResetHook resetCaretPixels{[] { State() = CaretPixels{}; }};

bool SameRect(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PutOn(HWND owner, const RECT &rect) {
    CaretPixels &s = State();
    s.busy = true;
    HDC hdc = NewWindowDC(owner, true);
    Surface surface = SurfaceOf(hdc);
    ReleaseDC(owner, hdc);
    s.busy = false;
    s.owner = owner;
    s.rect = rect;
    s.on = true;
    s.pixels.clear();
    Raster &screen = ScreenRaster();
    if (!surface || surface.raster != &screen)
        return;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (surface.Visible(x, y)) {
                size_t i = size_t(y) * size_t(screen.width) + size_t(x);
                DWORD was = screen.pixels[i];
                DWORD now = ~was & 0xFFFFFF;
                screen.pixels[i] = now;
                s.pixels.push_back(Inverted{i, was, now});
            }
}

} // namespace

void TakeCaretPixelsOff() {
    CaretPixels &s = State();
    if (!s.on || s.busy)
        return;
    Raster &screen = ScreenRaster();
    for (const Inverted &p : s.pixels)
        if (p.index < screen.pixels.size() && screen.pixels[p.index] == p.shown)
            screen.pixels[p.index] = p.original;
    s.pixels.clear();
    s.on = false;
}

void SyncCaretPixels() {
    CaretPixels &s = State();
    if (s.busy)
        return;
    HWND owner{};
    RECT rect{};
    bool shows = CaretOnScreen(owner, rect);
    if (shows && s.on && s.owner == owner && SameRect(s.rect, rect))
        return;
    TakeCaretPixelsOff();
    if (shows)
        PutOn(owner, rect);
}

} // namespace win16::internal
