// Creating and destroying windows.
#include "menu_internal.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"

#include <win16/gdi.h>
#include <win16/kernel.h>

#include <algorithm>

namespace win16::internal {
namespace {

// Creates windows and takes them down again, sending the messages that go with each step.
// CreateWindowEx enters a record in the window table and its sibling order, then sends
// WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE before showing the window. DestroyWindow removes
// owned windows, hands the tree to DestroyTree for the destroy messages, and FreeRecord runs the
// hooks and unlinks the record. Window procedures run in the middle of all this and may destroy
// windows, so a record pointer is looked up again by handle after messages are sent.
HandleCounter &Handles() {
    static HandleCounter handles{0x0100};
    return handles;
}

// The list is built on first use because other source files register hooks from constructors of
// static objects, whose order across files is not fixed.
std::vector<std::function<void(HWND)>> &DestroyedHooks() {
    static std::vector<std::function<void(HWND)>> hooks;
    return hooks;
}

// Unlinks and frees a window's record; its children must be gone already.
void FreeRecord(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w)
        return;
    // Hooks run while the record and its links still exist, so a hook can still look the window
    // up; the lookup after them covers a hook that removed it.
    for (auto &hook : DestroyedHooks())
        hook(hwnd);
    w = FindWindowRecord(hwnd);
    if (!w)
        return;
    if (w->parent) {
        if (Window *p = FindWindowRecord(w->parent))
            p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd),
                              p->children.end());
    } else {
        auto &order = TopLevelOrder();
        order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
    }
    WindowTable().erase(hwnd);
}

// WM_DESTROY to the window, then its children are destroyed, then WM_NCDESTROY.
void DestroyTree(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || w->destroying)
        return;
    // Set before the first message, so a DestroyWindow call from a WM_DESTROY handler returns at
    // once instead of starting a second teardown.
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (Window *again = FindWindowRecord(hwnd)) {
        // Works on a copy, because each child freed erases itself from this window's list.
        std::vector<HWND> children = again->children;
        for (HWND c : children)
            DestroyTree(c);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    if (Window *again = FindWindowRecord(hwnd)) {
        // Children that a WM_NCDESTROY handler created would be orphans: free them too.
        for (HWND c : std::vector<HWND>(again->children))
            FreeRecord(c);
        if (again->isDialog && again->dialog.font)
            DeleteObject(again->dialog.font);
    }
    FreeRecord(hwnd);
}

int Default(int value, int fallback) { return value == CW_USEDEFAULT ? fallback : value; }

} // namespace

// The hook is called with the handle of each window that FreeRecord frees, after WM_NCDESTROY;
// there is no way to unregister it.
void AddWindowDestroyedHook(std::function<void(HWND)> hook) {
    DestroyedHooks().push_back(std::move(hook));
}

void DestroyTaskWindows(HTASK task) {
    for (HWND h : std::vector<HWND>(TopLevelOrder()))
        if (Window *w = FindWindowRecord(h); w && w->task == task)
            DestroyWindow(h);
    // Children that the task made inside other tasks' windows.
    std::vector<HWND> rest;
    // Handles are gathered first, since destroying a window erases entries from the map being
    // walked. One that went along with an earlier window is harmless: DestroyWindow finds no
    // record and returns FALSE.
    for (auto &[h, w] : WindowTable())
        if (w->task == task)
            rest.push_back(static_cast<HWND>(h));
    for (HWND h : rest)
        DestroyWindow(h);
}

void DestroyAllWindows() {
    // Procedures may create new windows while old ones go, hence several rounds; the limit of 8
    // ends the loop even if they keep doing so. A window whose procedure threw during its teardown
    // stays marked as destroying, so later rounds pass over it.
    for (int round = 0; round < 8 && !TopLevelOrder().empty(); ++round)
        for (HWND h : std::vector<HWND>(TopLevelOrder())) {
            try {
                DestroyWindow(h);
            } catch (...) {
                // A reset goes on whatever a window procedure does.
            }
        }
    // Whatever the rounds left behind is dropped here without messages.
    WindowTable().clear();
    TopLevelOrder().clear();
    Handles().Restart();
}

} // namespace win16::internal

