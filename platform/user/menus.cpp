// Menu records and the menu functions of USER: making, changing and reading menus, menus
// from a module's templates, a window's menu bar.
#include "menu_internal.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"
#include "../kernel/resources_internal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace win16::internal {
namespace {

// Keeps every menu as a record in one map from handle to Menu, and works on these records for
// windows, templates and callers. Popups are records of their own that a parent item names by
// handle, so the tree is walked by looking handles up again. Most calls that address an item go
// through Locate, then read or change the item found. Calls that add, replace or remove items end
// in Touched, which lays out the bar of a window showing that menu. Destroying a menu first
// detaches it from windows, then frees it with its popups.
std::map<WORD, std::unique_ptr<Menu>> &Menus() {
    static std::map<WORD, std::unique_ptr<Menu>> menus;
    return menus;
}

HandleCounter &Handles() {
    static HandleCounter handles{0x2000};
    return handles;
}

// Clearing the map frees all menus at once, popups included, because the map is their only owner.
ResetHook resetMenus{[] {
    Menus().clear();
    Handles().Restart();
}};

// The flags an item keeps.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR |
                            MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP | MF_HILITE | MF_BITMAP |
                            MF_OWNERDRAW;

HMENU NewMenu(bool popup) {
    auto &menus = Menus();
    // The test passes over handles still in the map, so a live menu's handle is not given out
    // twice.
    HMENU h = static_cast<HMENU>(Handles().Next([&](WORD w) { return menus.count(w) != 0; }));
    auto m = std::make_unique<Menu>();
    m->handle = h;
    m->popup = popup;
    menus[h] = std::move(m);
    return h;
}

MenuItem MakeItem(UINT flags, UINT idNewItem, LPCSTR text) {
    MenuItem item;
    // The mask drops bits that only steer a call, such as MF_BYPOSITION, so they do not end up in
    // a stored item.
    item.flags = flags & kItemFlags;
    if (flags & MF_POPUP)
        item.popup = static_cast<HMENU>(idNewItem);
    else
        item.id = static_cast<WORD>(idNewItem);
    // A bitmap or owner-drawn item carries no text of its own here; a separator none at all.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text && !IS_INTRESOURCE(text))
        item.text = text;
    return item;
}

// The position of an item in its own menu (found by command, also in popups).
bool Locate(HMENU menu, UINT item, UINT byFlags, Menu *&holder, size_t &index) {
    // The search by command goes depth first in item order, and the first match wins. holder and
    // index are written only on success; holder can be a popup far below the menu asked for. A
    // search by position stays in the given menu.
    Menu *m = FindMenu(menu);
    if (!m)
        return false;
    if (byFlags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return false;
        holder = m;
        index = item;
        return true;
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem &it = m->items[i];
        // Popup items and separators are passed over, so looking for command 0 does not stop at a
        // separator whose id is 0.
        if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.id == static_cast<WORD>(item)) {
            holder = m;
            index = i;
            return true;
        }
        if ((it.flags & MF_POPUP) && Locate(it.popup, item, byFlags, holder, index))
            return true;
    }
    return false;
}

// A menu belongs to a window's bar: the window is to lay it out again.
void Touched(HMENU menu) {
    // Only a window whose bar is this very handle matches; passing the handle of a popup inside
    // the bar lays out nothing.
    for (auto &[h, w] : WindowTable())
        if (w->menu == menu)
            LayOutMenuBar(static_cast<HWND>(h));
}

void DestroyTree(HMENU menu, int depth) {
    auto it = Menus().find(menu);
    if (it == Menus().end() || depth > 64)
        return;
    // The record leaves the map before its popups are visited. If a popup leads back to this menu,
    // the lookup above finds nothing and the recursion ends; the local pointer keeps the items
    // alive for the loop.
    std::unique_ptr<Menu> m = std::move(it->second);
    Menus().erase(it);
    for (const MenuItem &item : m->items)
        if (item.flags & MF_POPUP)
            DestroyTree(item.popup, depth + 1);
}

