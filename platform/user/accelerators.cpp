// Accelerator tables from a module's resources, TranslateAccelerator, and the tables that a
// task's own message loop translates (win16::SetTaskAccelerators).
//
// TranslateAccelerator matches a key (FVIRTKEY entries, with Shift, Ctrl and Alt exactly as
// GetKeyState has them) on WM_KEYDOWN or WM_SYSKEYDOWN, or a character (the other entries,
// with Alt as FALT says) on WM_CHAR or WM_SYSCHAR. When the command is an item of the
// window's menu bar the window first hears WM_INITMENU and WM_INITMENUPOPUP for the popup
// that holds it, as if the person opened it (not while the window is disabled, minimized or
// the mouse is captured), and a greyed or disabled item sends nothing; an item of the system
// menu is sent as WM_SYSCOMMAND. Otherwise WM_COMMAND is sent with the id in wParam and 1 in
// the high word of lParam. The key is taken (TRUE) whenever an entry matched. Menu items are
// not flashed (FNOINVERT or not).
#include "keyboard_internal.h"
#include "menu_internal.h"
#include "user_internal.h"

#include "../kernel/reset.h"
#include "../kernel/resources_internal.h"

#include <map>

namespace win16::internal {
namespace {

struct AcceleratorState {
    std::map<WORD, std::vector<res::AcceleratorEntry>> tables;
    WORD next = 1;
    struct TaskTable {
        HWND window{};
        HACCEL table{};
    };
    std::map<WORD, TaskTable> perTask;
};

AcceleratorState &State() {
    static AcceleratorState state;
    return state;
}

ResetHook resetAccelerators{[] { State() = AcceleratorState{}; }};

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const res::AcceleratorEntry &e, const MSG &msg) {
    bool alt = KeyDown(VK_MENU);
    if (e.flags & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        return e.key == msg.wParam && bool(e.flags & FSHIFT) == KeyDown(VK_SHIFT) &&
               bool(e.flags & FCONTROL) == KeyDown(VK_CONTROL) && bool(e.flags & FALT) == alt;
    }
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    return (e.key & 0xFF) == (msg.wParam & 0xFF) && bool(e.flags & FALT) == (msg.message == WM_SYSCHAR);
}

// The place of a popup among the items of a menu (or, deeper, of its popups); -1 for none.
int PlaceOfPopup(HMENU in, HMENU popup, HMENU &parent, int depth = 0) {
    Menu *m = FindMenu(in);
    if (!m || depth > 32)
        return -1;
    for (size_t i = 0; i < m->items.size(); ++i) {
        if (!(m->items[i].flags & MF_POPUP))
            continue;
        if (m->items[i].popup == popup) {
            parent = in;
            return static_cast<int>(i);
        }
        if (int deeper = PlaceOfPopup(m->items[i].popup, popup, parent, depth + 1); deeper >= 0)
            return deeper;
    }
    return -1;
}

} // namespace

bool TranslateTaskAccelerators(const MSG &msg) {
    auto &perTask = State().perTask;
    auto it = perTask.find(GetCurrentTask());
    if (it == perTask.end() || !IsWindow(it->second.window))
        return false;
    MSG copy = msg;
    return TranslateAccelerator(it->second.window, it->second.table, &copy) != 0;
}

} // namespace win16::internal

using namespace win16::internal;

namespace win16 {
void SetTaskAccelerators(HTASK task, HWND window, HACCEL table) {
    if (table == HACCEL{} || !window)
        State().perTask.erase(task);
    else
        State().perTask[task] = {window, table};
}
} // namespace win16

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName) {
    if (!lpTableName)
        return HACCEL{};
    const win16::res::AcceleratorTable *t = FindAcceleratorTable(hInstance, lpTableName);
    if (!t || !t->entries || t->entryCount == 0)
        return HACCEL{};
    AcceleratorState &st = State();
    WORD handle = st.next++;
    if (st.next == 0)
        st.next = 1;
    st.tables[handle].assign(t->entries, t->entries + t->entryCount);
    return static_cast<HACCEL>(handle);
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccel, LPMSG lpMsg) {
    auto &tables = State().tables;
    auto table = tables.find(hAccel);
    if (!lpMsg || !IsWindow(hWnd) || table == tables.end())
        return FALSE;
    const win16::res::AcceleratorEntry *match = nullptr;
    for (const win16::res::AcceleratorEntry &e : table->second) {
        if (Matches(e, *lpMsg)) {
            match = &e;
            break;
        }
        if (e.flags & 0x80)
            break; // the table's last entry
    }
    if (!match)
        return FALSE;
    WORD id = match->id;
    HMENU bar = GetMenu(hWnd);
    HMENU holder{};
    bool quiet = !IsWindowEnabled(hWnd) || IsIconic(hWnd) || GetCapture();
    if (bar && FindMenuItem(bar, id, MF_BYCOMMAND, &holder)) {
        if (!quiet) {
            SendMessage(hWnd, WM_INITMENU, WPARAM(bar), 0);
            HMENU parent{};
            int place = PlaceOfPopup(bar, holder, parent);
            if (place >= 0)
                SendMessage(hWnd, WM_INITMENUPOPUP, WPARAM(holder), MAKELPARAM(place, FALSE));
        }
        MenuItem *item = FindMenuItem(bar, id, MF_BYCOMMAND);
        if (!item || (item->flags & (MF_GRAYED | MF_DISABLED)))
            return TRUE;
        SendMessage(hWnd, WM_COMMAND, id, MAKELPARAM(0, 1));
        return TRUE;
    }
    Window *w = FindWindowRecord(hWnd);
    if (w && w->systemMenu && FindMenuItem(w->systemMenu, id, MF_BYCOMMAND)) {
        SendMessage(hWnd, WM_SYSCOMMAND, id, MAKELPARAM(0, 1));
        return TRUE;
    }
    SendMessage(hWnd, WM_COMMAND, id, MAKELPARAM(0, 1));
    return TRUE;
}
