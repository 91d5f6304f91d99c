#include "button/button_messages.h"
#include "host/controls/render_picture.h"

#include "button/button_face.h"

#include <helpext.h>

LRESULT QueryButtonSize(HWND window, HDC target, POINT *size) {
    const ButtonState *state = FindButton(window);
    if (!size)
        return 1;
    if (!state) {
        size->x = size->y = 0;
        return 1;
    }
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
    // The order is part of the answer: the width is multiplied first, the height divided
    // first; both are truncated toward zero.
    size->x = static_cast<int16_t>(tx * state->width / sx);
    size->y = static_cast<int16_t>(state->height / sy * ty);
    return 1;
}

LRESULT RenderButton(HWND window, WPARAM format, const RENDERREQUEST *request) {
    if (!IsWindow(window))
        return DefWindowProc(window, EWM_RENDER, format, reinterpret_cast<LPARAM>(request));
    if (format != CF_BITMAP)
        return 0;
    const ButtonState *state = FindButton(window);
    if (!state || !request)
        return 0;
    auto draw = [](HDC dc, const void *button) {
        DrawButtonFace(dc, *static_cast<const ButtonState *>(button));
    };
    HBITMAP picture = RenderWindowPicture(window, request->hdc, draw, state);
    return MAKELRESULT(static_cast<WORD>(picture), 0);
}