// Menus from a template: the items of one menu, up to and with its MF_END item; popups
// read their own items after them. Answers false for a template that runs out.
bool ReadTemplate(HMENU into, const res::MenuItemTemplate *items, WORD count, WORD &at, int depth) {
    if (depth > 32)
        return false;
    while (at < count) {
        // The position is shared by all levels through the reference. For File (popup), Open, Exit
        // with MF_END, Help with MF_END, the outer call takes entry 0, the inner one takes 1 and
        // 2, and the outer one goes on at 3.
        const res::MenuItemTemplate &t = items[at++];
        UINT flags = t.flags & ~MF_END;
        UINT id = t.id;
        if (flags & MF_POPUP) {
            HMENU popup = NewMenu(true);
            if (!ReadTemplate(popup, items, count, at, depth + 1))
                return false;
            id = popup;
        }
        // MF_END is tested on the template's own flags after this, since flags has lost it. On a
        // popup entry it therefore ends the outer menu only once the popup's own items are read.
        AppendMenu(into, flags, id, t.text);
        if (t.flags & MF_END)
            return true;
    }
    return false;
}

} // namespace

// The pointer is borrowed from the map. It stays good while other menus come and go, but not past
// the destruction of this one.
Menu *FindMenu(HMENU menu) {
    auto it = Menus().find(menu);
    return it == Menus().end() ? nullptr : it->second.get();
}

// The result points into the holder's item vector, so adding or removing items there can
// invalidate it. owner is set only on success and may name a popup instead of menu.
MenuItem *FindMenuItem(HMENU menu, UINT item, UINT byFlags, HMENU *owner) {
    Menu *holder = nullptr;
    size_t index = 0;
    if (!Locate(menu, item, byFlags, holder, index))
        return nullptr;
    if (owner)
        *owner = holder->handle;
    return &holder->items[index];
}

// Finds the character after the first single ampersand, in lower case for A to Z, or 0 if there is
// none. "Save && E&xit" gives 'x': the doubled pair is skipped as a whole. The search stops at a
// tab or '\a', and a lone ampersand at the very end does not count.
char MnemonicOf(const std::string &text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\t' || text[i] == '\a')
            break;
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i + 1]);
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return 0;
}

namespace {
// The constructor runs during static initialization and registers the hook, so no other code has
// to call DestroyWindowMenus for a window that goes away.
struct MenusGoWithWindows {
    MenusGoWithWindows() { AddWindowDestroyedHook(DestroyWindowMenus); }
} menusGoWithWindows;
} // namespace

// Does less than SetMenu: the bar is laid out, but this function itself asks for no repaint and
// sends no size messages.
void SetWindowBar(HWND hwnd, HMENU menu) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || w->parent || (menu && !FindMenu(menu)))
        return;
    w->menu = menu;
    LayOutMenuBar(hwnd);
}

void DestroyWindowMenus(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    // A window's bar and its system menu go with it, as on Windows.
    if (w->menu)
        DestroyMenu(w->menu);
    if (w->systemMenu)
        DestroyMenu(w->systemMenu);
    w->menu = HMENU{};
    w->systemMenu = HMENU{};
}

} // namespace win16::internal

using namespace win16::internal;

HMENU CreateMenu(void) { return NewMenu(false); }
HMENU CreatePopupMenu(void) { return NewMenu(true); }

BOOL IsMenu(HMENU hMenu) { return FindMenu(hMenu) != nullptr; }

BOOL DestroyMenu(HMENU hMenu) {
    if (!FindMenu(hMenu))
        return FALSE;
    // Windows let go of the handle before the records are freed, so the layout call here already
    // sees a window without a bar.
    for (auto &[h, w] : WindowTable()) {
        if (w->menu == hMenu) {
            w->menu = HMENU{};
            LayOutMenuBar(static_cast<HWND>(h));
        }
        if (w->systemMenu == hMenu)
            w->systemMenu = HMENU{};
    }
    DestroyTree(hMenu, 0);
    return TRUE;
}

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
    if (!lpMenuName)
        return HMENU{};
    const win16::res::MenuTemplate *t = FindMenuTemplate(hInstance, lpMenuName);
    // An empty template counts as missing, so no menu is made for it.
    if (!t || !t->items || t->itemCount == 0)
        return HMENU{};
    HMENU menu = NewMenu(false);
    WORD at = 0;
    if (!ReadTemplate(menu, t->items, t->itemCount, at, 0)) {
        DestroyMenu(menu);
        return HMENU{};
    }
    return menu;
}

