/*
 * Draws into a bitmap through a temporary memory device context, which is released on every return
 * path; the bitmap goes to the caller.
 */
#include "host/controls/render_picture.h"

#include <helpext.h>

HBITMAP RenderWindowPicture(HWND window, HDC target, void (*draw)(HDC dc, const void *context),
                            const void *context) {
    HDC memory = CreateCompatibleDC(HDC{});
    if (memory == HDC{})
        return HBITMAP{};
    POINT size{0, 0};
    SendMessage(window, EWM_QUERYSIZE, static_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(&size));
    HBITMAP picture = CreateCompatibleBitmap(target, size.x, size.y);
    if (picture == HBITMAP{}) {
        DeleteDC(memory);
        return HBITMAP{};
    }
    HGDIOBJ old = SelectObject(memory, static_cast<HGDIOBJ>(picture));
    SetBkColor(memory, RGB(255, 255, 255));
    RECT all;
    SetRect(&all, 0, 0, size.x, size.y);
    // An empty string with ETO_OPAQUE paints just the rectangle in the background colour.
    ExtTextOut(memory, 0, 0, ETO_OPAQUE, &all, "", 0, nullptr);
    if (draw)
        draw(memory, context);
    // The bitmap must be selected out before the device context goes, so the caller can select it
    // elsewhere.
    SelectObject(memory, old);
    DeleteDC(memory);
    return picture;
}
