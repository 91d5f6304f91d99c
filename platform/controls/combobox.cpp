// The COMBOBOX class. A drop-down list (CBS_DROPDOWNLIST) shows the selected item as its
// text; drop-down and simple combo boxes (CBS_DROPDOWN, CBS_SIMPLE) keep an edit field of
// their own as text, which typing changes and selecting an item replaces. The list is the
// list box's item store (list_items.h): the same ordering, search and storage limit.
//
// Decisions where Windows leaves a choice:
// - CB_LIMITTEXT stores the edit field's limit in every style; like Windows 3.1 it answers
//   CB_ERR for a drop-down list (which has no edit field) and TRUE otherwise.
// - CB_SETCURSEL with -1 or a bad index clears the selection and the text and answers
//   CB_ERR; it notifies nothing. The user's selection (keys, type-ahead) sends CBN_SELCHANGE.
// - WM_SETTEXT on a drop-down list answers CB_ERR and changes nothing, as on Windows 3.1 (its
//   text is always the selected item's); on the other styles it sets the edit field's text,
//   without notification.
//
// The drop-down list (CBS_DROPDOWNLIST, CBS_DROPDOWN) is one line high when closed: the
// height its creator gave (the template's, or a later MoveWindow's) is the height of the
// field and the dropped list together. Dropped, the list is a top-level window of the class
// "ComboLBox" (a list box) that stands above everything, just below the field (above it
// where the screen ends first), with whole rows; the combo box keeps
// the focus and captures the mouse while it is dropped. It drops on a click in the field,
// Alt+Down, Alt+Up or F4 (which close it again, taking the selection), and CB_SHOWDROPDOWN;
// it closes on a choice (a release on a row, or Enter), on Esc, a press outside the list or
// the field, or the loss of the focus. The notifications, in this order:
// - dropping: CBN_DROPDOWN, then the list shows;
// - a choice with the mouse: CBN_SELCHANGE (when the row is not the selection already),
//   CBN_SELENDOK, the list goes, CBN_CLOSEUP;
// - the arrow keys while dropped: CBN_SELCHANGE for each move (the field shows the row);
//   Enter (or Alt+Down, Alt+Up, F4): CBN_SELENDOK, the list goes, CBN_CLOSEUP;
// - a press on the field itself: CBN_SELENDOK (the row shown in the list is the choice), the
//   list goes, CBN_CLOSEUP;
// - Esc, a press outside the field and the list, the focus leaving: CBN_SELENDCANCEL, the list
//   goes, CBN_CLOSEUP (then CBN_KILLFOCUS); the selection stays what the keys made it;
// - CB_SHOWDROPDOWN FALSE: CBN_SELENDCANCEL, the list goes, CBN_CLOSEUP;
// - the arrow keys on a closed list: CBN_SELCHANGE only.
// The dropped list shows the items' strings (an owner-drawn combo box's too). Its rows are a
// line of the combo box's font high (CB_GETITEMHEIGHT), or what CB_SETITEMHEIGHT set, or for an
// owner-drawn one what its owner answered to WM_MEASUREITEM at creation.
// - Typing into the edit field inserts at its selection, refuses what passes the limit and
//   sends CBN_EDITCHANGE; the edit field knows no cursor keys.
#include "control_common.h"
#include "controls_internal.h"
#include "list_items.h"
#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

#include <algorithm>