BOOL AppendMenu(HMENU hMenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    Menu *m = FindMenu(hMenu);
    // A popup has to exist before an item can refer to it; otherwise nothing is added.
    if (!m || ((fuFlags & MF_POPUP) && !FindMenu(static_cast<HMENU>(idNewItem))))
        return FALSE;
    m->items.push_back(MakeItem(fuFlags, idNewItem, lpszNewItem));
    Touched(hMenu);
    return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    Menu *m = FindMenu(hMenu);
    if (!m || ((fuFlags & MF_POPUP) && !FindMenu(static_cast<HMENU>(idNewItem))))
        return FALSE;
    Menu *holder = m;
    size_t index = m->items.size(); // a place that is not there: at the end
    // fuFlags does two jobs: it says how idItem is read and what the new item is. By command the
    // match may lie in a popup, and the new item then goes into that popup, before the match.
    if (!Locate(hMenu, idItem, fuFlags, holder, index)) {
        holder = m;
        index = m->items.size();
    }
    holder->items.insert(holder->items.begin() + static_cast<long>(index),
                         MakeItem(fuFlags, idNewItem, lpszNewItem));
    Touched(hMenu);
    return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    Menu *holder = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, idItem, fuFlags, holder, index))
        return FALSE;
    if ((fuFlags & MF_POPUP) && !FindMenu(static_cast<HMENU>(idNewItem)))
        return FALSE;
    MenuItem &item = holder->items[index];
    // A popup that the item leaves is destroyed, as on Windows.
    if ((item.flags & MF_POPUP) && (!(fuFlags & MF_POPUP) || item.popup != static_cast<HMENU>(idNewItem)))
        DestroyTree(item.popup, 0);
    // Destroying the popup may have freed the menu that holds the item, so the old pointer is
    // dropped and the place looked up afresh.
    holder = nullptr;
    Locate(hMenu, idItem, fuFlags, holder, index);
    if (!holder)
        return FALSE;
    // The item is replaced whole: a check mark or grayed state is lost unless fuFlags gives it
    // again.
    holder->items[index] = MakeItem(fuFlags, idNewItem, lpszNewItem);
    Touched(hMenu);
    return TRUE;
}

namespace {
BOOL Take(HMENU hMenu, UINT idItem, UINT fuFlags, bool destroyPopup) {
    Menu *holder = nullptr;
    size_t index = 0;
    if (!Locate(hMenu, idItem, fuFlags, holder, index))
        return FALSE;
    // A copy, because the popup handle is still needed after the erase.
    MenuItem item = holder->items[index];
    holder->items.erase(holder->items.begin() + static_cast<long>(index));
    if (destroyPopup && (item.flags & MF_POPUP))
        DestroyTree(item.popup, 0);
    Touched(hMenu);
    return TRUE;
}
} // namespace

BOOL DeleteMenu(HMENU hMenu, UINT idItem, UINT fuFlags) { return Take(hMenu, idItem, fuFlags, true); }
// The popup of a removed item stays alive under its handle, so the caller can attach it elsewhere
// or has to destroy it.
BOOL RemoveMenu(HMENU hMenu, UINT idItem, UINT fuFlags) { return Take(hMenu, idItem, fuFlags, false); }

BOOL CheckMenuItem(HMENU hMenu, UINT idCheckItem, UINT uCheck) {
    MenuItem *item = FindMenuItem(hMenu, idCheckItem, uCheck);
    if (!item)
        return -1;
    // The answer is the earlier state, MF_CHECKED or 0, which leaves -1 free to mean that no item
    // was found.
    UINT old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return static_cast<BOOL>(old);
}

BOOL EnableMenuItem(HMENU hMenu, UINT idEnableItem, UINT uEnable) {
    MenuItem *item = FindMenuItem(hMenu, idEnableItem, uEnable);
    if (!item)
        return -1;
    UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together; MF_ENABLED is zero, so passing it clears them.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT idHiliteItem, UINT fuHilite) {
    Menu *holder = nullptr;
    size_t index = 0;
    if (!FindWindowRecord(hWnd) || !Locate(hMenu, idHiliteItem, fuHilite, holder, index))
        return FALSE;
    MenuItem &item = holder->items[index];
    item.flags = (item.flags & ~MF_HILITE) | (fuHilite & MF_HILITE);
    // Only an item directly in this window's bar needs the frame redrawn; one inside a popup does
    // not.
    if (GetMenu(hWnd) == holder->handle)
        RedrawFrame(hWnd);
    return TRUE;
}

