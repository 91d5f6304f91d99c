// Showing, enabling, texts, window words and longs, window procedures.
#include "dialog_internal.h"

#include "../gdi/gdi_user.h"

#include <win16/host.h>

#include <cstring>

namespace win16::internal {
namespace {

// Bytes are stored low byte first and put together from the top down: 34 12 (hex) with size 2
// gives 0x1234. A two-byte value is not sign-extended, so FF FF reads as 65535.
LONG ReadExtra(const Window &w, int offset, int size) {
    if (offset < 0 || offset + size > static_cast<int>(w.extra.size()))
        return 0;
    DWORD v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | w.extra[static_cast<size_t>(offset + i)];
    return static_cast<LONG>(v);
}

// Gives back what stood there before. A range that does not fit changes nothing and returns 0,
// which a caller cannot tell from an old value of zero.
LONG WriteExtra(Window &w, int offset, int size, DWORD value) {
    if (offset < 0 || offset + size > static_cast<int>(w.extra.size()))
        return 0;
    LONG old = ReadExtra(w, offset, size);
    for (int i = 0; i < size; ++i)
        w.extra[static_cast<size_t>(offset + i)] = static_cast<BYTE>(value >> (8 * i));
    return old;
}

} // namespace

LONG ReadWindowExtra(HWND hwnd, int offset, int size) {
    Window *w = FindWindowRecord(hwnd);
    return w ? ReadExtra(*w, offset, size) : 0;
}

LONG WriteWindowExtra(HWND hwnd, int offset, int size, DWORD value) {
    Window *w = FindWindowRecord(hwnd);
    return w ? WriteExtra(*w, offset, size, value) : 0;
}

} // namespace win16::internal

using namespace win16::internal;

// The window and every window it stands in have WS_VISIBLE (a child of a minimized window
// counts as visible, though it does not show).
BOOL IsWindowVisible(HWND hWnd) { return VisibleUpTheTree(hWnd, false); }

// Looks at the window's own bit only: a child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w && (w->style & WS_MAXIMIZE);
}

// Returns whether the window was visible before the call, not whether the call worked. Message
// handlers run in the middle and may destroy the window, so the record is looked up again before w
// is used after WM_SHOWWINDOW.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        // Noted even when the window is already hidden, so this stays ahead of the early return.
        NoteDialogHidden(hWnd);
        if (!wasVisible)
            return FALSE;
        // The handler runs while WS_VISIBLE is still set; the bit goes only afterwards, and only
        // then is the uncovered area invalidated.
        SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
        w = FindWindowRecord(hWnd);
        if (!w)
            return TRUE;
        w->style &= ~WS_VISIBLE;
        InvalidateUncovered(w->parent, w->rect); // a null parent is the screen
        WindowGoing(hWnd);
        return TRUE;
    }
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
        MaximizeWindow(hWnd);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        MinimizeWindow(hWnd);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        RestoreWindow(hWnd);
        break;
    default:
        break;
    }
    w = FindWindowRecord(hWnd);
    if (!w)
        return wasVisible;
    if (!wasVisible) {
        SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
        w = FindWindowRecord(hWnd);
        if (!w)
            return FALSE;
        w->style |= WS_VISIBLE;
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    bool activate = nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA &&
                    nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE;
    // Children and disabled windows are not activated. A top-level window that just appeared
    // without activation is still raised, while one that was already visible keeps its place in
    // the z-order.
    if (activate && !w->parent && !(w->style & WS_DISABLED))
        SetActiveWindow(hWnd);
    else if (!w->parent && !wasVisible)
        MakeTopOfZOrder(hWnd);
    return wasVisible;
}

