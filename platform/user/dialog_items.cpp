// Dialog items addressed by id: texts, numbers, check marks, radio groups.
#include "user_internal.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace win16::internal;

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window *d = FindWindowRecord(hDlg);
    if (!d)
        return HWND{};
    for (HWND c : d->children)
        if (Window *w = FindWindowRecord(c); w && w->id == static_cast<WORD>(nIDDlgItem))
            return c;
    return HWND{};
}

int GetDlgCtrlID(HWND hWnd) {
    Window *w = FindWindowRecord(hWnd);
    return w && w->parent ? static_cast<int16_t>(w->id) : 0;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
    return ctl ? SendMessage(ctl, Msg, wParam, lParam) : 0;
}

void SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    SetWindowText(GetDlgItem(hDlg, nIDDlgItem), lpString);
}

int GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount) {
    HWND ctl = GetDlgItem(hDlg, nIDDlgItem);
    if (!ctl) {
        if (lpString && nMaxCount > 0)
            lpString[0] = '\0';
        return 0;
    }
    return GetWindowText(ctl, lpString, nMaxCount);
}

void SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    char text[8];
    if (bSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int16_t>(uValue));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(uValue));
    SetDlgItemText(hDlg, nIDDlgItem, text);
}

// As Windows 3.1 translates: leading blanks are skipped, then a minus sign when signed, then
// the digits up to the first character that is not one (the rest is not looked at: "12abc"
// and "5 words" read as 12 and 5). A sign where none is allowed, no digit at all, or a value
// outside the 16-bit range (-32768..32767 signed, 0..65535 unsigned) is no number: 0, FALSE.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL *lpTranslated, BOOL bSigned) {
    if (lpTranslated)
        *lpTranslated = FALSE;
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (!item)
        return 0;
    std::string text(static_cast<size_t>(std::max(0, GetWindowTextLength(item))) + 1, '\0');
    GetWindowText(item, text.data(), static_cast<int>(text.size()));
    const char *p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (bSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return 0;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 65535)
            return 0;
    }
    if (negative)
        value = -value;
    if (bSigned ? (value < -32768 || value > 32767) : value > 65535)
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    return static_cast<UINT>(value);
}

void CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (HWND ctl = GetDlgItem(hDlg, id))
            SendMessage(ctl, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    SendDlgItemMessage(hDlg, nIDButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return static_cast<UINT>(SendDlgItemMessage(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}

void MapDialogRect(HWND hDlg, LPRECT lpRect) {
    Window *w = FindWindowRecord(hDlg);
    if (!w || !lpRect)
        return;
    int bx = w->isDialog ? w->dialog.baseX : 8;
    int by = w->isDialog ? w->dialog.baseY : 16;
    lpRect->left = static_cast<int16_t>(lpRect->left * bx / 4);
    lpRect->right = static_cast<int16_t>(lpRect->right * bx / 4);
    lpRect->top = static_cast<int16_t>(lpRect->top * by / 8);
    lpRect->bottom = static_cast<int16_t>(lpRect->bottom * by / 8);
}