UINT GetMenuState(HMENU hMenu, UINT idItem, UINT fuFlags) {
    MenuItem *item = FindMenuItem(hMenu, idItem, fuFlags);
    if (!item)
        return static_cast<UINT>(-1);
    UINT state = item->flags & ~MF_POPUP;
    if (item->flags & MF_POPUP) {
        Menu *popup = FindMenu(item->popup);
        size_t count = popup ? std::min<size_t>(popup->items.size(), 0xFF) : 0;
        // The item count goes in the high byte, capped at 255 to fit. A grayed popup with 3 items
        // gives 0x0311. Cutting the flags to the low byte keeps MF_OWNERDRAW from mixing with the
        // count.
        state = static_cast<UINT>((count << 8) | (state & 0xFF) | MF_POPUP);
    }
    return state;
}

int GetMenuString(HMENU hMenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags) {
    MenuItem *item = FindMenuItem(hMenu, idItem, fuFlags);
    if (!item)
        return 0;
    // Without a usable buffer the answer is the full text length. The check also keeps cbMax - 1
    // below from going negative.
    if (!lpsz || cbMax <= 0)
        return static_cast<int>(item->text.size());
    // One byte is kept for the terminator: "Open" with cbMax 3 gives "Op" and answers 2.
    size_t n = std::min(item->text.size(), static_cast<size_t>(cbMax - 1));
    std::memcpy(lpsz, item->text.data(), n);
    lpsz[n] = '\0';
    return static_cast<int>(n);
}

int GetMenuItemCount(HMENU hMenu) {
    Menu *m = FindMenu(hMenu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int pos) {
    Menu *m = FindMenu(hMenu);
    // A popup item has no command id, so it answers -1 just like a position out of range.
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size() || (m->items[size_t(pos)].flags & MF_POPUP))
        return static_cast<UINT>(-1);
    return m->items[size_t(pos)].id;
}

HMENU GetSubMenu(HMENU hMenu, int pos) {
    Menu *m = FindMenu(hMenu);
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size() || !(m->items[size_t(pos)].flags & MF_POPUP))
        return HMENU{};
    return m->items[size_t(pos)].popup;
}

DWORD GetMenuCheckMarkDimensions(void) { return MAKELONG(14, 14); }

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
    Window *w = FindWindowRecord(hWnd);
    // Only a top-level window has a bar; a child's "menu" is its id.
    if (!w || w->parent || (hMenu && !FindMenu(hMenu)))
        return FALSE;
    // The menu that was there before is not destroyed; it stays valid under its handle. A zero
    // hMenu takes the bar away.
    w->menu = hMenu;
    DrawMenuBar(hWnd);
    return TRUE;
}

HMENU GetMenu(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w && !w->parent ? w->menu : HMENU{};
}

void DrawMenuBar(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || w->parent)
        return;
    // The height has to be read before the layout, which may change it; the comparison below
    // decides whether the window is told.
    int before = w->menuBarHeight;
    LayOutMenuBar(hWnd);
    // Looked up again, so that the code below does not rely on a record from before the layout.
    w = FindWindowRecord(hWnd);
    if (!w)
        return;
    if (w->style & WS_VISIBLE)
        InvalidateRect(hWnd, nullptr, TRUE); // the frame with the bar, and the client area
    if (w->menuBarHeight != before) {
        // The client area is smaller or larger now: the window hears so, as after sizing.
        RECT now{};
        GetClientRect(hWnd, &now);
        SendMessage(hWnd, WM_SIZE, (w->style & WS_MAXIMIZE) ? 2 : 0, MAKELPARAM(now.right, now.bottom));
        // Taken after WM_SIZE has been handled, so it reflects a move made by that handler. The
        // handler may also destroy the window, so w is not read from here on.
        POINT o = ClientOriginOnScreen(hWnd);
        SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
}
