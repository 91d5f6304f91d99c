// The LISTBOX class, single selection: sorted or unsorted items (list_items.h), the
// selection, the top index and its scrolling, tab stops, fixed row heights, owner-drawn rows
// (WM_MEASUREITEM at creation, WM_DRAWITEM for each row painted and, at once, for the rows
// whose selection or focus changes), the mouse and the keyboard.
//
// Notifications: only with LBS_NOTIFY, LBN_SELCHANGE when the user changes the selection
// (mouse or keys; LB_SETCURSEL sends nothing), LBN_DBLCLK for a double click on a row and
// LBN_ERRSPACE when an add or insert finds the storage full; with or without it,
// LBN_SETFOCUS / LBN_KILLFOCUS.
//
// The mouse: the button-down selects the row under the pointer and the list captures the
// mouse; while the button is held the selection follows the pointer (a move above the list
// selects the row above the top one, a move below it the row after the last one shown, so
// the list scrolls a row, and again every 100 milliseconds while the pointer stays above or
// below it); the button-up ends it (the pointer's move to where it is released has already
// selected that row). The selection settles at the button-up: LBN_SELCHANGE comes then, once,
// when it differs from the selection before the press (a double click's LBN_DBLCLK comes at
// its second press). A press or double click below the last row selects nothing and sends
// nothing.
//
// Scrolling moves the pixels (ScrollWindow) and paints at once only the rows it uncovers;
// a change of the rows (add, insert, delete) repaints from the changed row down. A list
// made with WS_VSCROLL shows its vertical scroll bar while its rows overflow it and hides it
// when they fit; the bar's range is 0 to the highest top index, its position the top index,
// and the list scrolls by its arrows (a row), page areas (a page: the rows shown less one)
// and thumb. A change of the rows draws the bar when the list paints next, so that a run of
// them (a book of a thousand entries opening) draws it once; the bar shows or hides at once.
// LBS_DISABLENOSCROLL is not supported: the bar hides.
//
// LB_SETTABSTOPS takes wParam stops (dialog units) from the int array at lParam; 0 stops
// means the default stops; a list without LBS_USETABSTOPS refuses it (FALSE, nothing kept).
// The rows are a line of the list's font high (its cell height: 13 pixels for MS Sans Serif 8,
// 16 for the system font), measured again when WM_SETFONT gives it another font; an
// owner-drawn list's owner chooses the height with WM_MEASUREITEM at creation, offered that
// default. LB_SETITEMHEIGHT takes the height in LOWORD(lParam), 1 to 255 pixels (LB_ERR otherwise).
// A list without LBS_NOINTEGRALHEIGHT is as high as the whole rows that fit the height it was
// given (FitWholeRows).
// Multiple selection is not supported: LB_SETSEL, LB_GETSELCOUNT, LB_GETSELITEMS and
// LB_SELITEMRANGE answer LB_ERR, as they do for a single-selection list.
#include "control_common.h"
#include "controls_internal.h"
#include "list_items.h"
#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

#include <algorithm>
#include <cstdlib>

