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
// - WM_SETTEXT on a drop-down list selects the item equal to the text (CB_ERR when there is
//   none); on the other styles it sets the edit field's text, without notification.
// - Typing into the edit field inserts at its selection, refuses what passes the limit and
//   sends CBN_EDITCHANGE; the edit field knows no cursor keys.
#include "control_common.h"
#include "controls_internal.h"
#include "list_items.h"
#include "../kernel/reset.h"

#include <algorithm>

namespace win16::internal {
namespace {

constexpr UINT kGetDroppedState = WM_USER + 23; // CB_GETDROPPEDSTATE
constexpr int kLargestLimit = 65535;

struct ComboState {
    ItemList items;
    int selection = -1;
    std::string text;
    int anchor = 0, caret = 0; // selection of the edit field
    int limit = kLargestLimit;
    int itemHeight = 0;
    bool dropped = false;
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
}

void ShowDropDown(HWND hwnd, ComboState &st, bool show) {
    if (ComboType(hwnd) == CBS_SIMPLE || st.dropped == show)
        return;
    if (show)
        NotifyParent(hwnd, CBN_DROPDOWN);
    st.dropped = show;
    InvalidateRect(hwnd, nullptr, FALSE);
}

} // namespace

LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        combos.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = combos.Get(hwnd);
    int index = SignedIndex(wParam);
    switch (msg) {
    case WM_CREATE: {
        DWORD style = StyleOf(hwnd);
        bool ownerDrawn = (style & (CBS_OWNERDRAWFIXED | 0x0020L)) != 0;
        st->items.Configure((style & CBS_SORT) != 0, !ownerDrawn || (style & CBS_HASSTRINGS));
        auto *cs = reinterpret_cast<const CREATESTRUCT *>(lParam);
        if (!IsDropDownList(hwnd) && cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            SetText(hwnd, *st, cs->lpszName);
        else
            SetText(hwnd, *st, "");
        return 0;
    }
    case WM_GETDLGCODE:
        // No DLGC_HASSETSEL: the edit field is no window of its own, and EM_SETSEL would
        // arrive here as CB_LIMITTEXT (the numbers overlap).
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case CB_ADDSTRING:
        return Added(hwnd, *st, st->items.Add(lParam));
    case CB_INSERTSTRING:
        return Added(hwnd, *st, st->items.Insert(index, lParam));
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
        return result;
    }
    case CB_RESETCONTENT:
        st->items.Clear();
        st->selection = -1;
        SetText(hwnd, *st, "");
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
        ShowDropDown(hwnd, *st, wParam != 0);
        return TRUE;
    case kGetDroppedState:
        return st->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam)
            return CB_ERR;
        GetWindowRect(hwnd, reinterpret_cast<LPRECT>(lParam));
        return CB_OKAY;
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
        if (IsDropDownList(hwnd)) {
            int found = st->items.Find(-1, lParam, true);
            if (found == CB_ERR)
                return CB_ERR;
            Select(hwnd, *st, found);
            return TRUE;
        }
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
        KeyDown(hwnd, *st, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(hwnd))
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        ShowDropDown(hwnd, *st, !st->dropped);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ShowDropDown(hwnd, *st, false);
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
