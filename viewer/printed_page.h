// Printing a topic: a page of 8.5 by 11 inches at kPrintDpi, a second view of the topic a
// view shows, laid out and painted as the view is (LayOutOn, PaintOn) with a half-inch
// margin and all text black, and for each embedded window of the view the picture it renders
// for its place on the page (EWM_QUERYSIZE with the page's device context, then EWM_RENDER
// with CF_BITMAP); the viewer deletes each picture once it is on the page.
#pragma once

#include <win16/gdi_host.h>

namespace viewer {

class TopicView;

// The resolution the viewer prints at.
inline constexpr int kPrintDpi = 100;

struct PrintedPage {
    win16::Raster pixels;
    int pictures = 0; // the embedded windows' pictures on it
};

// Prints the topic the view shows; false when it shows none.
bool PrintTopic(const TopicView &view, PrintedPage &page);

} // namespace viewer