namespace win16::internal {
namespace {

// WM_GETDLGCODE's message (lParam) is a Tab key or its character.
bool IsTabKey(LPARAM lParam) {
    const MSG *m = reinterpret_cast<const MSG *>(lParam);
    return m && m->wParam == VK_TAB && (m->message == WM_KEYDOWN || m->message == WM_CHAR);
}

constexpr int kLargestLimit = 65535;

struct ComboState {
    ItemList items;
    int selection = -1;
    std::string text;
    int anchor = 0, caret = 0; // selection of the edit field
    int limit = kLargestLimit;
    int itemHeight = 0;
    bool dropped = false;
    HWND list{};           // the dropped list, while it is dropped
    int droppedHeight = 0; // the field and the dropped list together, as created
    DWORD listBars = 0;    // WS_VSCROLL / WS_HSCROLL of the combo box's style: its list's
};

StateTable<ComboState> combos;
ResetHook resetCombos{[] { combos.Clear(); }};

DWORD ComboType(HWND hwnd) { return StyleOf(hwnd) & 0x03; }
bool IsDropDownList(HWND hwnd) { return ComboType(hwnd) == CBS_DROPDOWNLIST; }

void SetText(HWND hwnd, ComboState &st, std::string text) {
    st.text = std::move(text);
    st.anchor = 0;
    st.caret = static_cast<int>(st.text.size());
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.text.c_str()));
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Selects index (anything outside the list clears) and shows its text.
bool Select(HWND hwnd, ComboState &st, int index) {
    int old = st.selection;
    st.selection = st.items.Valid(index) ? index : -1;
    if (st.selection < 0)
        SetText(hwnd, st, "");
    else if (st.items.HasStrings())
        SetText(hwnd, st, st.items.Text(st.selection));
    return old != st.selection;
}

void UserSelect(HWND hwnd, ComboState &st, int index) {
    if (Select(hwnd, st, index))
        NotifyParent(hwnd, CBN_SELCHANGE);
}

LRESULT Added(HWND hwnd, ComboState &st, int result) {
    if (result == LB_ERRSPACE) {
        NotifyParent(hwnd, CBN_ERRSPACE);
        return CB_ERRSPACE;
    }
    if (result >= 0 && st.selection >= result)
        ++st.selection;
    return result;
}

void TypeIntoField(HWND hwnd, ComboState &st, unsigned char c) {
    // The selection, kept within the text.
    const int length = static_cast<int>(st.text.size());
    int first = std::clamp(std::min(st.anchor, st.caret), 0, length);
    int last = std::clamp(std::max(st.anchor, st.caret), first, length);
    std::string insert;
    if (c == VK_BACK) {
        if (first == last) {
            if (first == 0)
                return;
            --first;
        }
    } else if (c >= 0x20 && c != 0x7F) {
        int remaining = length - (last - first);
        if (remaining + 1 > st.limit)
            return;
        insert.assign(1, static_cast<char>(c));
    } else {
        return;
    }
    st.text = st.text.substr(0, static_cast<size_t>(first)) + insert +
              st.text.substr(static_cast<size_t>(last));
    st.anchor = st.caret = first + static_cast<int>(insert.size());
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.text.c_str()));
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, CBN_EDITCHANGE);
}

// The dropped list shows the selection.
void ShowRow(ComboState &st) {
    if (IsWindow(st.list))
        SendMessage(st.list, LB_SETCURSEL, static_cast<WPARAM>(st.selection), 0);
}

void KeyDown(HWND hwnd, ComboState &st, WPARAM key) {
    int count = st.items.Count();
    if (count == 0)
        return;
    int sel = st.selection, target;
    switch (key) {
    case VK_UP: target = sel < 0 ? 0 : sel - 1; break;
    case VK_DOWN: target = sel < 0 ? 0 : sel + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return;
    }
    UserSelect(hwnd, st, std::clamp(target, 0, count - 1));
    ShowRow(st);
}