using namespace win16::internal;

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                    int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                    HINSTANCE hInstance, void *lpParam) {
    auto cls = FindClass(lpClassName, hInstance);
    if (!cls)
        return HWND{};
    bool child = (dwStyle & WS_CHILD) != 0;
    if (child && !FindWindowRecord(hWndParent))
        return HWND{};
    if (!child && hWndParent && !FindWindowRecord(hWndParent))
        return HWND{};

    if (child) {
        X = Default(X, 0);
        Y = Default(Y, 0);
        nWidth = Default(nWidth, 0);
        nHeight = Default(nHeight, 0);
    } else {
        const win16::Settings &s = win16::GetSettings();
        bool defaultPlace = X == CW_USEDEFAULT; // then Y is not looked at
        X = defaultPlace ? 16 : X;
        Y = defaultPlace ? 16 : Y;
        // With a 640 by 480 screen, a fully defaulted window is 480 by 360 and its rectangle runs
        // from (16, 16) to (496, 376).
        nWidth = Default(nWidth, s.screenWidth * 3 / 4);
        nHeight = Default(nHeight, s.screenHeight * 3 / 4);
    }

    auto &table = WindowTable();
    HWND hwnd = static_cast<HWND>(Handles().Next([&](WORD h) {
        return table.count(h) != 0 || h == HWND_BOTTOM;
    }));
    auto record = std::make_unique<Window>();
    Window &w = *record;
    w.hwnd = hwnd;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = dwStyle & ~WS_VISIBLE; // shown once created
    w.exStyle = dwExStyle;
    if (lpWindowName && !IS_INTRESOURCE(lpWindowName))
        w.text = lpWindowName;
    w.rect = RECT{static_cast<int16_t>(X), static_cast<int16_t>(Y),
                  static_cast<int16_t>(X + nWidth), static_cast<int16_t>(Y + nHeight)};
    // The task is the caller's, even for a child inside another task's window; DestroyTaskWindows
    // has its second pass for that case.
    w.task = GetCurrentTask();
    w.instance = hInstance;
    w.extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    if (child) {
        w.parent = hWndParent;
        // For a child the menu argument carries its control id, not a menu.
        w.id = static_cast<WORD>(hMenu);
    } else {
        w.owner = TopLevelAncestor(hWndParent);
    }
    // The record enters the table before any message is sent, so that the window procedure can be
    // found by handle. The reference w stays valid, as only the owning pointer moves.
    table[hwnd] = std::move(record);
    if (!child) // a top-level window's hMenu is its bar; else the class's menu, if it names one
        SetWindowBar(hwnd, hMenu ? hMenu : (cls->menuName.empty() ? HMENU{} : LoadMenu(cls->instance, cls->menuName.c_str())));
    if (child)
        FindWindowRecord(hWndParent)->children.push_back(hwnd); // new children go to the bottom
    else
        MakeTopOfZOrder(hwnd);

    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cx = static_cast<int16_t>(nWidth);
    cs.cy = static_cast<int16_t>(nHeight);
    cs.x = static_cast<int16_t>(X);
    cs.y = static_cast<int16_t>(Y);
    // Carries the style as the caller gave it, WS_VISIBLE included, although the record does not
    // have that bit yet.
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;

    // Zero from WM_NCCREATE refuses the window, whereas WM_CREATE refuses it with -1. Either way
    // the half-made window goes through DestroyWindow, so it still gets its destroy messages.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return HWND{};
    }
    if (!IsWindow(hwnd) || SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return HWND{};
    }
    if (!IsWindow(hwnd))
        return HWND{};
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    POINT origin = ClientOriginOnScreen(hwnd);
    // WM_MOVE reports a child's client origin in its parent's client coordinates, a top-level
    // window's in screen coordinates.
    if (child)
        ScreenToClient(hWndParent, &origin);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if ((dwStyle & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    // The size, move and show messages may have led the procedure to destroy the window, so the
    // handle is returned only if it still exists.
    return IsWindow(hwnd) ? hwnd : HWND{};
}

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                  void *lpParam) {
    return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight,
                          hWndParent, hMenu, hInstance, lpParam);
}

BOOL DestroyWindow(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    if (w->destroying)
        return TRUE;
    // Owned windows go first.
    if (!w->parent)
        for (HWND h : std::vector<HWND>(TopLevelOrder()))
            if (Window *o = FindWindowRecord(h); o && o->owner == hWnd)
                DestroyWindow(h);
    // Destroying the owned windows ran their procedures, which may have destroyed this window too
    // or begun to.
    w = FindWindowRecord(hWnd);
    if (!w || w->destroying)
        return TRUE;
    // Visibility, parent and rectangle are saved now because the record is gone by the time the
    // parent's uncovered area is invalidated.
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    HWND parent = w->parent;
    RECT rect = w->rect;
    WindowGoing(hWnd);
    if (Window *again = FindWindowRecord(hWnd))
        again->style &= ~WS_VISIBLE;
    DestroyTree(hWnd);
    if (wasVisible && parent && IsWindow(parent))
        InvalidateUncovered(parent, rect);
    return TRUE;
}
