#include "button/button_messages.h"
#include "host/controls/render_picture.h"

#include "button/button_face.h"

#include <helpext.h>

namespace {

int16_t Clamped16(double size) {
    if (!(size > -32768.0)) // also not a number
        return size < 0 ? -32768 : 0;
    return size < 32767.0 ? static_cast<int16_t>(size) : int16_t{32767};
}

} // namespace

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
    // first; both are truncated toward zero, and a size beyond 16 bits (a face of 32,767
    // pixels on a device of more dots per inch than the screen) is the largest 16-bit size.
    size->x = Clamped16(tx * state->width / sx);
    size->y = Clamped16(state->height / sy * ty);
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
