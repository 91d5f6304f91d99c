// The picture that an embedded window hands the viewer for a render request.
#pragma once

#include <windows.h>

// A bitmap of the window's size (asked with its own EWM_QUERYSIZE on a memory device context
// compatible with the screen), compatible with target, filled white and then drawn by draw
// (which may be null) on that memory device context. 0 when no memory device context or no
// bitmap can be had. The caller owns the bitmap.
HBITMAP RenderWindowPicture(HWND window, HDC target, void (*draw)(HDC dc, const void *context),
                            const void *context);