namespace win16::internal {
namespace {

constexpr int kPageKeyUp = 0x21;   // VK_PRIOR
constexpr int kPageKeyDown = 0x22; // VK_NEXT
constexpr UINT kAutoScrollTimer = 1;
constexpr UINT kAutoScrollMs = 100;

struct ListState {
    ItemList items;
    int selection = -1;
    int top = 0;
    int itemHeight = 0;     // 0: the default, a line of the list's font
    int defaultHeight = 13; // a line of the list's font, measured at creation and WM_SETFONT
    std::vector<int> tabStops;
    int horizontalExtent = 0;
    bool redraw = true;
    bool focused = false;
    bool hasScrollBar = false; // made with WS_VSCROLL (the bit goes while the bar is hidden)
    bool syncing = false;      // the scroll bar is being set (it may send WM_SIZE)
    bool tracking = false;     // the mouse button is held in the list
    int selectionAtPress = -1; // the selection before the press, to tell whether it changed
    LPARAM trackPoint = 0;     // where the pointer was last, while tracking
    int givenHeight = 0;       // the window height it was given, before whole rows were fitted
    int fittedHeight = -1;     // the window height fitted to whole rows
};

StateTable<ListState> lists;
ResetHook resetLists{[] { lists.Clear(); }};

bool Notifies(HWND hwnd) { return (StyleOf(hwnd) & LBS_NOTIFY) != 0; }
bool OwnerDrawn(HWND hwnd) {
    return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

int RowHeight(HWND hwnd, const ListState &st) {
    (void)hwnd;
    return std::max(1, st.itemHeight > 0 ? st.itemHeight : st.defaultHeight);
}

int VisibleRows(HWND hwnd, const ListState &st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(1, (rc.bottom - rc.top) / RowHeight(hwnd, st));
}

// The top index never leaves the scroll range: the last page is kept full when it can be.
void ClampTop(HWND hwnd, ListState &st) {
    int highest = std::max(0, st.items.Count() - VisibleRows(hwnd, st));
    st.top = std::clamp(st.top, 0, highest);
}

// The highest top index: the last page full when it can be.
int HighestTop(HWND hwnd, const ListState &st) {
    return std::max(0, st.items.Count() - VisibleRows(hwnd, st));
}

// The scroll bar shows while the rows overflow the list, its position the top index. A change
// of the rows (rowsChanged: an add, insert or delete) draws the bar at the list's next
// painting, so that a run of them draws it once; scrolling draws it at once.
void SyncScrollBar(HWND hwnd, ListState &st, bool rowsChanged = false) {
    if (!st.hasScrollBar || st.syncing)
        return;
    st.syncing = true;
    BOOL redraw = st.redraw && !rowsChanged ? TRUE : FALSE;
    SetScrollRange(hwnd, SB_VERT, 0, HighestTop(hwnd, st), redraw);
    SetScrollPos(hwnd, SB_VERT, st.top, redraw);
    if (st.redraw && rowsChanged && (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL))
        InvalidateFrame(hwnd);
    st.syncing = false;
}

bool CanDraw(HWND hwnd, const ListState &st);
int RowsShown(HWND hwnd, const ListState &st);

// Moves the top index, moving the rows' pixels with it and painting what that uncovers.
void SetTop(HWND hwnd, ListState &st, int top) {
    top = std::clamp(top, 0, HighestTop(hwnd, st));
    int rows = st.top - top;
    if (rows == 0)
        return;
    st.top = top;
    if (CanDraw(hwnd, st) && std::abs(rows) < RowsShown(hwnd, st)) {
        // What the face draws along the top and bottom edges stays where it is; the rows
        // drawn over it there are painted again, each edge on its own so that the update
        // (one rectangle) stays small.
        RECT client, inside;
        GetClientRect(hwnd, &client);
        inside = client;
        int edge = ControlFaceEdge(hwnd);
        InflateRect(&inside, 0, -edge);
        ScrollWindow(hwnd, 0, rows * RowHeight(hwnd, st), &inside, &inside);
        UpdateWindow(hwnd);
        if (edge > 0) {
            RECT upper{0, 0, client.right, int16_t(edge)};
            RECT lower{0, int16_t(client.bottom - edge), client.right, client.bottom};
            for (const RECT &band : {upper, lower}) {
                InvalidateRect(hwnd, &band, TRUE);
                UpdateWindow(hwnd);
            }
        }
    } else if (st.redraw) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    SyncScrollBar(hwnd, st);
}

void ScrollIntoView(HWND hwnd, ListState &st, int index) {
    if (!st.items.Valid(index))
        return;
    int visible = VisibleRows(hwnd, st);
    if (index < st.top)
        SetTop(hwnd, st, index);
    else if (index >= st.top + visible)
        SetTop(hwnd, st, index - visible + 1);
}

RECT RowRect(HWND hwnd, const ListState &st, int index) {
    RECT client;
    GetClientRect(hwnd, &client);
    int h = RowHeight(hwnd, st);
    RECT rc;
    SetRect(&rc, 0, (index - st.top) * h, client.right, (index - st.top + 1) * h);
    return rc;
}

// Rows at least partly inside the client area, counted from the top index.
int RowsShown(HWND hwnd, const ListState &st) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int h = RowHeight(hwnd, st);
    return std::max(1, (rc.bottom - rc.top + h - 1) / h);
}

bool RowShown(HWND hwnd, const ListState &st, int index) {
    return index >= st.top && index < st.top + RowsShown(hwnd, st);
}

bool CanDraw(HWND hwnd, const ListState &st) { return st.redraw && IsWindowVisible(hwnd); }

void Invalidate(HWND hwnd, const ListState &st) {
    if (st.redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

// The rows from index down change (an item went in or out there); above the top, all do.
void InvalidateFrom(HWND hwnd, const ListState &st, int index) {
    if (!st.redraw)
        return;
    if (index <= st.top) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    RECT client, from = RowRect(hwnd, st, index);
    GetClientRect(hwnd, &client);
    from.bottom = client.bottom;
    if (from.top < client.bottom)
        InvalidateRect(hwnd, &from, TRUE);
}

// WM_DRAWITEM to the owner for one row; index -1 is the focus of an empty list.
void DrawRow(HWND hwnd, const ListState &st, HDC hdc, int index, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    if (index == st.selection && index >= 0)
        dis.itemState |= ODS_SELECTED;
    if (st.focused && (index == st.selection || index < 0))
        dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = RowRect(hwnd, st, index < 0 ? 0 : index);
    // What the face draws along the edges (the inner ring of a sunken border) is not the
    // owner's to draw over.
    if (int edge = ControlFaceEdge(hwnd); edge > 0) {
        RECT client;
        GetClientRect(hwnd, &client);
        IntersectClipRect(hdc, edge, edge, client.right - edge, client.bottom - edge);
    }
    dis.itemData = st.items.Valid(index) ? st.items.Data(index) : 0;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Redraws rows at once (owner-drawn lists, as Windows does for selection and focus changes);
// other lists are repainted later.
void RedrawRows(HWND hwnd, const ListState &st, std::initializer_list<int> rows, UINT action) {
    if (!CanDraw(hwnd, st))
        return;
    if (!OwnerDrawn(hwnd)) {
        for (int row : rows)
            if (st.items.Valid(row) && RowShown(hwnd, st, row)) {
                RECT rc = RowRect(hwnd, st, row);
                InvalidateRect(hwnd, &rc, FALSE);
            }
        return;
    }
    HDC hdc = GetDC(hwnd);
    for (int row : rows)
        if ((row == -1 && st.items.Count() == 0) || (st.items.Valid(row) && RowShown(hwnd, st, row)))
            DrawRow(hwnd, st, hdc, row, action);
    ReleaseDC(hwnd, hdc);
}

void Paint(HWND hwnd, const ListState &st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (auto hook = GetControlPaintHook(); hook && hdc)
        hook(hwnd, hdc);
    if (OwnerDrawn(hwnd)) {
        // Only the rows that meet the part to paint.
        int h = RowHeight(hwnd, st);
        int first = st.top + std::max(0, int(ps.rcPaint.top)) / h;
        int last = std::min(st.items.Count(), st.top + RowsShown(hwnd, st));
        if (ps.rcPaint.bottom > ps.rcPaint.top)
            last = std::min(last, st.top + (ps.rcPaint.bottom + h - 1) / h);
        else
            last = first;
        for (int i = first; i < last; ++i)
            DrawRow(hwnd, st, hdc, i, ODA_DRAWENTIRE);
        if (st.items.Count() == 0 && st.focused)
            DrawRow(hwnd, st, hdc, -1, ODA_FOCUS);
    }
    EndPaint(hwnd, &ps);
}

// Moves the selection to index (-1: none) and keeps it in view; answers whether it changed.
// The old row is drawn unselected before the list scrolls, the new one after.
bool Select(HWND hwnd, ListState &st, int index) {
    int old = st.selection;
    st.selection = st.items.Valid(index) ? index : -1;
    if (old != st.selection)
        RedrawRows(hwnd, st, {old}, ODA_SELECT);
    ScrollIntoView(hwnd, st, st.selection);
    if (old != st.selection)
        RedrawRows(hwnd, st, {st.selection}, ODA_SELECT);
    return old != st.selection;
}

void UserSelect(HWND hwnd, ListState &st, int index) {
    if (Select(hwnd, st, index) && Notifies(hwnd))
        NotifyParent(hwnd, LBN_SELCHANGE);
}

int RowAt(HWND hwnd, const ListState &st, LPARAM lParam) {
    int y = static_cast<int16_t>(HIWORD(lParam));
    if (y < 0)
        return -1;
    int row = st.top + y / RowHeight(hwnd, st);
    return st.items.Valid(row) ? row : -1;
}

// An item went in at index (or failed): the selection follows its item.
LRESULT Added(HWND hwnd, ListState &st, int result) {
    if (result == LB_ERRSPACE) {
        if (Notifies(hwnd))
            NotifyParent(hwnd, LBN_ERRSPACE);
        return result;
    }
    if (result < 0)
        return result;
    if (st.selection >= result)
        ++st.selection;
    InvalidateFrom(hwnd, st, result);
    SyncScrollBar(hwnd, st, true);
    return result;
}

// While the button is held: the selection follows the pointer; above or below the list it
// takes the row past the edge, which scrolls the list a row, and the list keeps scrolling on
// a timer while the pointer stays there. The parent hears of it when the button comes up.
void TrackTo(HWND hwnd, ListState &st, LPARAM lParam) {
    st.trackPoint = lParam;
    int count = st.items.Count();
    int y = static_cast<int16_t>(HIWORD(lParam));
    RECT client;
    GetClientRect(hwnd, &client);
    bool outside = y < 0 || y >= client.bottom;
    if (outside && count > 0)
        SetTimer(hwnd, kAutoScrollTimer, kAutoScrollMs, nullptr);
    else
        KillTimer(hwnd, kAutoScrollTimer);
    if (count == 0)
        return;
    int target;
    if (y < 0)
        target = std::max(0, st.top - 1);
    else if (y >= client.bottom)
        target = std::min(count - 1, st.top + VisibleRows(hwnd, st));
    else
        target = RowAt(hwnd, st, lParam);
    if (target >= 0)
        Select(hwnd, st, target);
}

// The button is up (or the tracking broken off): the selection has settled.
void EndTracking(HWND hwnd, ListState &st) {
    if (!st.tracking)
        return;
    st.tracking = false;
    KillTimer(hwnd, kAutoScrollTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (st.selection != st.selectionAtPress && Notifies(hwnd))
        NotifyParent(hwnd, LBN_SELCHANGE);
}

// The list scrolls by its scroll bar.
void VScroll(HWND hwnd, ListState &st, WPARAM code, LPARAM lParam) {
    int page = std::max(1, VisibleRows(hwnd, st) - 1);
    switch (code) {
    case SB_LINEUP: SetTop(hwnd, st, st.top - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, st, st.top + 1); break;
    case SB_PAGEUP: SetTop(hwnd, st, st.top - page); break;
    case SB_PAGEDOWN: SetTop(hwnd, st, st.top + page); break;
    case SB_TOP: SetTop(hwnd, st, 0); break;
    case SB_BOTTOM: SetTop(hwnd, st, HighestTop(hwnd, st)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(hwnd, st, static_cast<int16_t>(LOWORD(lParam))); break;
    default: break;
    }
}

void KeyDown(HWND hwnd, ListState &st, WPARAM key) {
    int count = st.items.Count();
    if (count == 0)
        return;
    int sel = st.selection;
    int page = std::max(1, VisibleRows(hwnd, st) - 1);
    int target;
    switch (key) {
    case VK_UP: target = sel < 0 ? 0 : sel - 1; break;
    case VK_DOWN: target = sel < 0 ? 0 : sel + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case kPageKeyUp: target = sel < 0 ? 0 : sel - page; break;
    case kPageKeyDown: target = sel < 0 ? 0 : sel + page; break;
    default: return;
    }
    UserSelect(hwnd, st, std::clamp(target, 0, count - 1));
}

// A list without LBS_NOINTEGRALHEIGHT shows whole rows only: its height is the height it was
// given (at creation, or by a later sizing) less what would be left below the last whole
// row, fitted again when the row height changes. Its top stays; a list given no more than
// one row's height keeps it.
void FitWholeRows(HWND hwnd, ListState &st) {
    if (StyleOf(hwnd) & LBS_NOINTEGRALHEIGHT)
        return;
    RECT client, frame;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &frame);
    const int height = frame.bottom - frame.top;
    if (height != st.fittedHeight)
        st.givenHeight = height; // sized by someone else: the new height to fit
    const int rows = st.givenHeight - (height - client.bottom);
    const int h = RowHeight(hwnd, st);
    const int fitted = rows <= h ? st.givenHeight : st.givenHeight - rows % h;
    st.fittedHeight = fitted;
    if (fitted != height)
        SetWindowPos(hwnd, HWND{}, 0, 0, frame.right - frame.left, fitted,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Configure(HWND hwnd, ListState &st) {
    st.defaultHeight = ListItemHeight(hwnd);
    DWORD style = StyleOf(hwnd);
    bool ownerDrawn = OwnerDrawn(hwnd);
    st.items.Configure((style & LBS_SORT) != 0, !ownerDrawn || (style & LBS_HASSTRINGS));
    st.redraw = !(style & LBS_NOREDRAW);
    st.hasScrollBar = (style & WS_VSCROLL) != 0;
    SyncScrollBar(hwnd, st);
    if (!ownerDrawn)
        return;
    // The owner may choose the row height of a fixed owner-drawn list.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    RECT rc;
    GetClientRect(hwnd, &rc);
    mis.itemWidth = static_cast<UINT>(std::max(0, static_cast<int>(rc.right)));
    mis.itemHeight = static_cast<UINT>(st.defaultHeight);
    SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0 && mis.itemHeight <= 255)
        st.itemHeight = mis.itemHeight;
}

} // namespace

bool ReadListFace(HWND list, ListFace &face) {
    auto st = lists.Find(list);
    if (!st)
        return false;
    face.items = &st->items;
    face.top = st->top;
    face.rowHeight = RowHeight(list, *st);
    face.selection = st->selection;
    return true;
}

std::vector<int> ListTabStops(HWND list) {
    auto st = lists.Find(list);
    return st ? st->tabStops : std::vector<int>();
}

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        lists.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = lists.Get(hwnd);
    int index = SignedIndex(wParam);
    switch (msg) {
    case WM_CREATE:
        Configure(hwnd, *st);
        FitWholeRows(hwnd, *st);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
        return Added(hwnd, *st, st->items.Add(lParam));
    case LB_INSERTSTRING:
        return Added(hwnd, *st, st->items.Insert(index, lParam));
    case LB_DELETESTRING: {
        int result = st->items.Delete(index);
        if (result == LB_ERR)
            return LB_ERR;
        if (st->selection == index)
            st->selection = -1;
        else if (st->selection > index)
            --st->selection;
        int oldTop = st->top;
        ClampTop(hwnd, *st);
        InvalidateFrom(hwnd, *st, st->top != oldTop ? 0 : index);
        SyncScrollBar(hwnd, *st, true);
        return result;
    }
    case LB_RESETCONTENT:
        st->items.Clear();
        st->selection = -1;
        st->top = 0;
        Invalidate(hwnd, *st);
        SyncScrollBar(hwnd, *st, true);
        return 0;
    case LB_SETCURSEL:
        // -1 clears the selection and, as in Windows, still answers LB_ERR.
        Select(hwnd, *st, index);
        return st->items.Valid(index) ? index : LB_ERR;
    case LB_GETCURSEL:
        return st->selection >= 0 ? st->selection : LB_ERR;
    case LB_GETSEL:
        if (!st->items.Valid(index))
            return LB_ERR;
        return index == st->selection ? 1 : 0;
    case LB_SETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE:
    case LB_DIR:
        return LB_ERR; // single-selection lists only; no directory listings
    case LB_GETTEXT:
        return st->items.CopyText(index, lParam);
    case LB_GETTEXTLEN:
        return st->items.TextLength(index);
    case LB_GETCOUNT:
        return st->items.Count();
    case LB_FINDSTRING:
        return st->items.Find(index, lParam, false);
    case LB_FINDSTRINGEXACT:
        return st->items.Find(index, lParam, true);
    case LB_SELECTSTRING: {
        int found = st->items.Find(index, lParam, false);
        if (found != LB_ERR)
            Select(hwnd, *st, found);
        return found;
    }
    case LB_SETTABSTOPS: {
        const int *stops = reinterpret_cast<const int *>(lParam);
        if (!(StyleOf(hwnd) & LBS_USETABSTOPS) || (wParam > 0 && !stops))
            return FALSE;
        st->tabStops.assign(stops, stops + wParam);
        Invalidate(hwnd, *st);
        return TRUE;
    }
    case LB_GETTOPINDEX:
        return st->top;
    case LB_SETTOPINDEX: {
        if (!st->items.Valid(index))
            return LB_ERR;
        SetTop(hwnd, *st, index);
        return LB_OKAY;
    }
    case LB_GETITEMRECT:
        if (!st->items.Valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<LPRECT>(lParam) = RowRect(hwnd, *st, index);
        return LB_OKAY;
    case LB_GETITEMDATA:
        if (!st->items.Valid(index))
            return LB_ERR;
        return static_cast<LRESULT>(st->items.Data(index));
    case LB_SETITEMDATA:
        if (!st->items.Valid(index))
            return LB_ERR;
        st->items.SetData(index, static_cast<DWORD>(lParam));
        return LB_OKAY;
    case LB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        if (height <= 0 || height > 255)
            return LB_ERR;
        st->itemHeight = height;
        FitWholeRows(hwnd, *st);
        ClampTop(hwnd, *st);
        Invalidate(hwnd, *st);
        SyncScrollBar(hwnd, *st);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        return RowHeight(hwnd, *st);
    case LB_SETCARETINDEX:
        if (!st->items.Valid(index))
            return LB_ERR;
        ScrollIntoView(hwnd, *st, index);
        return LB_OKAY;
    case LB_GETCARETINDEX:
        return st->selection >= 0 ? st->selection : 0;
    case LB_SETHORIZONTALEXTENT:
        st->horizontalExtent = static_cast<int>(wParam);
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return st->horizontalExtent;
    case LB_SETCOLUMNWIDTH:
        return 0;
    case WM_SETREDRAW:
        st->redraw = wParam != 0;
        if (st->redraw) {
            InvalidateRect(hwnd, nullptr, TRUE);
            SyncScrollBar(hwnd, *st);
        }
        return 0;
    case WM_SETFONT:
        // The rows are a line of the new font high (an owner-drawn list keeps what its owner
        // measured).
        DefWindowProc(hwnd, msg, wParam, lParam);
        st->defaultHeight = ListItemHeight(hwnd);
        FitWholeRows(hwnd, *st);
        ClampTop(hwnd, *st);
        if (LOWORD(lParam))
            Invalidate(hwnd, *st);
        SyncScrollBar(hwnd, *st);
        return 0;
    case WM_SIZE:
        FitWholeRows(hwnd, *st);
        ClampTop(hwnd, *st);
        Invalidate(hwnd, *st);
        SyncScrollBar(hwnd, *st);
        return 0;
    case WM_VSCROLL:
        VScroll(hwnd, *st, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd))
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        st->tracking = true;
        st->selectionAtPress = st->selection;
        st->trackPoint = lParam;
        SetCapture(hwnd);
        int row = RowAt(hwnd, *st, lParam);
        if (row < 0)
            return 0;
        Select(hwnd, *st, row);
        if (msg == WM_LBUTTONDBLCLK && Notifies(hwnd))
            NotifyParent(hwnd, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->tracking)
            TrackTo(hwnd, *st, lParam);
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer && st->tracking)
            TrackTo(hwnd, *st, st->trackPoint);
        else if (wParam == kAutoScrollTimer)
            KillTimer(hwnd, kAutoScrollTimer);
        return 0;
    case WM_LBUTTONUP:
        EndTracking(hwnd, *st);
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, *st, wParam);
        return 0;
    case WM_CHAR: {
        // Type-ahead: the next item that starts with the character.
        unsigned char c = static_cast<unsigned char>(wParam);
        if (c < 0x20 || !st->items.HasStrings())
            return 0;
        char prefix[2] = {static_cast<char>(c), 0};
        int found = st->items.Find(st->selection, reinterpret_cast<LPARAM>(prefix), false);
        if (found != LB_ERR)
            UserSelect(hwnd, *st, found);
        return 0;
    }
    case WM_SETFOCUS:
        st->focused = true;
        RedrawRows(hwnd, *st, {st->items.Count() == 0 ? -1 : st->selection}, ODA_FOCUS);
        NotifyParent(hwnd, LBN_SETFOCUS); // with or without LBS_NOTIFY, as Windows 3.1 sends it
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        RedrawRows(hwnd, *st, {st->items.Count() == 0 ? -1 : st->selection}, ODA_FOCUS);
        NotifyParent(hwnd, LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        Invalidate(hwnd, *st);
        return 0;
    case WM_PAINT:
        Paint(hwnd, *st);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace win16::internal