// The height of the closed field: a line of the control's font and its frame.
int FieldHeight(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    HFONT font = HFONT(WORD(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    HFONT old = SelectObject(hdc, font ? font : HFONT(GetStockObject(SYSTEM_FONT)));
    int height = FontLineHeight(hdc);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return height + 8;
}

void FitField(HWND hwnd) {
    if (ComboType(hwnd) == CBS_SIMPLE)
        return;
    RECT rc;
    GetWindowRect(hwnd, &rc);
    SetWindowPos(hwnd, HWND{}, 0, 0, rc.right - rc.left, FieldHeight(hwnd),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (StyleOf(hwnd) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// The dropped list holds the items (again, after they changed while it is dropped).
void Refill(ComboState &st) {
    if (!IsWindow(st.list))
        return;
    SendMessage(st.list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < st.items.Count(); ++i)
        SendMessage(st.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(st.items.Text(i).c_str()));
    ShowRow(st);
}

void Drop(HWND hwnd, ComboState &st) {
    if (ComboType(hwnd) == CBS_SIMPLE || st.dropped)
        return;
    NotifyParent(hwnd, CBN_DROPDOWN); // the owner may still fill the list
    if (!IsWindow(hwnd) || st.dropped)
        return;
    RECT rc;
    GetWindowRect(hwnd, &rc);
    int row = st.itemHeight > 0 ? st.itemHeight : ListItemHeight(hwnd);
    int rows = std::max(1, (st.droppedHeight - (rc.bottom - rc.top) - 2) / row);
    // Below the field, or above it where the screen ends first.
    int height = rows * row + 2;
    int top = rc.bottom + height > GetSystemMetrics(SM_CYSCREEN) && rc.top >= height ? rc.top - height : rc.bottom;
    HWND list = CreateWindowEx(WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | WS_BORDER | st.listBars, rc.left, top,
                               rc.right - rc.left, height, TopLevelOf(hwnd),
                               HMENU{}, HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
    if (!list)
        return;
    st.list = list;
    st.dropped = true;
    SendMessage(list, WM_SETFONT, WPARAM(WORD(SendMessage(hwnd, WM_GETFONT, 0, 0))), 0);
    SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(row, 0));
    Refill(st);
    ShowWindow(list, SW_SHOWNA);
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

enum class CloseUp { Choice, Cancel };

void Close(HWND hwnd, ComboState &st, CloseUp how) {
    if (!st.dropped)
        return;
    NotifyParent(hwnd, how == CloseUp::Choice ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!st.dropped)
        return; // the owner closed it meanwhile
    st.dropped = false;
    HWND list = st.list;
    st.list = HWND{};
    if (IsWindow(list))
        DestroyWindow(list);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!IsWindow(hwnd))
        return;
    InvalidateRect(hwnd, nullptr, FALSE);
    NotifyParent(hwnd, CBN_CLOSEUP);
}

// The row of the dropped list under a point of the combo box's client area; -1 for none,
// -2 when the point lies outside the list.
int DroppedRowAt(HWND hwnd, const ComboState &st, LPARAM lParam) {
    if (!IsWindow(st.list))
        return -2;
    POINT pt{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    ClientToScreen(hwnd, &pt);
    RECT listRect;
    GetWindowRect(st.list, &listRect);
    if (!PtInRect(&listRect, pt))
        return -2;
    ScreenToClient(st.list, &pt);
    int height = std::max(1, static_cast<int>(SendMessage(st.list, LB_GETITEMHEIGHT, 0, 0)));
    int top = static_cast<int>(SendMessage(st.list, LB_GETTOPINDEX, 0, 0));
    int row = pt.y < 0 ? -1 : top + pt.y / height;
    return st.items.Valid(row) ? row : -1;
}

// The mouse while the list is dropped (the combo box has the capture).
void DroppedMouse(HWND hwnd, ComboState &st, UINT msg, WPARAM wParam, LPARAM lParam) {
    int row = DroppedRowAt(hwnd, st, lParam);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (row >= 0) {
            SendMessage(st.list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            return;
        }
        if (row != -2)
            return;
        // A press on the field takes the row the list shows; anywhere else it cancels.
        RECT field;
        GetClientRect(hwnd, &field);
        POINT pt{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        if (PtInRect(&field, pt)) {
            UserSelect(hwnd, st, static_cast<int16_t>(SendMessage(st.list, LB_GETCURSEL, 0, 0)));
            Close(hwnd, st, CloseUp::Choice);
        } else {
            Close(hwnd, st, CloseUp::Cancel);
        }
        return;
    }
    case WM_MOUSEMOVE:
        if ((wParam & MK_LBUTTON) && row >= 0)
            SendMessage(st.list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        return;
    case WM_LBUTTONUP:
        if (row >= 0) {
            UserSelect(hwnd, st, row);
            Close(hwnd, st, CloseUp::Choice);
        }
        return; // the release of the press that dropped the list leaves it dropped
    default:
        return;
    }
}

} // namespace

bool ReadComboFace(HWND combo, ComboFace &face) {
    auto st = combos.Find(combo);
    if (!st)
        return false;
    face.selection = st->selection;
    face.text = st->text;
    face.dropped = st->dropped;
    return true;
}

LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        if (auto gone = combos.Find(hwnd); gone && IsWindow(gone->list))
            DestroyWindow(gone->list);
        combos.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = combos.Get(hwnd);
    int index = SignedIndex(wParam);
    switch (msg) {
    case WM_CREATE: {
        // A combo box's scroll bar styles are its list's, as on Windows: the field has none.
        st->listBars = StyleOf(hwnd) & (WS_VSCROLL | WS_HSCROLL);
        if (st->listBars)
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(StyleOf(hwnd) & ~st->listBars));
        DWORD style = StyleOf(hwnd);
        bool ownerDrawn = (style & (CBS_OWNERDRAWFIXED | 0x0020L)) != 0;
        st->items.Configure((style & CBS_SORT) != 0, !ownerDrawn || (style & CBS_HASSTRINGS));
        auto *cs = reinterpret_cast<const CREATESTRUCT *>(lParam);
        if (!IsDropDownList(hwnd) && cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            SetText(hwnd, *st, cs->lpszName);
        else
            SetText(hwnd, *st, "");
        st->droppedHeight = cs ? cs->cy : 0;
        FitField(hwnd);
        if (ownerDrawn) {
            // The owner may choose the height of the list's rows, offered a line of the font.
            MEASUREITEMSTRUCT mis{};
            mis.CtlType = ODT_COMBOBOX;
            mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
            mis.itemHeight = static_cast<UINT>(ListItemHeight(hwnd));
            SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
            if (mis.itemHeight > 0 && mis.itemHeight <= 255)
                st->itemHeight = static_cast<int>(mis.itemHeight);
        }
        return 0;
    }
    case WM_SETFONT:
        DefWindowProc(hwnd, msg, wParam, lParam);
        FitField(hwnd);
        return 0;
    case WM_SIZE:
        // A height given to the closed field is the dropped height, as at creation.
        if (ComboType(hwnd) != CBS_SIMPLE && HIWORD(lParam) != FieldHeight(hwnd)) {
            st->droppedHeight = HIWORD(lParam);
            FitField(hwnd);
        }
        return 0;
    case WM_GETDLGCODE:
        // No DLGC_HASSETSEL: the edit field is no window of its own, and EM_SETSEL would
        // arrive here as CB_LIMITTEXT (the numbers overlap). While the list is dropped,
        // Enter and Esc are the list's; Tab still moves on (the list closes as the focus goes).
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (st->dropped && !IsTabKey(lParam) ? DLGC_WANTMESSAGE : 0);
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        LRESULT r = Added(hwnd, *st, msg == CB_ADDSTRING ? st->items.Add(lParam) : st->items.Insert(index, lParam));
        Refill(*st);
        return r;
    }
    case CB_DELETESTRING: {
        int result = st->items.Delete(index);
        if (result == LB_ERR)
            return CB_ERR;
        if (st->selection == index) {
            st->selection = -1;
            if (IsDropDownList(hwnd))
                SetText(hwnd, *st, "");
        } else if (st->selection > index) {
            --st->selection;
        }
        Refill(*st);
        return result;
    }
    case CB_RESETCONTENT:
        st->items.Clear();
        st->selection = -1;
        SetText(hwnd, *st, "");
        Refill(*st);
        return CB_OKAY;
    case CB_GETCOUNT:
        return st->items.Count();
    case CB_SETCURSEL:
        Select(hwnd, *st, index);
        return st->items.Valid(index) ? index : CB_ERR;
    case CB_GETCURSEL:
        return st->selection >= 0 ? st->selection : CB_ERR;
    case CB_GETLBTEXT:
        return st->items.CopyText(index, lParam);
    case CB_GETLBTEXTLEN:
        return st->items.TextLength(index);
    case CB_FINDSTRING:
        return st->items.Find(index, lParam, false);
    case CB_FINDSTRINGEXACT:
        return st->items.Find(index, lParam, true);
    case CB_SELECTSTRING: {
        int found = st->items.Find(index, lParam, false);
        if (found != CB_ERR)
            Select(hwnd, *st, found);
        return found;
    }
    case CB_LIMITTEXT:
        st->limit = wParam == 0 ? kLargestLimit : static_cast<int>(wParam);
        return IsDropDownList(hwnd) ? CB_ERR : TRUE;
    case CB_GETEDITSEL:
        if (IsDropDownList(hwnd))
            return CB_ERR;
        return MAKELONG(std::min(st->anchor, st->caret), std::max(st->anchor, st->caret));
    case CB_SETEDITSEL: {
        if (IsDropDownList(hwnd))
            return CB_ERR;
        int length = static_cast<int>(st->text.size());
        int start = static_cast<int16_t>(LOWORD(lParam));
        int end = static_cast<int16_t>(HIWORD(lParam));
        if (start == -1) {
            st->anchor = st->caret;
        } else {
            st->anchor = std::clamp(start, 0, length);
            st->caret = end < 0 || end > length ? length : end;
        }
        return TRUE;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop(hwnd, *st);
        else
            Close(hwnd, *st, CloseUp::Cancel);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return st->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        // The field and the dropped list together, on the screen.
        if (!lParam)
            return CB_ERR;
        auto *rc = reinterpret_cast<LPRECT>(lParam);
        GetWindowRect(hwnd, rc);
        if (ComboType(hwnd) != CBS_SIMPLE && st->droppedHeight > rc->bottom - rc->top)
            rc->bottom = static_cast<int16_t>(rc->top + st->droppedHeight);
        return CB_OKAY;
    }
    case CB_GETITEMDATA:
        if (!st->items.Valid(index))
            return CB_ERR;
        return static_cast<LRESULT>(st->items.Data(index));
    case CB_SETITEMDATA:
        if (!st->items.Valid(index))
            return CB_ERR;
        st->items.SetData(index, static_cast<DWORD>(lParam));
        return CB_OKAY;
    case CB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        if (height <= 0 || height > 255)
            return CB_ERR;
        st->itemHeight = height;
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        return st->itemHeight > 0 ? st->itemHeight : ListItemHeight(hwnd);
    case WM_SETTEXT:
        if (IsDropDownList(hwnd))
            return CB_ERR;
        SetText(hwnd, *st, TextArg(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyTextOut(st->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(st->text.size());
    case WM_CHAR: {
        unsigned char c = static_cast<unsigned char>(wParam);
        if (!IsDropDownList(hwnd)) {
            TypeIntoField(hwnd, *st, c);
            return 0;
        }
        if (c < 0x20 || !st->items.HasStrings())
            return 0;
        char prefix[2] = {static_cast<char>(c), 0};
        int found = st->items.Find(st->selection, reinterpret_cast<LPARAM>(prefix), false);
        if (found != CB_ERR)
            UserSelect(hwnd, *st, found);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_F4 && ComboType(hwnd) != CBS_SIMPLE) {
            if (st->dropped)
                Close(hwnd, *st, CloseUp::Choice);
            else
                Drop(hwnd, *st);
        } else if (st->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            Close(hwnd, *st, wParam == VK_RETURN ? CloseUp::Choice : CloseUp::Cancel);
        } else {
            KeyDown(hwnd, *st, wParam);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up drop the list and close it again.
        if ((wParam == VK_DOWN || wParam == VK_UP) && ComboType(hwnd) != CBS_SIMPLE) {
            if (st->dropped)
                Close(hwnd, *st, CloseUp::Choice);
            else
                Drop(hwnd, *st);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (st->dropped) {
            DroppedMouse(hwnd, *st, msg, wParam, lParam);
            return 0;
        }
        if (msg == WM_LBUTTONUP || msg == WM_MOUSEMOVE || !IsWindowEnabled(hwnd))
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (IsWindow(hwnd) && GetFocus() == hwnd)
            Drop(hwnd, *st);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Close(hwnd, *st, CloseUp::Cancel);
        if (!IsWindow(hwnd))
            return 0;
        // The field loses the highlight it shows while it has the focus.
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        PaintWithHook(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace win16::internal
