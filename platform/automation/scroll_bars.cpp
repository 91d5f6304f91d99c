// Where the parts of a window's scroll bar stand on the screen (automation.h).
#include "automation_internal.h"

#include "../user/scroll_bars.h"

namespace win16::automation {

// A dead window or a bar that is not shown gives default parts.
ScrollBarParts ScrollBarPartsOf(HWND window, int bar) {
    ScrollBarParts parts;
    if (!IsWindow(window))
        return parts;
    const internal::ScrollBarLayout layout = internal::LayOutScrollBar(window, bar);
    if (!layout.shown)
        return parts;
    const RECT frame = internal::WindowScreenRect(window);
    // The layout counts from the window's outer corner: with the frame at (100, 50), a thumb at
    // (180, 40) lands at (280, 90). Empty parts are not moved.
    auto onScreen = [&](RECT r) {
        if (!IsRectEmpty(&r))
            OffsetRect(&r, frame.left, frame.top);
        return r;
    };
    parts.lineUp = onScreen(layout.lineUp);
    parts.pageUp = onScreen(layout.pageUp);
    parts.thumb = onScreen(layout.thumb);
    parts.pageDown = onScreen(layout.pageDown);
    parts.lineDown = onScreen(layout.lineDown);
    return parts;
}

} // namespace win16::automation
