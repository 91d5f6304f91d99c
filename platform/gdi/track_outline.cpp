// The outline that moving or sizing a window shows (gdi_user.h): Windows 3.1 moves nothing
// while the mouse drags a window's caption or border, it draws a grey frame where the window
// is to go. The frame is drawn over the screen's pixels with XOR, so drawing it twice takes
// it away; whatever draws on the screen takes it off first, with the caret (TakeOverlaysOff),
// and it comes back with the caret when the painting or the message is done (SyncOverlays).
#include "gdi_internal.h"
#include "gdi_user.h"

#include "../kernel/reset.h"

#include <algorithm>

namespace win16::internal {
namespace {

struct Outline {
    bool wanted = false; // an outline is to show
    bool drawn = false;  // it stands on the screen now
    RECT rect{};
    int thickness = 0;
};

Outline &Current() {
    static Outline outline;
    return outline;
}

ResetHook resetOutline{[] { Current() = Outline{}; }};

// Inverts every other pixel (a checkerboard fixed to the screen, so the same pixels each
// time) of the frame along the inside of the rectangle.
void Invert(Raster &screen, const RECT &r, int thickness) {
    auto band = [&](int left, int top, int right, int bottom) {
        for (int y = std::max(top, 0); y < std::min(bottom, screen.height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, screen.width); ++x)
                if ((x + y) % 2 == 0)
                    screen.At(x, y) ^= 0xFFFFFF;
    };
    int t = std::max(1, std::min({thickness, (r.right - r.left) / 2, (r.bottom - r.top) / 2}));
    band(r.left, r.top, r.right, r.top + t);
    band(r.left, r.bottom - t, r.right, r.bottom);
    band(r.left, r.top + t, r.left + t, r.bottom - t);
    band(r.right - t, r.top + t, r.right, r.bottom - t);
}

} // namespace

void LiftTrackOutline() {
    Outline &o = Current();
    if (!o.drawn)
        return;
    Invert(ScreenRaster(), o.rect, o.thickness);
    o.drawn = false;
}

void ShowTrackOutline() {
    Outline &o = Current();
    if (!o.wanted || o.drawn || o.rect.right <= o.rect.left || o.rect.bottom <= o.rect.top)
        return;
    Invert(ScreenRaster(), o.rect, o.thickness);
    o.drawn = true;
}

void TakeOverlaysOff() {
    LiftTrackOutline();
    TakeCaretPixelsOff();
}

void SyncOverlays() {
    SyncCaretPixels();
    ShowTrackOutline();
}

void SetTrackOutline(const RECT *rect, int thickness) {
    LiftTrackOutline();
    Outline &o = Current();
    o.wanted = rect != nullptr;
    if (rect) {
        o.rect = *rect;
        o.thickness = thickness;
    }
    ShowTrackOutline();
}

} // namespace win16::internal
