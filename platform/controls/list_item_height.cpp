// The default row height of list boxes and combo-box lists: a line of the control's font, as
// Windows measures it (the font's cell height). The font is the one WM_SETFONT gave the
// control; before it has one (while it is being made), that of the dialog it stands in, which
// the dialog manager gives every control next; else the system font (16 pixels).
#include "controls_internal.h"

#include "../gdi/gdi_user.h"
#include "../user/window_internal.h"

namespace win16::internal {

int ListItemHeight(HWND list) {
    Window *w = FindWindowRecord(list);
    HFONT font = w ? w->font : HFONT{};
    if (!font && w && w->parent)
        if (Window *p = FindWindowRecord(w->parent); p && p->isDialog)
            font = p->dialog.font;
    if (!font)
        font = HFONT(WORD(GetStockObject(SYSTEM_FONT)));
    HDC hdc = GetDC(HWND{});
    HGDIOBJ old = SelectObject(hdc, HGDIOBJ(font));
    int height = FontLineHeight(hdc);
    SelectObject(hdc, old);
    ReleaseDC(HWND{}, hdc);
    return height > 0 ? height : 13;
}

} // namespace win16::internal
