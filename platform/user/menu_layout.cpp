// Where the items of a menu bar and of a popup menu stand, in the Windows 3.1 metrics: the
// system font, a bar row SM_CYMENU pixels high (its last pixel row the line under the bar),
// popup items of the same height with a column for the check mark at their left.
#include "caption95.h"
#include "menu_internal.h"
#include "menu_metrics.h"
#include "user_internal.h"

#include <win16/gdi.h>

#include <algorithm>

namespace win16::internal {
namespace {

// The width of a text in the system font, its '&' prefixes taken out.
int TextWidth(const std::string &text) {
    if (text.empty())
        return 0;
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after '&' is copied unexamined, so "&File" measures as "File" and "&&" as
        // one '&'. A lone '&' at the end is kept, as nothing follows it.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    HDC dc = GetDC(HWND{});
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int width = LOWORD(GetTextExtent(dc, shown.c_str(), static_cast<int>(shown.size())));
    // The old font goes back before the device context is released.
    SelectObject(dc, old);
    ReleaseDC(HWND{}, dc);
    return width;
}

size_t LabelEnd(const std::string &text) {
    size_t end = text.find_first_of("\t\a");
    return end == std::string::npos ? text.size() : end;
}

int16_t S(int v) { return static_cast<int16_t>(v); }

} // namespace

std::string ItemLabel(const std::string &text) { return text.substr(0, LabelEnd(text)); }

std::string ItemShortcut(const std::string &text) {
    size_t end = LabelEnd(text);
    // The separator itself is skipped: "Open\tCtrl+O" gives "Ctrl+O", and a text without one gives
    // an empty string.
    return end < text.size() ? text.substr(end + 1) : std::string();
}

POINT MenuBarOrigin(const Window &w) {
    RECT in = BorderInsets(w.style, w.exStyle);
    return POINT{in.left, in.top};
}

void LayOutMenuBar(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    Menu *m = w->parent ? nullptr : FindMenu(w->menu);
    if (!m) {
        w->menuBarHeight = 0;
        return;
    }
    RECT in = BorderInsets(w->style, w->exStyle);
    // A window narrower than its borders counts as width 0, not negative.
    int barWidth = std::max(0, (w->rect.right - w->rect.left) - in.left - in.right);
    int row = GetSystemMetrics(SM_CYMENU);
    int x = 0, y = 0;
    // helpFrom equal to the item count means that the current row has no help item yet.
    size_t rowStart = 0, helpFrom = m->items.size();
    // Items from MF_HELP on stand at the right end of their row.
    auto endRow = [&](size_t end) {
        if (helpFrom < end) {
            // Measured once, before any item moves: if the bar is 300 wide and the row ends at
            // 220, its help items all move by 80. A row that already overflows is not moved.
            int shift = barWidth - m->items[end - 1].rect.right;
            for (size_t k = helpFrom; k < end && shift > 0; ++k)
                OffsetRect(&m->items[k].rect, shift, 0);
        }
        helpFrom = m->items.size();
    };
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem &item = m->items[i];
        int width = TextWidth(ItemLabel(item.text)) + 2 * kBarItemPadding;
        bool breakHere = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) && i > 0;
        // The first test leaves at least one item in each row, so an item wider than the bar still
        // gets a place. With a bar of 200, an item of 60 at x 150 would reach 210 and starts a new
        // row.
        if (i > rowStart && (breakHere || x + width > barWidth)) {
            endRow(i);
            rowStart = i;
            x = 0;
            y += row;
        }
        // Must follow the row break: endRow resets helpFrom, and a help item that starts a row
        // would be forgotten.
        if ((item.flags & MF_HELP) && helpFrom == m->items.size())
            helpFrom = i;
        item.rect = RECT{S(x), S(y), S(x + width), S(y + row - 1)};
        x += width;
    }
    endRow(m->items.size());
    // A menu without items still takes one row.
    w->menuBarHeight = y + row;
}

