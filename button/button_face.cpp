#include "button/button_face.h"

#include <cstring>

namespace {

// Bottom and right edges, then left and top edges; lines leave out their end point, so the
// top-right pixel keeps the face colour and the bottom-left one takes the second pen.
void DrawEdges(HDC dc, int w, int h, int bottomRightPen, int topLeftPen) {
    SelectObject(dc, GetStockObject(bottomRightPen));
    MoveTo(dc, 0, h - 1);
    LineTo(dc, w - 1, h - 1);
    LineTo(dc, w - 1, 0);
    SelectObject(dc, GetStockObject(topLeftPen));
    MoveTo(dc, 0, h - 1);
    LineTo(dc, 0, 0);
    LineTo(dc, w - 1, 0);
}

} // namespace

void DrawButtonFace(HDC dc, const ButtonState &state) {
    const int w = state.width;
    const int h = state.height;
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    SetBkColor(dc, kFaceColour);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    RECT face;
    SetRect(&face, 0, 0, w, h);
    const char *caption = state.caption ? state.caption : "";
    const UINT length = static_cast<UINT>(std::strlen(caption));
    if (!state.pressed) {
        ExtTextOut(dc, w / 2, 3, ETO_OPAQUE, &face, caption, length, nullptr);
        DrawEdges(dc, w, h, BLACK_PEN, WHITE_PEN);
    } else {
        ExtTextOut(dc, w / 2 + 1, 4, ETO_OPAQUE, &face, caption, length, nullptr);
        DrawEdges(dc, w, h, WHITE_PEN, BLACK_PEN);
        RECT focus;
        SetRect(&focus, 3, 3, w - 2, h - 2);
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
}
