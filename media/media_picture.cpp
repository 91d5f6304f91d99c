// The media window's answers to the viewer's size query and render request.
#include "media/media_create.h"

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
    HDC memory = CreateCompatibleDC(HDC{});
    if (memory == HDC{})
        return 0;
    POINT size{0, 0};
    SendMessage(window, EWM_QUERYSIZE, static_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(&size));
    HBITMAP picture = CreateCompatibleBitmap(request->hdc, size.x, size.y);
    if (picture == HBITMAP{}) {
        DeleteDC(memory);
        return 0;
    }
    HGDIOBJ old = SelectObject(memory, static_cast<HGDIOBJ>(picture));
    SetBkColor(memory, RGB(255, 255, 255));
    RECT all;
    SetRect(&all, 0, 0, size.x, size.y);
    ExtTextOut(memory, 0, 0, ETO_OPAQUE, &all, "", 0, nullptr);
    SelectObject(memory, old);
    DeleteDC(memory);
    return MAKELRESULT(static_cast<WORD>(picture), 0);
}
