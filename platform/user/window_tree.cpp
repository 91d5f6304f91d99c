// The window table and tree: parents, owners, siblings in z-order, topmost windows.
#include "user_internal.h"

#include "../gdi/gdi_user.h"

#include <algorithm>
#include <strings.h>

namespace win16::internal {
namespace {

bool IsTopmost(HWND h) {
    Window *w = FindWindowRecord(h);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

// Returns the live list itself, so edits to it change the z-order directly; index 0 is the top. A
// window without a parent, or whose parent has no record, falls back to the top-level order.
std::vector<HWND> &SiblingList(Window &w) {
    if (w.parent)
        if (Window *p = FindWindowRecord(w.parent))
            return p->children;
    return TopLevelOrder();
}

// Where a top-level window goes when raised: above everything of its kind.
size_t TopOfGroup(const std::vector<HWND> &order, bool topmost) {
    if (topmost)
        return 0;
    // Counts the leading topmost windows: for T1, T2, A, B an ordinary window goes to index 2,
    // just under T2.
    size_t i = 0;
    while (i < order.size() && IsTopmost(order[i]))
        ++i;
    return i;
}

// A change of z-order: each visible window that now stands above a visible sibling that stood
// above it before, where the two overlap, paints again (what covered it shows no more).
class Restack {
public:
    // Must be built before the list is touched, because it copies the old order; the comparison
    // runs in the destructor, when the scope that changed the list ends.
    explicit Restack(Window &w) : list_(SiblingList(w)), before_(list_) {}
    ~Restack() {
        for (size_t i = 0; i < list_.size(); ++i) {
            HWND up = list_[i];
            if (!Shows(up))
                continue;
            // A window new to the list is not found and gets end(), which counts as lower than all
            // the others, so it repaints if it overlaps a visible sibling below it. With A, B
            // turned into B, A, only B can match.
            auto wasAt = std::find(before_.begin(), before_.end(), up);
            for (size_t j = i + 1; j < list_.size(); ++j) {
                auto otherWasAt = std::find(before_.begin(), before_.end(), list_[j]);
                if (otherWasAt < wasAt && Shows(list_[j]) && Overlap(up, list_[j])) {
                    InvalidateMoved(up);
                    break;
                }
            }
        }
    }
    Restack(const Restack &) = delete;
    Restack &operator=(const Restack &) = delete;

private:
    static bool Shows(HWND h) {
        Window *w = FindWindowRecord(h);
        return w && (w->style & WS_VISIBLE);
    }
    static bool Overlap(HWND a, HWND b) {
        RECT ra = WindowScreenRect(a), rb = WindowScreenRect(b), both;
        return IntersectRect(&both, &ra, &rb) != FALSE;
    }
    // Declared ahead of before_, which is copied from it: members are initialised in declaration
    // order.
    std::vector<HWND> &list_;
    std::vector<HWND> before_;
};

} // namespace

// Owns the records. Since they sit behind unique_ptr, a Window pointer survives the adding of
// other windows but dies with its own entry.
std::map<WORD, std::unique_ptr<Window>> &WindowTable() {
    static std::map<WORD, std::unique_ptr<Window>> table;
    return table;
}

std::vector<HWND> &TopLevelOrder() {
    static std::vector<HWND> order;
    return order;
}

Window *FindWindowRecord(HWND hwnd) {
    if (hwnd == HWND{})
        return nullptr;
    auto &t = WindowTable();
    auto it = t.find(hwnd);
    return it == t.end() ? nullptr : it->second.get();
}

// Returns a copy, so a caller can walk it while windows are raised or destroyed.
std::vector<HWND> ChildrenInZOrder(HWND parent) {
    if (parent == HWND{})
        return TopLevelOrder();
    Window *w = FindWindowRecord(parent);
    return w ? w->children : std::vector<HWND>{};
}

HWND TopLevelAncestor(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    while (w && w->parent) {
        hwnd = w->parent;
        w = FindWindowRecord(hwnd);
    }
    return w ? hwnd : HWND{};
}

bool VisibleUpTheTree(HWND hwnd, bool minimizedHides) {
    for (Window *w = FindWindowRecord(hwnd); w; w = FindWindowRecord(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return false;
        if (!w->parent)
            return true;
        // The test is on the parent, so a minimized window itself still counts as visible while
        // what is inside it does not.
        if (Window *p = FindWindowRecord(w->parent); minimizedHides && p && (p->style & WS_MINIMIZE))
            return false; // a minimized window shows its icon, not its children
    }
    return false;
}

bool IsVisibleOnScreen(HWND hwnd) { return VisibleUpTheTree(hwnd, true); }

void MakeTopOfZOrder(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    Restack restack(*w);
    auto &list = SiblingList(*w);
    // Taken out before the target index is worked out, so the handle neither appears twice nor
    // counts toward the topmost group.
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    if (w->parent) {
        list.insert(list.begin(), hwnd);
        return;
    }
    // A window owned by a topmost window is topmost too, so that it stays above its owner
    // (a message box of an always-on-top window is not hidden by other topmost windows).
    if (IsTopmost(w->owner))
        w->exStyle |= WS_EX_TOPMOST;
    list.insert(list.begin() + TopOfGroup(list, w->exStyle & WS_EX_TOPMOST), hwnd);
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    // Collected first, because the recursive calls below reorder the list being walked.
    for (HWND h : list)
        if (Window *o = FindWindowRecord(h); o && o->owner == hwnd)
            owned.push_back(h);
    // Raised from the lowest up to keep their order: with X above Y, Y goes up first and X lands
    // on top of it. Windows they own follow by recursion.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        MakeTopOfZOrder(*it);
}

// Places a window in its sibling list: after `after`, at the top (HWND_TOP) or the bottom.
void PlaceInZOrder(HWND hwnd, HWND after) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    if (after == HWND_TOP) {
        MakeTopOfZOrder(hwnd);
        return;
    }
    Restack restack(*w);
    auto &list = SiblingList(*w);
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    size_t pos = list.size();
    if (after != HWND_BOTTOM) {
        auto it = std::find(list.begin(), list.end(), after);
        // If after is not in the list the window goes to the top; in A, B, C with after B it gets
        // index 2.
        pos = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
    }
    if (!w->parent) {
        // Keep topmost windows above the others.
        size_t groupEnd = TopOfGroup(list, false);
        // The asked position is bent to the window's group. In T, A, B the group ends at 1: an
        // ordinary window wanting 0 gets 1, and a topmost one wanting 3 gets 1 as well.
        if (w->exStyle & WS_EX_TOPMOST)
            pos = std::min(pos, groupEnd);
        else
            pos = std::max(pos, groupEnd);
    }
    list.insert(list.begin() + pos, hwnd);
}

} // namespace win16::internal

using namespace win16::internal;

BOOL IsWindow(HWND hWnd) { return FindWindowRecord(hWnd) != nullptr; }

// Follows parents only, at any depth; an owned window is not a child, nor is a window its own
// child.
BOOL IsChild(HWND hWndParent, HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    while (w && w->parent) {
        if (w->parent == hWndParent)
            return TRUE;
        w = FindWindowRecord(w->parent);
    }
    return FALSE;
}

HWND GetParent(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return HWND{};
    return w->parent ? w->parent : w->owner;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return HWND{};
    if (uCmd == GW_OWNER)
        return w->owner;
    if (uCmd == GW_CHILD)
        return w->children.empty() ? HWND{} : w->children.front();
    std::vector<HWND> list = ChildrenInZOrder(w->parent);
    if (list.empty())
        return HWND{};
    auto it = std::find(list.begin(), list.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return (it == list.end() || it + 1 == list.end()) ? HWND{} : *(it + 1);
    case GW_HWNDPREV:
        return (it == list.end() || it == list.begin()) ? HWND{} : *(it - 1);
    default:
        return HWND{};
    }
}

HTASK GetWindowTask(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w ? w->task : HTASK{};
}

// Searches from the top of the z-order and returns the first match, ignoring case. A null class or
// title matches everything; with both null the highest window not being destroyed is returned.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
    for (HWND h : TopLevelOrder()) {
        Window *w = FindWindowRecord(h);
        if (!w || w->destroying)
            continue;
        if (lpClassName) {
            // A class may be given as an atom packed into the pointer, which must be compared as a
            // number and not read as a string.
            bool match = IS_INTRESOURCE(lpClassName)
                             ? w->cls->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(lpClassName))
                             : strcasecmp(w->cls->name.c_str(), lpClassName) == 0;
            if (!match)
                continue;
        }
        if (lpWindowName && strcasecmp(w->text.c_str(), lpWindowName) != 0)
            continue;
        return h;
    }
    return HWND{};
}

namespace win16 {
std::vector<HWND> TopLevelWindows() { return TopLevelOrder(); }
} // namespace win16
