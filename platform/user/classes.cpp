// Window classes: per-instance classes, CS_GLOBALCLASS classes visible to every module, and
// the system's dialog class "#32770". Class names are matched without regard to case.
#include "user_internal.h"

#include "../kernel/module_internal.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace win16::internal {
namespace {

// Keeps one shared list of window classes and answers registration, lookup, removal and queries
// from it. RegisterClass and FindClass first see to it that the system's classes are in the list.
// AddClass copies the caller's WNDCLASS into a shared record and gives it an atom; Lookup finds
// the record by name or atom. Windows point to the same records, which is how UnregisterClass
// tells that a class is in use. ForgetClasses empties the list, and the next registration or
// FindClass builds it anew.
constexpr int kDialogExtraBytes = 30; // DWL_MSGRESULT and the rest of a dialog's window bytes

struct ClassState {
    std::vector<std::shared_ptr<WindowClass>> classes;
    // Runs from 0xC000 to 0xFFFF and then starts over; 0 is kept out because it means failure.
    ATOM nextAtom = 0xC000;
    bool systemClassesReady = false;
    bool registering = false;
};

ClassState &State() {
    static ClassState state;
    return state;
}

// b must be a real string: neither null nor an atom may get here.
bool SameName(const std::string &a, LPCSTR b) { return strcasecmp(a.c_str(), b) == 0; }

// A class name given as an atom (MAKEINTRESOURCE) is looked up by its atom.
bool NameMatches(const WindowClass &c, LPCSTR name) {
    // An atom is a number in a pointer's place, so it must be sorted out before strcasecmp would
    // read memory at that address.
    if (IS_INTRESOURCE(name))
        return c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    return SameName(c.name, name);
}

// Two passes, so that a module's own class hides a global one of the same name wherever the two
// stand in the list.
std::shared_ptr<WindowClass> Lookup(LPCSTR name, HINSTANCE instance, bool globalToo) {
    if (!name)
        return nullptr;
    for (auto &c : State().classes)
        if (!c->global && c->instance == instance && NameMatches(*c, name))
            return c;
    if (globalToo)
        for (auto &c : State().classes)
            if (c->global && NameMatches(*c, name))
                return c;
    return nullptr;
}

ATOM AddClass(const WNDCLASS &wc, bool system) {
    auto &s = State();
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpszClassName[0])
        return 0;
    // The system's dialog class becomes global through this flag, as its style has no
    // CS_GLOBALCLASS.
    bool global = system || (wc.style & CS_GLOBALCLASS);
    // The same name may not be registered twice where it would be visible.
    // (A module's own class may share the name of a global class; its own is found first.)
    for (auto &c : s.classes)
        if (SameName(c->name, wc.lpszClassName) &&
            ((c->instance == wc.hInstance && c->global == global) || (c->global && global)))
            return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->cbClsExtra = wc.cbClsExtra < 0 ? 0 : wc.cbClsExtra;
    c->cbWndExtra = wc.cbWndExtra < 0 ? 0 : wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    // Names are copied into the record, so the caller's strings may go after the call.
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName))
        c->menuName = wc.lpszMenuName;
    c->global = global;
    c->atom = s.nextAtom++;
    // After 0xFFFF the 16-bit counter wraps to 0.
    if (s.nextAtom == 0)
        s.nextAtom = 0xC000;
    s.classes.push_back(c);
    return c->atom;
}

} // namespace

void EnsureSystemClasses() {
    auto &s = State();
    if (s.systemClassesReady || s.registering)
        return;
    s.registering = true;
    // Set before the work: a nested call then returns at once instead of registering the classes
    // again.
    s.systemClassesReady = true;
    WNDCLASS dialog{};
    dialog.lpfnWndProc = DefDlgProc;
    dialog.cbWndExtra = kDialogExtraBytes;
    dialog.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    dialog.lpszClassName = "#32770";
    AddClass(dialog, true);
    // Clears the flag on every way out, also when RegisterControlClasses throws.
    struct Done {
        ~Done() { State().registering = false; }
    } done;
    RegisterControlClasses();
}

std::shared_ptr<const WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
    EnsureSystemClasses();
    return Lookup(name, instance, true);
}

namespace {
// A module's classes go with the module (its window procedures go with its code).
ModuleGoneHook forgetModuleClasses{[](HINSTANCE module) {
    auto &v = State().classes;
    // Classes registered with instance 0, such as the dialog class, are kept.
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const auto &c) { return c->instance == module && module != 0; }),
            v.end());
}};
} // namespace

void ForgetClasses() {
    auto &s = State();
    s.classes.clear();
    s.nextAtom = 0xC000;
    s.systemClassesReady = false;
}

} // namespace win16::internal

using namespace win16::internal;

ATOM RegisterClass(const WNDCLASS *lpWndClass) {
    EnsureSystemClasses();
    if (!lpWndClass)
        return 0;
    return AddClass(*lpWndClass, false);
}

BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance) {
    auto c = Lookup(lpClassName, hInstance, false);
    if (!c) {
        // A global class can be removed only by the instance that registered it, and "#32770" not
        // at all.
        c = Lookup(lpClassName, hInstance, true);
        if (!c || c->instance != hInstance || c->name == "#32770")
            return FALSE;
    }
    // Compares records, not names: a class of the same name from another module doesn't count.
    for (auto &[h, w] : WindowTable())
        if (w->cls == c)
            return FALSE; // a class with windows stays
    auto &v = State().classes;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (*it == c) {
            v.erase(it);
            break;
        }
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, WNDCLASS *lpWndClass) {
    auto c = FindClass(lpClassName, hInstance);
    if (!c || !lpWndClass)
        return FALSE;
    WNDCLASS wc{};
    wc.style = c->style;
    wc.lpfnWndProc = c->proc;
    wc.cbClsExtra = c->cbClsExtra;
    wc.cbWndExtra = c->cbWndExtra;
    wc.hInstance = c->instance;
    wc.hIcon = c->icon;
    wc.hCursor = c->cursor;
    wc.hbrBackground = c->background;
    // The two name pointers lead into the class record, so they hold only as long as the record
    // does.
    wc.lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    wc.lpszClassName = c->name.c_str();
    *lpWndClass = wc;
    return TRUE;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0)
        return 0;
    // One place is kept for the closing zero: "#32770" with nMaxCount 4 gives "#32" and answers 3.
    size_t n = std::min(w->cls->name.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpClassName, w->cls->name.data(), n);
    lpClassName[n] = '\0';
    return static_cast<int>(n);
}
