// System cursors, SetCursor and ShowCursor with their history.
#include "user_internal.h"

#include <win16/host.h>

namespace win16::internal {
namespace {

// Gives the system cursors fixed handles and keeps the current cursor, the show count and a
// history of changes in one shared state. LoadCursor turns an id into a handle; SetCursor and
// ShowCursor change the state and add an entry each, for which CursorName turns the handle back
// into a name. ForgetCursors resets all of it.
struct SystemImage {
    WORD id;          // the IDC_ number
    WORD handle;
    const char *name;
};

// Fixed handles, so that a cursor reads the same in every test.
constexpr SystemImage kCursors[] = {
    {32512, 0x7F00, "IDC_ARROW"},
    {32513, 0x7F01, "IDC_IBEAM"},
    {32514, 0x7F02, "IDC_WAIT"},
    {32515, 0x7F03, "IDC_CROSS"},
};
struct CursorState {
    HCURSOR current{};
    int showCount = 0;
    std::vector<CursorChange> history;
};

CursorState &State() {
    static CursorState state;
    return state;
}

template <size_t N> WORD HandleOf(const SystemImage (&table)[N], LPCSTR name) {
    // A name given as a string matches no entry, since the table knows ids only.
    if (!IS_INTRESOURCE(name))
        return 0;
    WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    for (const auto &i : table)
        if (i.id == id)
            return i.handle;
    return 0;
}

} // namespace

void ForgetCursors() { State() = CursorState{}; }

} // namespace win16::internal

using namespace win16::internal;

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance)
        return HCURSOR{}; // a module's own cursors are not kept
    return static_cast<HCURSOR>(HandleOf(kCursors, lpCursorName));
}

HCURSOR SetCursor(HCURSOR hCursor) {
    auto &s = State();
    HCURSOR previous = s.current;
    s.current = hCursor;
    // The entry carries the show count unchanged; a handle outside the table is entered with an
    // empty name.
    s.history.push_back(win16::CursorChange{"SetCursor", win16::CursorName(hCursor), s.showCount});
    return previous;
}

HCURSOR GetCursor(void) { return State().current; }

int ShowCursor(BOOL bShow) {
    auto &s = State();
    // The count has no limits: two hides from 0 give -2.
    s.showCount += bShow ? 1 : -1;
    s.history.push_back(win16::CursorChange{"ShowCursor", "", s.showCount});
    return s.showCount;
}

namespace win16 {

std::vector<CursorChange> &CursorHistory() { return State().history; }

std::string CursorName(HCURSOR cursor) {
    for (const auto &c : kCursors)
        if (c.handle == cursor)
            return c.name;
    return "";
}

} // namespace win16
