// The EDIT class, single line: the text with a selection (anchor and caret), typing at the
// caret that replaces the selection, the text limit (30,000 characters unless EM_LIMITTEXT
// sets another; typing past it is refused with EN_MAXTEXT, WM_SETTEXT is not limited), the
// modification flag, and EN_UPDATE followed by EN_CHANGE whenever the text changes (typing,
// WM_SETTEXT, EM_REPLACESEL).
//
// EM_SETSEL takes the Windows 3.1 packing: wParam 0, lParam = MAKELPARAM(start, end), where
// end -1 means the end of the text and start -1 removes the selection (the caret stays). A
// start after the end selects the same range with the caret at the end given. EM_GETSEL
// answers MAKELONG(first, after last). ES_UPPERCASE and ES_LOWERCASE convert typed
// characters; ES_PASSWORD changes only the drawing, the text is kept as typed.
//
// The caret: while the field has the focus it owns the caret (CreateCaret at WM_SETFOCUS,
// DestroyCaret at WM_KILLFOCUS), one pixel wide and a line of its font high, standing before
// the character where typing goes (the caret end of the selection). The field scrolls
// sideways to keep the caret inside it: when the caret passes an edge, the text moves just so
// far that it stands inside again (every style scrolls, as ES_AUTOHSCROLL does). A click puts
// the caret at the character boundary nearest to the pointer.
#include "control_common.h"
#include "controls_internal.h"
#include "../kernel/reset.h"

#include <algorithm>
#include <cctype>

