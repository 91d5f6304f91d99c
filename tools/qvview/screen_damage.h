// What changed on the screen since it was last put in the window: the parts of qvview's X11
// window to send again, so that each event repaints only what changed.
#pragma once

#include <win16/gdi_host.h>

#include <vector>

namespace qvview {

// The rectangles (screen coordinates) where now differs from before: for each band of rows
// the span from the first to the last changed column, bands that touch merged when they
// span the same columns. All of now when before has another size; none when nothing changed.
std::vector<RECT> ChangedRectangles(const win16::Raster &before, const win16::Raster &now);

} // namespace qvview