// Returns the earlier disabled state. Asking for the state the window already has sends no message
// and repaints nothing.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (bEnable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(hWnd, WM_ENABLE, TRUE, 0);
    } else if (!bEnable && !wasDisabled) {
        w->style |= WS_DISABLED;
        // Focus must not stay on the window or on a child inside it, or the keyboard would still
        // reach disabled controls. The style bit is set first, so focus handlers already see the
        // window as disabled.
        HWND focus = GetFocus();
        if (focus == hWnd || IsChild(hWnd, focus))
            SetFocus(HWND{});
        SendMessage(hWnd, WM_ENABLE, FALSE, 0);
    }
    // !bEnable is the disabled state asked for, so the comparison holds just when the state
    // changed: disabled before with bEnable TRUE gives true != false. The WM_ENABLE handler may
    // have destroyed the window, hence IsWindow.
    if (IsWindow(hWnd) && wasDisabled != !bEnable)
        InvalidateRect(hWnd, nullptr, TRUE);
    return wasDisabled;
}

void SetWindowText(HWND hWnd, LPCSTR lpString) {
    SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString));
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0)
        return 0;
    lpString[0] = '\0';
    WPARAM max = static_cast<WPARAM>(nMaxCount > 0xFFFF ? 0xFFFF : nMaxCount);
    LRESULT n = SendMessage(hWnd, WM_GETTEXT, max, reinterpret_cast<LPARAM>(lpString));
    // The answer is held to 0..nMaxCount - 1 so that the terminator lands inside the buffer. With
    // nMaxCount 10, an answer of 10 becomes 9 and lpString[9] is set.
    if (n < 0)
        n = 0;
    if (n >= nMaxCount)
        n = nMaxCount - 1;
    lpString[n] = '\0';
    return static_cast<int>(n);
}

int GetWindowTextLength(HWND hWnd) {
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWL_WNDPROC:
        return 0; // procedures are pointers here: GetWindowProc
    default:
        return ReadExtra(*w, nIndex, 4);
    }
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    LONG old = 0;
    switch (nIndex) {
    // Only stored: no message, repaint or z-order change follows here, so flipping WS_VISIBLE this
    // way does not do what ShowWindow does.
    case GWL_STYLE:
        old = static_cast<LONG>(w->style);
        w->style = static_cast<DWORD>(dwNewLong);
        return old;
    case GWL_EXSTYLE:
        old = static_cast<LONG>(w->exStyle);
        w->exStyle = static_cast<DWORD>(dwNewLong);
        return old;
    case GWL_WNDPROC:
        return 0; // procedures are pointers here: SubclassWindowProc
    default:
        return WriteExtra(*w, nIndex, 4, static_cast<DWORD>(dwNewLong));
    }
}

WORD GetWindowWord(HWND hWnd, int nIndex) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    switch (nIndex) {
    case GWW_ID:
        return w->id;
    case GWW_HINSTANCE:
        return w->instance;
    // Goes through GetParent, so a top-level window reports its owner.
    case GWW_HWNDPARENT:
        return GetParent(hWnd);
    default:
        return static_cast<WORD>(ReadExtra(*w, nIndex, 2));
    }
}

WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord) {
    Window *w = FindWindowRecord(hWnd);
    if (!w)
        return 0;
    WORD old = 0;
    switch (nIndex) {
    case GWW_ID:
        old = w->id;
        w->id = wNewWord;
        return old;
    case GWW_HINSTANCE:
        old = w->instance;
        w->instance = static_cast<HINSTANCE>(wNewWord);
        return old;
    case GWW_HWNDPARENT:
        return 0; // parents change only through creation here
    default:
        return static_cast<WORD>(WriteExtra(*w, nIndex, 2, wNewWord));
    }
}

WNDPROC GetWindowProc(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w ? w->proc : nullptr;
}

// The caller needs the returned procedure to pass messages on. A null proc is refused and leaves
// the window's procedure as it was; null also comes back for an unknown window.
WNDPROC SubclassWindowProc(HWND hWnd, WNDPROC proc) {
    Window *w = FindWindowRecord(hWnd);
    if (!w || !proc)
        return nullptr;
    WNDPROC old = w->proc;
    w->proc = proc;
    return old;
}
