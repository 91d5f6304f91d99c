// The parts of the QVBTN window procedure that answer the viewer's embedded-window
// requests: the size on a device, and a picture of the button.
#pragma once

#include "button/button_state.h"

#include <helpext.h>

// EWM_QUERYSIZE: the face size scaled from the screen's resolution to the target's, into
// size; answers 1. A window without a record answers a size of 0 x 0.
LRESULT QueryButtonSize(HWND window, HDC target, POINT *size);

// EWM_RENDER: 0 for CF_TEXT, and for CF_BITMAP a new bitmap of the button (the caller owns
// it) in the low word, or 0 when it cannot be made (also for a null request or a window
// without a record). A window that is gone gets DefWindowProc.
LRESULT RenderButton(HWND window, WPARAM format, const RENDERREQUEST *request);
