// The media window's answers to the viewer's size query and render request.
#include "media/media_create.h"
#include "host/controls/render_picture.h"

#include "media/media_state.h"

// A window without a record or without an MCI window answers 0 x 0.
LRESULT QueryMediaSize(HWND window, HDC target, POINT *size) {
    if (!size)
        return 1;
    MediaState *state = FindMedia(window);
    if (!state || !IsWindow(state->mediaWindow)) {
        size->x = size->y = 0;
        return 1;
    }
    RECT client;
    GetClientRect(state->mediaWindow, &client);
    state->width = client.right;
    state->height = client.bottom;

    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const double sx = GetDeviceCaps(screen, LOGPIXELSX);
    const double sy = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    const double tx = GetDeviceCaps(target, LOGPIXELSX);
    const double ty = GetDeviceCaps(target, LOGPIXELSY);
    if (sx == 0 || sy == 0) {
        size->x = size->y = 0;
        return 1;
    }
    // The division comes first in both, then the product is truncated toward zero.
    size->x = static_cast<int16_t>(tx / sx * state->width);
    size->y = static_cast<int16_t>(state->height / sy * ty);
    return 1;
}

LRESULT RenderMedia(HWND window, WPARAM format, const RENDERREQUEST *request) {
    if (!IsWindow(window))
        return DefWindowProc(window, EWM_RENDER, format, reinterpret_cast<LPARAM>(request));
    if (format != CF_BITMAP || !request)
        return 0;
    // A white picture of the media window's size: the media itself is not drawn.
    HBITMAP picture = RenderWindowPicture(window, request->hdc, nullptr, nullptr);
    return MAKELRESULT(static_cast<WORD>(picture), 0);
}
