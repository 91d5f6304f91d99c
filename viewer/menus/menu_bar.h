// The help window's menu bar, a part of the instance: File (Open..., Print Topic, Exit), Edit
// (Copy, Ctrl+Ins), Bookmark (Define..., the help file's bookmarks) and Help (Always on Top,
// About Help...), from the viewer's resources (winhelp.rc), and what a help file adds and
// changes with its macros (InsertMenu, AppendItem, InsertItem, DeleteItem, CheckItem,
// UncheckItem, EnableItem, DisableItem, ChangeItemBinding, ResetMenu).
//
// Menus are named by ids: the standard ones are MNU_FILE, MNU_EDIT, MNU_BOOKMARK and
// MNU_HELPON, InsertMenu names its own; items by the ids AppendItem and InsertItem give them
// (the standard items have none a help file can name). Ids are matched without regard to
// case. What a help file added belongs to it: a jump into another help file, and ResetMenu(),
// put the standard bar back. A menu or item id already used, and an id of none, are
// reported in a message box, as the button macros report theirs, and change nothing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace viewer {

class Instance;

class MenuBar {
public:
    explicit MenuBar(Instance &owner) : owner_(owner) {}

    // Gives the main window its bar and the task its accelerators.
    void Attach();
    // The main window's WM_COMMAND from the bar or an accelerator; false for no item of it.
    bool Command(WORD id);
    // WM_INITMENUPOPUP: greys what cannot be done now, checks Always on Top, and lists the
    // bookmarks.
    void InitPopup(HMENU popup);
    // Back to the standard bar (a new help file, ResetMenu()).
    void Reset();

    // The macros.
    bool InsertMenu(const std::string &menuId, const std::string &name, long long position);
    bool AppendItem(const std::string &menuId, const std::string &itemId, const std::string &name,
                    const std::string &macro);
    bool InsertItem(const std::string &menuId, const std::string &itemId, const std::string &name,
                    const std::string &macro, long long position);
    bool DeleteItem(const std::string &itemId);
    bool CheckItem(const std::string &itemId, bool checked);
    bool EnableItem(const std::string &itemId, bool enabled);
    bool ChangeItemBinding(const std::string &itemId, const std::string &macro);

    bool alwaysOnTop() const { return onTop_; }

private:
    struct NamedMenu {
        std::string id;
        HMENU popup{};
    };
    struct AuthorItem {
        std::string id;
        WORD command = 0;
        std::string macro;
        HMENU menu{};
    };

    HMENU Popup(const std::string &menuId, bool report);
    AuthorItem *Item(const std::string &itemId, bool report);
    bool AddItem(const std::string &menuId, const std::string &itemId, const std::string &name,
                 const std::string &macro, long long position);
    void NameStandardMenus();
    void ListBookmarks();
    void SetAlwaysOnTop(bool on);

    Instance &owner_;
    std::vector<NamedMenu> menus_;
    std::vector<AuthorItem> items_;
    WORD nextCommand_ = 0;
    bool onTop_ = false;
};

} // namespace viewer
