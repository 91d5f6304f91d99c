// Reading menus as a person sees them (automation.h): the bar of a window, the popups open.
#include "automation_internal.h"

#include "../user/menu_internal.h"

namespace win16::automation {
namespace {

MenuItemInfo Info(const internal::MenuItem &item, RECT onScreen, bool selected) {
    MenuItemInfo info;
    info.text = item.text;
    info.popup = (item.flags & MF_POPUP) != 0;
    info.separator = (item.flags & MF_SEPARATOR) != 0;
    // Popups and separators report id 0, so a caller must tell them apart by the flags or the
    // text.
    info.id = info.popup || info.separator ? 0 : item.id;
    // Either flag counts, so an item that is disabled without being drawn gray is reported as
    // grayed too.
    info.grayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    info.checked = (item.flags & MF_CHECKED) != 0;
    info.selected = selected;
    info.rect = onScreen;
    return info;
}

} // namespace

std::vector<MenuItemInfo> MenuBar(HWND window) {
    std::vector<MenuItemInfo> out;
    // A window without a menu gives an empty list. The highlighted bar item is known by its own
    // MF_HILITE flag, whereas OpenMenus compares indexes with the popup's selection.
    internal::Menu *m = internal::FindMenu(GetMenu(window));
    if (!m)
        return out;
    for (size_t i = 0; i < m->items.size(); ++i)
        out.push_back(Info(m->items[i], internal::MenuBarItemOnScreen(window, static_cast<int>(i)),
                           (m->items[i].flags & MF_HILITE) != 0));
    return out;
}

std::vector<OpenMenuInfo> OpenMenus() {
    std::vector<OpenMenuInfo> out;
    for (HWND popup : internal::OpenPopupWindows()) {
        OpenMenuInfo info;
        info.hwnd = popup;
        GetWindowRect(popup, &info.rect);
        internal::Menu *m = internal::FindMenu(internal::PopupWindowMenu(popup));
        int selected = internal::PopupWindowSelection(popup);
        // A popup whose menu is not found is still listed, with its rectangle and no items.
        for (size_t i = 0; m && i < m->items.size(); ++i) {
            RECT r = m->items[i].rect;
            // Item rectangles count from the popup window's corner: an item at (3, 20) in a popup
            // at (100, 50) is reported at (103, 70).
            OffsetRect(&r, info.rect.left, info.rect.top);
            info.items.push_back(Info(m->items[i], r, static_cast<int>(i) == selected));
        }
        out.push_back(std::move(info));
    }
    return out;
}

RECT SystemMenuBox(HWND window) { return internal::SystemBoxOnScreen(window); }

// The value -2 stands for the system box and cannot clash with a bar item, whose index starts at
// 0.
bool SystemMenuBoxPressed(HWND window) { return internal::TrackedBarSelection(window) == -2; }

RECT MinimizeBox(HWND window) { return internal::CaptionBoxOnScreen(window, HTREDUCE); }
RECT MaximizeBox(HWND window) { return internal::CaptionBoxOnScreen(window, HTZOOM); }

} // namespace win16::automation
