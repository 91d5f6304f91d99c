// Menus as Windows 3.1 draws them: the bar in the menu colour below the caption with a black
// line under it, its items in the system font and the selected one in the highlight colours;
// popups with a black border, a check mark at the left of checked items, greyed text for
// greyed items, a line for separators, an arrow for items with a submenu, the accelerator's
// name in a column after the texts. The system-menu box shows inverted while its menu is
// tracked (Windows 3.1; Windows 95 leaves its caption icon as it is).
#include "gdi_internal.h"

#include "../user/menu_internal.h"
#include "../user/menu_metrics.h"

#include <win16/gdi.h>

namespace win16::internal {
namespace {

void Fill(HDC dc, int l, int t, int r, int b, int colour) {
    RECT rc{int16_t(l), int16_t(t), int16_t(r), int16_t(b)};
    HBRUSH brush = CreateSolidBrush(GetSysColor(colour));
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// A check mark in the colour of the text: a short stroke down and a long one up, two pixels
// thick.
void CheckMark(HDC dc, int left, int middle, int colour) {
    for (int i = 0; i < 3; ++i)
        Fill(dc, left + 3 + i, middle + i - 1, left + 4 + i, middle + i + 1, colour);
    for (int i = 0; i < 6; ++i)
        Fill(dc, left + 6 + i, middle + 1 - i, left + 7 + i, middle + 3 - i, colour);
}

// A solid triangle pointing right.
void Arrow(HDC dc, int left, int middle, int colour) {
    for (int i = 0; i < 4; ++i)
        Fill(dc, left + i, middle - 3 + i, left + i + 1, middle + 4 - i, colour);
}

void Text(HDC dc, const std::string &text, RECT rc, UINT format, int colour) {
    SetTextColor(dc, GetSysColor(colour));
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_SINGLELINE | DT_VCENTER);
}

int TextColour(const MenuItem &item, bool selected) {
    if (item.flags & (MF_GRAYED | MF_DISABLED))
        return COLOR_GRAYTEXT;
    return selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

} // namespace

void DrawMenuBarLook(HWND hwnd, HDC dc) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    if (TrackedBarSelection(hwnd) == -2 && !Windows95Look()) { // Windows 95 inverts no icon
        RECT box = SystemBoxOnScreen(hwnd);
        RECT outer = WindowScreenRect(hwnd);
        OffsetRect(&box, -outer.left, -outer.top);
        InvertRect(dc, &box);
    }
    Menu *m = FindMenu(w->menu);
    if (!m || w->menuBarHeight <= 0)
        return;
    POINT o = MenuBarOrigin(*w);
    RECT in = BorderInsets(w->style, w->exStyle);
    int right = (w->rect.right - w->rect.left) - in.right;
    int bottom = o.y + w->menuBarHeight;
    Fill(dc, o.x, o.y, right, bottom - 1, COLOR_MENU);
    Fill(dc, o.x, bottom - 1, right, bottom, COLOR_WINDOWFRAME);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (const MenuItem &item : m->items) {
        RECT rc = item.rect;
        OffsetRect(&rc, o.x, o.y);
        if (rc.right > right)
            rc.right = static_cast<int16_t>(right);
        bool selected = (item.flags & MF_HILITE) != 0;
        if (selected)
            Fill(dc, rc.left, rc.top, rc.right, rc.bottom, COLOR_HIGHLIGHT);
        Text(dc, ItemLabel(item.text), rc, DT_CENTER, TextColour(item, selected));
    }
    SelectObject(dc, oldFont);
}

void DrawPopupLook(HDC dc, const Menu &menu, const RECT &client, int selected) {
    Fill(dc, client.left, client.top, client.right, client.bottom, COLOR_MENU);
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem &item = menu.items[i];
        const RECT &rc = item.rect;
        int middle = (rc.top + rc.bottom) / 2;
        if (item.flags & MF_SEPARATOR) {
            Fill(dc, rc.left, middle, rc.right, middle + 1, COLOR_MENUTEXT);
            continue;
        }
        bool isSelected = static_cast<int>(i) == selected;
        if (isSelected)
            Fill(dc, rc.left, rc.top, rc.right, rc.bottom, COLOR_HIGHLIGHT);
        int colour = TextColour(item, isSelected);
        if (item.flags & MF_CHECKED)
            CheckMark(dc, rc.left, middle, colour);
        RECT label{int16_t(rc.left + kCheckColumn), rc.top, int16_t(rc.right - kArrowColumn), rc.bottom};
        Text(dc, ItemLabel(item.text), label, DT_LEFT, colour);
        std::string shortcut = ItemShortcut(item.text);
        if (!shortcut.empty()) {
            RECT column{int16_t(rc.left + menu.shortcutColumn), rc.top, int16_t(rc.right - kArrowColumn), rc.bottom};
            Text(dc, shortcut, column, DT_LEFT | DT_NOPREFIX, colour);
        }
        if (item.flags & MF_POPUP)
            Arrow(dc, rc.right - kArrowColumn + 6, middle, colour);
    }
    SelectObject(dc, oldFont);
}

} // namespace win16::internal
