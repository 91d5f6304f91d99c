// The dialog window's procedure (DefDlgProc) and the dialog keys (IsDialogMessage): Enter,
// Esc, Tab and Shift+Tab, the arrow keys, and the underlined letters (mnemonics).
#include "menu_internal.h"
#include "user_internal.h"

#include <algorithm>
#include <strings.h>

namespace win16::internal {
namespace {

// Answers the messages of a dialog window and turns keys into dialog actions. DefDlgProc offers a
// message to the program's dialog procedure first and handles what that leaves. IsDialogMessage
// asks the control through WM_GETDLGCODE which keys it wants, then moves the focus, sends
// WM_COMMAND or dispatches the message as usual. The focus moves rest on GetNextDlgTabItem and
// GetNextDlgGroupItem, which walk the dialog's direct children in list order. Sent messages can
// run program code, so a window record has to be looked up again after them.
bool IsCandidate(HWND h) {
    Window *w = FindWindowRecord(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// With a message the control can decide for that very key; null asks for its general answer.
UINT DialogCode(HWND ctl, const MSG *msg) {
    return static_cast<UINT>(SendMessage(ctl, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButtonClass(Window &w) { return strcasecmp(w.cls->name.c_str(), "button") == 0; }

bool IsDefaultButton(HWND ctl) {
    Window *w = FindWindowRecord(ctl);
    if (!w)
        return false;
    if (DialogCode(ctl, nullptr) & DLGC_DEFPUSHBUTTON)
        return true;
    w = FindWindowRecord(ctl);
    // The low four bits of a button's style are its kind. This serves buttons that don't report
    // themselves through the dialog code.
    return w && IsPushButtonClass(*w) && (w->style & 0x0F) == BS_DEFPUSHBUTTON;
}

// The control that gets the focus when the dialog gets it back.
HWND FocusTarget(HWND dlg) {
    Window *w = FindWindowRecord(dlg);
    // The remembered control counts only while it is still in the dialog, visible and enabled;
    // otherwise the first tab stop is taken.
    if (w && w->dialog.lastFocus && IsChild(dlg, w->dialog.lastFocus) &&
        IsCandidate(w->dialog.lastFocus))
        return w->dialog.lastFocus;
    return GetNextDlgTabItem(dlg, HWND{}, FALSE);
}

void SendCommand(HWND dlg, int id) {
    HWND ctl = GetDlgItem(dlg, id);
    // An id without a control is still sent, so Esc works in a dialog that has no Cancel button.
    if (ctl && !IsWindowEnabled(ctl))
        return; // a disabled button can't be chosen
    SendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(ctl, BN_CLICKED));
}

// The id Enter chooses: the focused push button, else the default button, else IDOK.
int EnterCommand(HWND dlg, HWND focus) {
    if (focus && IsChild(dlg, focus)) {
        UINT code = DialogCode(focus, nullptr);
        // Both codes count: Enter on a focused push button chooses that button even when another
        // one is the default.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            return GetDlgCtrlID(focus);
    }
    LRESULT def = SendMessage(dlg, DM_GETDEFID, 0, 0);
    // The high word tells whether the low word holds an id at all.
    if (HIWORD(def) == DC_HASDEFID)
        return LOWORD(def);
    return IDOK;
}

void MoveFocus(HWND to) {
    if (!to)
        return;
    SetFocus(to);
    // Selects the whole text on arrival, from 0 to 0xFFFF, so that typing replaces it.
    if (DialogCode(to, nullptr) & DLGC_HASSETSEL)
        SendMessage(to, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

// A button clicked as the space bar clicks it (auto check boxes and radio buttons change,
// BN_CLICKED goes to the dialog).
void ClickBySpace(HWND ctl) {
    SendMessage(ctl, WM_KEYDOWN, VK_SPACE, 0x00390001);
    if (IsWindow(ctl))
        SendMessage(ctl, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
}

// The controls whose text can carry an underlined letter: buttons, and statics that show
// text without SS_NOPREFIX.
bool HasMnemonicText(HWND ctl) {
    Window *w = FindWindowRecord(ctl);
    if (!w)
        return false;
    const std::string &cls = w->cls->name;
    if (strcasecmp(cls.c_str(), "button") == 0)
        return (w->style & 0x0F) != BS_OWNERDRAW;
    if (strcasecmp(cls.c_str(), "static") == 0) {
        DWORD kind = w->style & 0x0F;
        bool text = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE ||
                    kind == SS_LEFTNOWORDWRAP;
        return text && !(w->style & SS_NOPREFIX);
    }
    return false;
}

// A letter as a mnemonic: the first control after the focus (in the dialog's order, wrapping)
// whose underlined letter it is. A label (a static or a group box) gives the focus to the
// control after it; a push button is pressed; another button takes the focus and is clicked.
// False when no control has the letter.
bool Mnemonic(HWND dlg, WPARAM ch) {
    Window *d = FindWindowRecord(dlg);
    if (!d)
        return false;
    unsigned char c = static_cast<unsigned char>(ch);
    char letter = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::vector<HWND> all = d->children;
    size_t n = all.size();
    HWND focus = GetFocus();
    auto at = std::find(all.begin(), all.end(), focus);
    size_t start = at == all.end() ? n - 1 : static_cast<size_t>(at - all.begin());
    for (size_t step = 1; step <= n; ++step) {
        HWND ctl = all[(start + step) % n];
        Window *w = FindWindowRecord(ctl);
        if (!w || !IsCandidate(ctl) || !HasMnemonicText(ctl) || MnemonicOf(w->text) != letter)
            continue;
        UINT code = DialogCode(ctl, nullptr);
        if (code & DLGC_STATIC) {
            // The control the label names: the next one after it that can take the focus.
            size_t i = (start + step) % n;
            for (size_t k = 1; k < n; ++k) {
                HWND next = all[(i + k) % n];
                if (IsCandidate(next) && !(DialogCode(next, nullptr) & DLGC_STATIC)) {
                    MoveFocus(next);
                    break;
                }
            }
        } else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            SendCommand(dlg, GetDlgCtrlID(ctl));
        } else {
            SetFocus(ctl);
            if (IsWindow(ctl))
                ClickBySpace(ctl);
        }
        return true;
    }
    return false;
}

} // namespace
} // namespace win16::internal

using namespace win16::internal;

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window *w = FindWindowRecord(hDlg);
    if (!w)
        return 0;
    if (w->isDialog && w->dialog.proc) {
        // Cleared before each call, so a procedure that answers TRUE without setting a result
        // gives 0 and not the value of an earlier message.
        WriteWindowExtra(hDlg, DWL_MSGRESULT, 4, 0);
        BOOL handled = w->dialog.proc(hDlg, Msg, wParam, lParam);
        if (handled) {
            switch (Msg) {
            case WM_CTLCOLOR:
            case WM_INITDIALOG:
                return handled; // these answer the procedure's value itself
            default:
                return ReadWindowExtra(hDlg, DWL_MSGRESULT, 4);
            }
        }
        // The procedure may have destroyed the dialog.
        w = FindWindowRecord(hDlg);
        if (!w)
            return 0;
    }
    switch (Msg) {
    case WM_INITDIALOG:
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel))
            return 0;
        // Closing is passed on as a press of Cancel and destroys nothing here. It is posted, so
        // the program handles it after this message is done; a disabled Cancel button blocks it.
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
        return 0;
    }
    case WM_ACTIVATE:
        // Losing the activation: the focused control is remembered for FocusTarget to bring back.
        if (LOWORD(wParam) == 0) {
            HWND focus = GetFocus();
            if (focus && IsChild(hDlg, focus))
                w->dialog.lastFocus = focus;
        } else if (HWND target = FocusTarget(hDlg)) {
            SetFocus(target);
        } else {
            // No control can take the focus, so the default handling gives it to the dialog window
            // itself.
            return DefWindowProc(hDlg, Msg, wParam, lParam);
        }
        return 0;
    case WM_SETFOCUS:
        // The dialog doesn't keep a focus it is given but hands it to a control.
        if (HWND target = FocusTarget(hDlg))
            SetFocus(target);
        return 0;
    case WM_KILLFOCUS:
        return 0;
    case DM_GETDEFID: {
        // An id set by DM_SETDEFID goes before the buttons' own styles; 0 stands for none set.
        if (w->dialog.defId)
            return MAKELONG(w->dialog.defId, DC_HASDEFID);
        // Walks a copy, since IsDefaultButton sends messages and their handlers could change the
        // list of children.
        for (HWND c : std::vector<HWND>(w->children))
            if (IsDefaultButton(c))
                return MAKELONG(GetDlgCtrlID(c), DC_HASDEFID);
        return 0;
    }
    case DM_SETDEFID:
        w->dialog.defId = static_cast<WORD>(wParam);
        return TRUE;
    case WM_GETFONT:
        return w->dialog.font;
    default:
        return DefWindowProc(hDlg, Msg, wParam, lParam);
    }
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
    if (!lpMsg || !IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    HWND target = lpMsg->hwnd;
    if (lpMsg->message == WM_KEYDOWN) {
        UINT code = DialogCode(target, lpMsg);
        if (!(code & DLGC_WANTALLKEYS)) {
            switch (lpMsg->wParam) {
            case VK_TAB:
                if (code & DLGC_WANTTAB)
                    break;
                MoveFocus(GetNextDlgTabItem(hDlg, GetFocus(), GetKeyState(VK_SHIFT) < 0));
                return TRUE;
            case VK_LEFT:
            case VK_UP:
            case VK_RIGHT:
            case VK_DOWN: {
                if (code & DLGC_WANTARROWS)
                    break;
                bool back = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
                HWND focus = GetFocus();
                if (focus && IsChild(hDlg, focus)) {
                    HWND next = GetNextDlgGroupItem(hDlg, focus, back);
                    MoveFocus(next);
                    // A radio button that the arrows reach is chosen, as a click chooses it.
                    if (next && next != focus && (DialogCode(next, nullptr) & DLGC_RADIOBUTTON))
                        ClickBySpace(next);
                }
                return TRUE;
            }
            case VK_RETURN:
                SendCommand(hDlg, EnterCommand(hDlg, GetFocus()));
                return TRUE;
            case VK_ESCAPE:
                SendCommand(hDlg, IDCANCEL);
                return TRUE;
            default:
                break;
            }
        }
    } else if (lpMsg->message == WM_CHAR) {
        // Tab, Enter and Esc were taken as keys already, unless the control wants them.
        WPARAM ch = lpMsg->wParam;
        UINT code = DialogCode(target, lpMsg);
        if (ch == '\t' || ch == '\r' || ch == 0x1B) {
            bool wanted = (code & DLGC_WANTALLKEYS) || (ch == '\t' && (code & DLGC_WANTTAB));
            if (!wanted)
                return TRUE;
        } else if (ch > ' ' && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && Mnemonic(hDlg, ch)) {
            return TRUE; // a letter where the focus takes no characters
        }
    } else if (lpMsg->message == WM_SYSCHAR) {
        if (lpMsg->wParam > ' ' && Mnemonic(hDlg, lpMsg->wParam))
            return TRUE; // Alt and a letter
    }
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    Window *d = FindWindowRecord(hDlg);
    if (!d)
        return HWND{};
    std::vector<HWND> stops;
    for (HWND c : d->children)
        if (Window *w = FindWindowRecord(c); w && (w->style & WS_TABSTOP) && IsCandidate(c))
            stops.push_back(c);
    if (stops.empty())
        return HWND{};
    std::vector<HWND> all = d->children;
    auto pos = std::find(all.begin(), all.end(), hCtl);
    // Without a starting control among the direct children, the walk begins at one end of the tab
    // stops.
    if (!hCtl || pos == all.end())
        return bPrevious ? stops.back() : stops.front();
    // Walk the children from the control, wrapping, to the next tab stop.
    size_t n = all.size();
    size_t i = static_cast<size_t>(pos - all.begin());
    for (size_t step = 1; step <= n; ++step) {
        // Adding n keeps the unsigned index from going below 0: back from 0 among 4 children gives
        // (0 + 4 - 1) % 4 = 3. The last step comes back to the control itself, so a lone tab stop
        // answers itself.
        size_t j = bPrevious ? (i + n - step) % n : (i + step) % n;
        if (std::find(stops.begin(), stops.end(), all[j]) != stops.end())
            return all[j];
    }
    return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
    Window *d = FindWindowRecord(hDlg);
    if (!d || !IsChild(hDlg, hCtl))
        return HWND{};
    const std::vector<HWND> &all = d->children;
    auto pos = std::find(all.begin(), all.end(), hCtl);
    // A window deeper inside a control is in no group of the dialog and is answered as it is.
    if (pos == all.end())
        return hCtl;
    // The group: from the WS_GROUP control at or before hCtl to the next WS_GROUP control.
    size_t i = static_cast<size_t>(pos - all.begin());
    size_t first = i;
    while (first > 0 && !(FindWindowRecord(all[first])->style & WS_GROUP))
        --first;
    size_t end = i + 1;
    while (end < all.size() && !(FindWindowRecord(all[end])->style & WS_GROUP))
        ++end;
    size_t n = end - first;
    size_t at = i - first;
    for (size_t step = 1; step < n; ++step) {
        // With WS_GROUP on children 1 and 4 and hCtl at 2, first is 1, end 4, n 3 and at 1.
        // Forward tries 3, then wraps to 1; backward tries 1, then 3.
        size_t j = first + (bPrevious ? (at + n - step) % n : (at + step) % n);
        if (IsCandidate(all[j]))
            return all[j];
    }
    // No other control of the group is visible and enabled, so the focus stays.
    return hCtl;
}