int MenuBarItemAt(HWND hwnd, POINT screen) {
    Window *w = FindWindowRecord(hwnd);
    Menu *m = w && !w->parent ? FindMenu(w->menu) : nullptr;
    if (!m)
        return -1;
    RECT outer = WindowScreenRect(hwnd);
    POINT o = MenuBarOrigin(*w);
    // Item rectangles count from the bar's corner, so the window's position and the bar's origin
    // are taken off; MenuBarItemOnScreen adds them back.
    POINT at{S(screen.x - outer.left - o.x), S(screen.y - outer.top - o.y)};
    if (at.y < 0 || at.y >= w->menuBarHeight)
        return -1;
    for (size_t i = 0; i < m->items.size(); ++i)
        if (PtInRect(&m->items[i].rect, at))
            return static_cast<int>(i);
    return -1;
}

RECT MenuBarItemOnScreen(HWND hwnd, int index) {
    Window *w = FindWindowRecord(hwnd);
    Menu *m = w && !w->parent ? FindMenu(w->menu) : nullptr;
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size())
        return RECT{};
    RECT outer = WindowScreenRect(hwnd);
    POINT o = MenuBarOrigin(*w);
    RECT r = m->items[size_t(index)].rect;
    OffsetRect(&r, outer.left + o.x, outer.top + o.y);
    return r;
}

RECT SystemBoxOnScreen(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    // WS_CAPTION consists of two style bits, so both must be compared; a plain non-zero test would
    // accept a window with only a border.
    if (!w || (w->style & WS_CAPTION) != WS_CAPTION || !(w->style & WS_SYSMENU))
        return RECT{};
    RECT outer = WindowScreenRect(hwnd);
    if (Windows95Look()) {
        // The caption's small icon; a window without one (the modal dialog frame) opens its
        // system menu below the caption's left end.
        Caption95 c = LayOutCaption95(hwnd);
        // The substitute has no width, so no point hits it, yet its left and bottom still anchor
        // the popup.
        RECT r = c.icon.right > c.icon.left ? c.icon : RECT{c.bar.left, c.bar.top, c.bar.left, c.bar.bottom};
        OffsetRect(&r, outer.left, outer.top);
        return r;
    }
    RECT in = BorderInsets(w->style, w->exStyle);
    int frame = in.left, box = GetSystemMetrics(SM_CXSIZE);
    return RECT{S(outer.left + frame), S(outer.top + frame), S(outer.left + frame + box),
                S(outer.top + in.top - 1)};
}

SIZE LayOutPopup(Menu &menu) {
    int labelWidth = 0, shortcutWidth = 0;
    for (const MenuItem &item : menu.items) {
        labelWidth = std::max(labelWidth, TextWidth(ItemLabel(item.text)));
        shortcutWidth = std::max(shortcutWidth, TextWidth(ItemShortcut(item.text)));
    }
    menu.shortcutColumn = kCheckColumn + labelWidth + kShortcutGap;
    // The shortcut column takes room only if some item has a shortcut. Labels of 80 and shortcuts
    // of 40 give 16 + 80 + 16 + 40 + 16 = 168; without shortcuts it is 112.
    int inner = kCheckColumn + labelWidth + (shortcutWidth ? kShortcutGap + shortcutWidth : 0) + kArrowColumn;
    int y = kPopupBorder;
    for (MenuItem &item : menu.items) {
        int height = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : GetSystemMetrics(SM_CYMENU);
        item.rect = RECT{S(kPopupBorder), S(y), S(kPopupBorder + inner), S(y + height)};
        y += height;
    }
    // y began at the top border, so only the bottom one is added here, while the width needs both
    // sides.
    return SIZE{S(inner + 2 * kPopupBorder), S(y + kPopupBorder)};
}

int PopupItemAt(const Menu &menu, POINT client) {
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (PtInRect(&menu.items[i].rect, client))
            return static_cast<int>(i);
    return -1;
}

} // namespace win16::internal
