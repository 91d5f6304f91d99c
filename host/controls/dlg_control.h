// One list box or combo box of a dialog. Each operation sends the control exactly one
// message and answers its result unchanged. The object owns nothing: the dialog owns the
// control, and a dialog procedure keeps one of these as a local.
#pragma once

#include <windows.h>

struct DlgControl {
    WORD id;     // the control's id in its dialog
    HWND window; // the control's window, 0 when the dialog has no such control

    // List boxes.
    LRESULT ListAddString(LPCSTR text) const;
    LRESULT ListInsertString(LPCSTR text, int16_t index) const;
    LRESULT ListDeleteString(int16_t index) const;
    LRESULT ListReset() const;
    LRESULT ListSetSelection(int16_t index) const;
    LRESULT ListGetSelection() const;
    LRESULT ListGetText(LPSTR buffer, int16_t index) const;
    LRESULT ListGetCount() const;
    LRESULT ListFindExact(LPCSTR text, int16_t start) const;

    // Combo boxes (their message numbers overlap those of list boxes).
    LRESULT ComboAddString(LPCSTR text) const;
    LRESULT ComboSetSelection(int16_t index) const;
    LRESULT ComboGetSelection() const;

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;
};

// The list box id of dialog.
DlgControl AttachListBox(HWND dialog, WORD id);
// The combo box id of dialog, its edit field limited to limit characters.
DlgControl AttachComboBox(HWND dialog, WORD id, WORD limit);