namespace win16::internal {
namespace {

constexpr int kDefaultLimit = 30000;
constexpr int kLargestLimit = 65535;

struct EditState {
    std::string text;
    int anchor = 0; // where the selection started
    int caret = 0;  // where it ends; the caret stands here
    int limit = kDefaultLimit;
    bool modified = false;
    bool focused = false;
    int first = 0; // the first character shown at the left edge
};

StateTable<EditState> edits;
ResetHook resetEdits{[] { edits.Clear(); }};

bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

// The text as the face shows it.
std::string Shown(HWND hwnd, const EditState &st) {
    if (StyleOf(hwnd) & ES_PASSWORD)
        return std::string(st.text.size(), '*');
    return st.text;
}

// Where the face draws the line: x of the text's start when first is 0, and its top.
constexpr int kTextLeft = 1;
int LineTop(HWND hwnd, int lineHeight) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(0, (rc.bottom - lineHeight) / 2);
}

// Keeps the caret inside the field, scrolling the text sideways, and puts the caret there.
void PlaceCaret(HWND hwnd, EditState &st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    std::string shown = Shown(hwnd, st);
    ControlText measure(hwnd);
    int oldFirst = st.first;
    st.first = std::clamp(st.first, 0, st.caret);
    int room = std::max(1, rc.right - kTextLeft - 1);
    while (st.first < st.caret && measure.Width(shown.c_str() + st.first, st.caret - st.first) > room)
        ++st.first;
    if (st.first != oldFirst)
        InvalidateRect(hwnd, nullptr, FALSE);
    if (!st.focused)
        return;
    int x = kTextLeft + measure.Width(shown.c_str() + st.first, st.caret - st.first);
    SetCaretPos(x, LineTop(hwnd, measure.Height()));
}

// The character boundary nearest to a point of the client area.
int IndexAt(HWND hwnd, const EditState &st, int x) {
    std::string shown = Shown(hwnd, st);
    ControlText measure(hwnd);
    int at = kTextLeft;
    for (int i = st.first; i < static_cast<int>(shown.size()); ++i) {
        int w = measure.Width(shown.c_str() + i, 1);
        if (x < at + (w + 1) / 2)
            return i;
        at += w;
    }
    return static_cast<int>(shown.size());
}

int SelFirst(const EditState &st) { return std::min(st.anchor, st.caret); }
int SelLast(const EditState &st) { return std::max(st.anchor, st.caret); }

void Collapse(EditState &st, int at) {
    at = std::clamp(at, 0, static_cast<int>(st.text.size()));
    st.anchor = st.caret = at;
}

// The text changed: keep the window's own copy in step (so GetWindowText agrees), repaint,
// and tell the parent.
void TextChanged(HWND hwnd, EditState &st) {
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(st.text.c_str()));
    InvalidateRect(hwnd, nullptr, TRUE);
    PlaceCaret(hwnd, st);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

// Replaces the selection with insert. A typed insert that does not fit the limit is refused
// whole; a programmatic one is cut to what fits. Both send EN_MAXTEXT when cut or refused.
bool ReplaceSelection(HWND hwnd, EditState &st, std::string insert, bool typed) {
    int first = SelFirst(st), last = SelLast(st);
    int remaining = static_cast<int>(st.text.size()) - (last - first);
    int room = std::max(0, st.limit - remaining);
    if (static_cast<int>(insert.size()) > room) {
        NotifyParent(hwnd, EN_MAXTEXT);
        if (typed)
            return false;
        insert.resize(static_cast<size_t>(room));
    }
    if (insert.empty() && first == last)
        return false;
    st.text.replace(static_cast<size_t>(first), static_cast<size_t>(last - first), insert);
    Collapse(st, first + static_cast<int>(insert.size()));
    st.modified = true;
    TextChanged(hwnd, st);
    return true;
}

char ConvertTyped(HWND hwnd, char c) {
    DWORD style = StyleOf(hwnd);
    unsigned char u = static_cast<unsigned char>(c);
    if ((style & ES_UPPERCASE) && u < 0x80)
        return static_cast<char>(std::toupper(u));
    if ((style & ES_LOWERCASE) && u < 0x80)
        return static_cast<char>(std::tolower(u));
    return c;
}

void TypeChar(HWND hwnd, EditState &st, unsigned char c) {
    if (ReadOnly(hwnd))
        return;
    if (c == VK_BACK) {
        if (SelFirst(st) == SelLast(st)) {
            if (st.caret == 0)
                return;
            st.anchor = st.caret - 1;
        }
        ReplaceSelection(hwnd, st, "", true);
        return;
    }
    if (c == '\r' && (StyleOf(hwnd) & ES_MULTILINE)) {
        ReplaceSelection(hwnd, st, "\r\n", true);
        return;
    }
    if (c < 0x20 || c == 0x7F)
        return; // other control characters are not text
    ReplaceSelection(hwnd, st, std::string(1, ConvertTyped(hwnd, static_cast<char>(c))), true);
}

bool KeyDown(HWND hwnd, EditState &st, WPARAM key) {
    int length = static_cast<int>(st.text.size());
    switch (key) {
    case VK_DELETE:
        if (ReadOnly(hwnd))
            return true;
        if (SelFirst(st) == SelLast(st)) {
            if (st.caret >= length)
                return true;
            st.anchor = st.caret + 1;
        }
        ReplaceSelection(hwnd, st, "", false);
        return true;
    case VK_LEFT:
        Collapse(st, SelFirst(st) != SelLast(st) ? SelFirst(st) : st.caret - 1);
        break;
    case VK_RIGHT:
        Collapse(st, SelFirst(st) != SelLast(st) ? SelLast(st) : st.caret + 1);
        break;
    case VK_HOME:
        Collapse(st, 0);
        break;
    case VK_END:
        Collapse(st, length);
        break;
    default:
        return false;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    PlaceCaret(hwnd, st);
    return true;
}

void SetSelection(EditState &st, LPARAM lParam) {
    int length = static_cast<int>(st.text.size());
    int start = static_cast<int16_t>(LOWORD(lParam));
    int end = static_cast<int16_t>(HIWORD(lParam));
    if (start == -1) {
        Collapse(st, st.caret);
        return;
    }
    if (end < 0 || end > length)
        end = length;
    st.anchor = std::clamp(start, 0, length);
    st.caret = end;
}

} // namespace

bool ReadEditFace(HWND edit, EditFace &face) {
    auto st = edits.Find(edit);
    if (!st)
        return false;
    face.text = Shown(edit, *st);
    face.selFirst = SelFirst(*st);
    face.selLast = SelLast(*st);
    face.firstVisible = st->first;
    return true;
}

LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        edits.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = edits.Get(hwnd);
    switch (msg) {
    case WM_CREATE: {
        auto *cs = reinterpret_cast<const CREATESTRUCT *>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            st->text = cs->lpszName;
        Collapse(*st, 0);
        return 0;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (StyleOf(hwnd) & ES_MULTILINE)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT:
        st->text = TextArg(lParam);
        Collapse(*st, 0);
        st->first = 0;
        st->modified = false;
        TextChanged(hwnd, *st);
        return TRUE;
    case WM_GETTEXT:
        return CopyTextOut(st->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(st->text.size());
    case WM_CHAR:
        TypeChar(hwnd, *st, static_cast<unsigned char>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(hwnd, *st, wParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case EM_GETSEL:
        return MAKELONG(SelFirst(*st), SelLast(*st));
    case EM_SETSEL:
        SetSelection(*st, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        PlaceCaret(hwnd, *st);
        return TRUE;
    case EM_REPLACESEL:
        ReplaceSelection(hwnd, *st, TextArg(lParam), false);
        return 0;
    case EM_LIMITTEXT:
        st->limit = wParam == 0 ? kLargestLimit : static_cast<int>(wParam);
        return 0;
    case EM_GETMODIFY:
        return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        st->modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return 1;
    case EM_GETRECT:
        if (lParam)
            GetClientRect(hwnd, reinterpret_cast<LPRECT>(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IsWindowEnabled(hwnd))
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        Collapse(*st, IndexAt(hwnd, *st, static_cast<int16_t>(LOWORD(lParam))));
        InvalidateRect(hwnd, nullptr, FALSE);
        PlaceCaret(hwnd, *st);
        return 0;
    case WM_SETFOCUS: {
        st->focused = true;
        ControlText measure(hwnd);
        CreateCaret(hwnd, HBITMAP{}, 1, measure.Height());
        PlaceCaret(hwnd, *st);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS:
        st->focused = false;
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SETFONT:
    case WM_SIZE: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if (msg == WM_SETFONT && st->focused) {
            ControlText measure(hwnd);
            CreateCaret(hwnd, HBITMAP{}, 1, measure.Height());
            ShowCaret(hwnd);
        }
        PlaceCaret(hwnd, *st);
        return r;
    }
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
