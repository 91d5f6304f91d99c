/*
 * Wraps list box and combo box messages: the Attach functions look up the control's window once,
 * and the methods pass their arguments through Send to it. Results come back as the control gave
 * them, so callers must test for LB_ERR or CB_ERR themselves.
 */
#include "host/controls/dlg_control.h"

namespace {
LPARAM TextParam(LPCSTR text) { return reinterpret_cast<LPARAM>(text); }
} // namespace

DlgControl AttachListBox(HWND dialog, WORD id) { return DlgControl{id, GetDlgItem(dialog, id)}; }

DlgControl AttachComboBox(HWND dialog, WORD id, WORD limit) {
    DlgControl control{id, GetDlgItem(dialog, id)};
    SendMessage(control.window, CB_LIMITTEXT, limit, 0);
    return control;
}

LRESULT DlgControl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessage(window, message, wParam, lParam);
}

LRESULT DlgControl::ListAddString(LPCSTR text) const { return Send(LB_ADDSTRING, 0, TextParam(text)); }
// Index -1 appends at the end, and no sorting is done even in a sorted list box.
LRESULT DlgControl::ListInsertString(LPCSTR text, int16_t index) const {
    return Send(LB_INSERTSTRING, (WPARAM)index, TextParam(text));
}
// Later entries move down one index, so a loop that deletes several should run from the end.
LRESULT DlgControl::ListDeleteString(int16_t index) const { return Send(LB_DELETESTRING, (WPARAM)index, 0); }
LRESULT DlgControl::ListReset() const { return Send(LB_RESETCONTENT, 0, 0); }
// Index -1 clears the selection.
LRESULT DlgControl::ListSetSelection(int16_t index) const { return Send(LB_SETCURSEL, (WPARAM)index, 0); }
LRESULT DlgControl::ListGetSelection() const { return Send(LB_GETCURSEL, 0, 0); }
// The message carries no buffer size: the buffer must hold the whole entry and its terminating
// zero.
LRESULT DlgControl::ListGetText(LPSTR buffer, int16_t index) const {
    return Send(LB_GETTEXT, (WPARAM)index, reinterpret_cast<LPARAM>(buffer));
}
LRESULT DlgControl::ListGetCount() const { return Send(LB_GETCOUNT, 0, 0); }
// The search begins after start and wraps round; -1 searches from the first entry.
LRESULT DlgControl::ListFindExact(LPCSTR text, int16_t start) const {
    return Send(LB_FINDSTRINGEXACT, (WPARAM)start, TextParam(text));
}

LRESULT DlgControl::ComboAddString(LPCSTR text) const { return Send(CB_ADDSTRING, 0, TextParam(text)); }
LRESULT DlgControl::ComboSetSelection(int16_t index) const { return Send(CB_SETCURSEL, (WPARAM)index, 0); }
LRESULT DlgControl::ComboGetSelection() const { return Send(CB_GETCURSEL, 0, 0); }
