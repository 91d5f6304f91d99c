// Reading what the screen shows in a rectangle, as a person sees it: where ink stands (pixels
// that are not the background), how much of it, and in which colours.
#pragma once

#include <win16/gdi_host.h>
#include <windows.h>

#include <algorithm>

namespace qvtest {

// A rectangle of the screen: [left, right) x [top, bottom).
struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

// A rectangle of a window's client area on the screen.
inline ScreenBox ClientBoxOnScreen(HWND window, int x, int y, int width, int height) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x + x, origin.y + y, origin.x + x + width, origin.y + y + height};
}

// The pixels of a rectangle that pass a test, counted.
template <typename Test> int CountPixels(const ScreenBox &box, Test test) {
    const win16::Raster &screen = win16::ScreenRaster();
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (screen.Contains(x, y) && test(screen.At(x, y)))
                ++n;
    return n;
}
inline int CountColour(const ScreenBox &box, DWORD pixel) {
    return CountPixels(box, [pixel](DWORD p) { return p == pixel; });
}
// Ink: pixels that are not background (white unless given).
inline int InkIn(const ScreenBox &box, DWORD background = 0xFFFFFF) {
    return CountPixels(box, [background](DWORD p) { return p != background; });
}
// The smallest rectangle of a box holding its ink (empty when there is none).
inline ScreenBox InkBounds(const ScreenBox &box, DWORD background = 0xFFFFFF) {
    const win16::Raster &screen = win16::ScreenRaster();
    ScreenBox ink{box.right, box.bottom, box.left, box.top};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (screen.Contains(x, y) && screen.At(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

} // namespace qvtest
