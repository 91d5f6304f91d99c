// The help window's menu bar (menu_bar.h): its standard commands and a help file's own menus
// and items.
#include "menu_bar.h"

#include "bookmarks.h"
#include "menu_ids.h"
#include "topic_copy.h"

#include "../viewer.h"
#include "../viewer_module.h"

#include <commdlg.h>
#include <path_case.h>
#include <win16/host.h>

#include <filesystem>

namespace viewer {
namespace {

// In the order of the popups in the WINHELP menu resource: NameStandardMenus pairs them by
// position, and kBookmarkMenu is an index into the same order. A change in the resource's order
// must be made here too.
constexpr const char *kStandardMenus[] = {"MNU_FILE", "MNU_EDIT", "MNU_BOOKMARK", "MNU_HELPON"};
constexpr int kBookmarkMenu = 2;
// 0x0318 - 0x0310 + 1 = 9, one for each digit from 1 to 9 that can be underlined.
constexpr size_t kBookmarksInMenu = IDM_BOOKMARK_LAST - IDM_BOOKMARK_FIRST + 1;

// The range runs on to More..., whose id follows directly on the last bookmark's, so that
// ListBookmarks removes it with the rest.
bool IsBookmarkItem(UINT id) { return id >= IDM_BOOKMARK_FIRST && id <= IDM_BOOKMARK_MORE; }

// A bookmark's name in the menu: its '&' doubled, so that it underlines nothing.
std::string MenuText(size_t index, const std::string &name) {
    // The number is the item's access key: index 0 with the name "R&D" gives "&1 R&&D", shown as
    // "1 R&D" with the 1 underlined.
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : name)
        text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

} // namespace

// The order matters: the bar must be on the window before NameStandardMenus reads it from there,
// and ListBookmarks finds the Bookmark popup through the menus_ that this fills.
void MenuBar::Attach() {
    win16::TaskScope scope(owner_.task());
    HMENU bar = LoadMenu(ViewerModule(), "WINHELP");
    SetMenu(owner_.app(), bar);
    NameStandardMenus();
    ListBookmarks();
    nextCommand_ = IDM_AUTHOR_FIRST;
    win16::SetTaskAccelerators(owner_.task(), owner_.app(), LoadAccelerators(ViewerModule(), "WINHELP"));
}

// Finds the popups by position, so it is right only on a freshly loaded bar, before InsertMenu has
// moved any of them. Clearing menus_ also forgets the menus a help file added.
void MenuBar::NameStandardMenus() {
    menus_.clear();
    HMENU bar = GetMenu(owner_.app());
    for (int i = 0; i < static_cast<int>(std::size(kStandardMenus)); ++i)
        menus_.push_back(NamedMenu{kStandardMenus[i], GetSubMenu(bar, i)});
}

void MenuBar::Reset() {
    win16::TaskScope scope(owner_.task());
    HWND app = owner_.app();
    // Before the main window is made, or after it is destroyed, there is no bar to put back.
    if (app == HWND{} || !IsWindow(app))
        return;
    // SetMenu does not destroy the menu it replaces, so the old bar is kept aside and destroyed
    // once the window no longer uses it. Its popups go with it, those from InsertMenu included.
    HMENU old = GetMenu(app);
    SetMenu(app, LoadMenu(ViewerModule(), "WINHELP"));
    if (old != HMENU{})
        DestroyMenu(old);
    // The items' popup handles died with the old bar, and with no item left the command ids can
    // start again from the first.
    items_.clear();
    nextCommand_ = IDM_AUTHOR_FIRST;
    NameStandardMenus();
    ListBookmarks();
    // Always on Top belongs to the window, not to the help file, so onTop_ outlives the reset and
    // the newly loaded item needs its check mark set from it.
    CheckMenuItem(GetMenu(app), IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (onTop_ ? MF_CHECKED : MF_UNCHECKED));
    DrawMenuBar(app);
}

// The Bookmark menu: Define..., what a help file added, then a separator and the bookmarks
// (at most nine, then More... for the rest).
void MenuBar::ListBookmarks() {
    HMENU menu = menus_.size() > size_t(kBookmarkMenu) ? menus_[kBookmarkMenu].popup : HMENU{};
    if (menu == HMENU{})
        return;
    // What the list was: its items and the separator before them.
    bool nextListed = false;
    // Goes from the end so that a deletion does not shift the positions still to be visited. In
    // Define, separator, 1, 2, the two bookmarks go first, then the separator, because nextListed
    // says a bookmark followed it; Define stays. A separator before anything else is kept.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const bool listed = IsBookmarkItem(GetMenuItemID(menu, i));
        const bool separator = (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (listed || (separator && nextListed))
            DeleteMenu(menu, UINT(i), MF_BYPOSITION);
        nextListed = listed;
    }
    // Read from the file each time, and added at the end: items a help file has appended since the
    // last listing therefore come before the list.
    std::vector<Bookmark> bookmarks = ReadBookmarks(owner_.helpFile());
    if (bookmarks.empty())
        return;
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    for (size_t i = 0; i < bookmarks.size() && i < kBookmarksInMenu; ++i)
        AppendMenu(menu, MF_STRING, UINT(IDM_BOOKMARK_FIRST + i), MenuText(i, bookmarks[i].name).c_str());
    if (bookmarks.size() > kBookmarksInMenu)
        AppendMenu(menu, MF_STRING, IDM_BOOKMARK_MORE, "&More...");
}

void MenuBar::InitPopup(HMENU popup) {
    win16::TaskScope scope(owner_.task());
    const UINT topic = owner_.view().topic() != nullptr ? MF_ENABLED : MF_GRAYED;
    // This runs for whichever popup opens. EnableMenuItem and CheckMenuItem do nothing when the
    // popup has no item with the id, so there is no need to ask which one it is.
    EnableMenuItem(popup, IDM_PRINT_TOPIC, MF_BYCOMMAND | topic);
    EnableMenuItem(popup, IDM_COPY, MF_BYCOMMAND | topic);
    EnableMenuItem(popup, IDM_BOOKMARK_DEFINE, MF_BYCOMMAND | topic);
    CheckMenuItem(popup, IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (onTop_ ? MF_CHECKED : MF_UNCHECKED));
    if (menus_.size() > size_t(kBookmarkMenu) && popup == menus_[kBookmarkMenu].popup)
        ListBookmarks(); // another help window may have changed them
}

void MenuBar::SetAlwaysOnTop(bool on) {
    onTop_ = on;
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored; only the window's place in the
    // stacking order changes.
    SetWindowPos(owner_.app(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CheckMenuItem(GetMenu(owner_.app()), IDM_ALWAYS_ON_TOP, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// True means the id was one of the bar's, even when there was nothing to do, such as Copy without
// a topic. Standard commands are tried first, then the bookmark range, then the help file's items.
bool MenuBar::Command(WORD id) {
    win16::TaskScope scope(owner_.task());
    switch (id) {
    case IDM_OPEN: {
        // Help files here are also read from the project beside them, so the first type
        // lists projects too, and a name need not be an existing file: the viewer says
        // itself what it cannot open.
        char file[1024] = "";
        std::string folder = std::filesystem::path(owner_.helpFile()).parent_path().string();
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner_.app();
        // Pairs of label and pattern, ended by an empty string: the last \0 written here and the
        // literal's own terminator together make that end.
        ofn.lpstrFilter = "Help Files (*.HLP;*.HPJ)\0*.hlp;*.hpj\0All Files (*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = folder.c_str();
        ofn.lpstrTitle = "Open";
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        if (GetOpenFileName(&ofn))
            owner_.JumpContents(file);
        return true;
    }
    case IDM_PRINT_TOPIC:
        owner_.Print();
        return true;
    case IDM_EXIT:
        owner_.Close();
        return true;
    case IDM_COPY:
        if (const helpproject::Topic *t = owner_.view().topic())
            if (!CopyTextToClipboard(owner_.app(), t->text))
                owner_.Report("The topic could not be copied: the clipboard is in use.");
        return true;
    case IDM_BOOKMARK_DEFINE:
        // Deleting counts as a change too, so the list is made again even when the dialog was
        // cancelled after a deletion.
        if (owner_.view().topic() != nullptr && DefineBookmark(owner_))
            ListBookmarks();
        return true;
    case IDM_BOOKMARK_MORE:
        ChooseBookmark(owner_);
        return true;
    case IDM_ALWAYS_ON_TOP:
        SetAlwaysOnTop(!onTop_);
        return true;
    case IDM_ABOUT:
        owner_.About();
        return true;
    default:
        break;
    }
    if (id >= IDM_BOOKMARK_FIRST && id <= IDM_BOOKMARK_LAST) {
        std::vector<Bookmark> bookmarks = ReadBookmarks(owner_.helpFile());
        // The id gives the position: 0x0312 is index 2, the third bookmark. A position past the
        // end of the list read now does nothing.
        size_t index = id - IDM_BOOKMARK_FIRST;
        if (index < bookmarks.size())
            GoToBookmark(owner_, bookmarks[index]);
        return true;
    }
    for (const AuthorItem &item : items_)
        if (item.command == id) {
            // The return right after the macro matters as well: the macro may add or remove items,
            // after which the loop's reference and iterators into items_ are no longer valid.
            std::string macro = item.macro; // the macro may delete the item
            owner_.RunMacro(macro);
            return true;
        }
    return false;
}

// Finds both standard menus and those of the help file, without regard to case. report is false
// when InsertMenu asks whether an id is free, since there a missing menu is the good case.
HMENU MenuBar::Popup(const std::string &menuId, bool report) {
    for (const NamedMenu &m : menus_)
        if (helpproject::EqualNoCase(m.id, menuId))
            return m.popup;
    if (report)
        owner_.Report("There is no menu with the id \"" + menuId + "\".");
    return HMENU{};
}

// The pointer leads into items_, so it holds only until an item is added or erased; callers use it
// at once and do not keep it.
MenuBar::AuthorItem *MenuBar::Item(const std::string &itemId, bool report) {
    for (AuthorItem &item : items_)
        if (helpproject::EqualNoCase(item.id, itemId))
            return &item;
    if (report)
        owner_.Report("There is no menu item with the id \"" + itemId + "\".");
    return nullptr;
}

bool MenuBar::InsertMenu(const std::string &menuId, const std::string &name, long long position) {
    if (Popup(menuId, false) != HMENU{}) {
        owner_.Report("A menu with the id \"" + menuId + "\" already exists.");
        return false;
    }
    win16::TaskScope scope(owner_.task());
    HMENU bar = GetMenu(owner_.app());
    HMENU popup = CreatePopupMenu();
    // With the four standard menus, position 0 goes before File and 4 or more goes to the end.
    const int count = GetMenuItemCount(bar);
    // A place past the last menu (or a negative one) puts it at the end.
    if (position < 0 || position >= count)
        ::AppendMenu(bar, MF_POPUP | MF_STRING, UINT(popup), name.c_str());
    else
        ::InsertMenu(bar, UINT(position), MF_BYPOSITION | MF_POPUP | MF_STRING, UINT(popup), name.c_str());
    // Recorded by handle, so later insertions on the bar do not disturb it. The bar now owns the
    // popup, and Reset destroys them together.
    menus_.push_back(NamedMenu{menuId, popup});
    DrawMenuBar(owner_.app());
    return true;
}

bool MenuBar::AddItem(const std::string &menuId, const std::string &itemId, const std::string &name,
                      const std::string &macro, long long position) {
    HMENU popup = Popup(menuId, true);
    if (popup == HMENU{})
        return false;
    if (Item(itemId, false) != nullptr) {
        owner_.Report("A menu item with the id \"" + itemId + "\" already exists.");
        return false;
    }
    // Ids are not given back by DeleteItem; they run from 0x1000 to 0x7FFF, 28672 additions, until
    // Reset starts them again. The checks stand before any change, so a refused item leaves the
    // menu as it was.
    if (nextCommand_ > IDM_AUTHOR_LAST) {
        owner_.Report("No more menu items can be added.");
        return false;
    }
    win16::TaskScope scope(owner_.task());
    const WORD command = nextCommand_++;
    const int count = GetMenuItemCount(popup);
    if (position < 0 || position >= count)
        ::AppendMenu(popup, MF_STRING, command, name.c_str());
    else
        ::InsertMenu(popup, UINT(position), MF_BYPOSITION | MF_STRING, command, name.c_str());
    // The popup is stored with the item so that deleting, checking and greying go straight to the
    // right menu; command is what ties a WM_COMMAND back to the macro.
    items_.push_back(AuthorItem{itemId, command, macro, popup});
    return true;
}

bool MenuBar::AppendItem(const std::string &menuId, const std::string &itemId, const std::string &name,
                         const std::string &macro) {
    // A negative position means the end of the menu.
    return AddItem(menuId, itemId, name, macro, -1);
}

bool MenuBar::InsertItem(const std::string &menuId, const std::string &itemId, const std::string &name,
                         const std::string &macro, long long position) {
    return AddItem(menuId, itemId, name, macro, position);
}

bool MenuBar::DeleteItem(const std::string &itemId) {
    AuthorItem *item = Item(itemId, true);
    if (item == nullptr)
        return false;
    win16::TaskScope scope(owner_.task());
    // The menu entry goes first, while item still points at a live element; erasing it from items_
    // ends the pointer's use.
    DeleteMenu(item->menu, item->command, MF_BYCOMMAND);
    items_.erase(items_.begin() + (item - items_.data()));
    return true;
}

bool MenuBar::CheckItem(const std::string &itemId, bool checked) {
    AuthorItem *item = Item(itemId, true);
    if (item == nullptr)
        return false;
    win16::TaskScope scope(owner_.task());
    CheckMenuItem(item->menu, item->command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    return true;
}

bool MenuBar::EnableItem(const std::string &itemId, bool enabled) {
    AuthorItem *item = Item(itemId, true);
    if (item == nullptr)
        return false;
    win16::TaskScope scope(owner_.task());
    EnableMenuItem(item->menu, item->command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    return true;
}

// Only the stored macro changes. Command reads it when the item is chosen, so the menu itself
// needs no update.
bool MenuBar::ChangeItemBinding(const std::string &itemId, const std::string &macro) {
    AuthorItem *item = Item(itemId, true);
    if (item != nullptr)
        item->macro = macro;
    return item != nullptr;
}

} // namespace viewer
