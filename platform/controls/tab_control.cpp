// The tab control (WC_TABCONTROL, commctrl.h): one row of tabs above a raised body, as a
// Windows 95 dialog with tabs shows them. The control keeps the tabs' labels and values and
// which one is selected; what stands on the body (a page's controls) is its parent's.
//
// Messages: TCM_GETITEMCOUNT, TCM_INSERTITEM (TCIF_TEXT, TCIF_PARAM; the first tab inserted
// becomes the selected one), TCM_GETITEM, TCM_SETITEM, TCM_DELETEITEM (the selected tab
// deleted leaves none selected), TCM_DELETEALLITEMS, TCM_GETCURSEL, TCM_SETCURSEL (no
// notification; an index outside the tabs answers -1 and changes nothing), TCM_GETITEMRECT,
// TCM_HITTEST and TCM_ADJUSTRECT.
//
// A press on a tab that is not selected, or the left and right arrow keys while the control
// has the focus, ask the parent first: WM_NOTIFY with TCN_SELCHANGING, whose answer TRUE keeps
// the selection; otherwise the tab is selected and TCN_SELCHANGE follows. A press gives the
// control the focus unless it has TCS_FOCUSNEVER; the focus shows as a dotted rectangle
// around the selected tab's label. Only the tabs take the pointer: elsewhere WM_NCHITTEST
// answers HTTRANSPARENT, so the body is a frame the pointer passes through.
//
// Look: the client area is face grey; tabs are a label's width and 6 pixels either side
// wide and a line of the font and 6 pixels high, from 2 pixels below the top and 2 pixels
// in from the left; the selected tab stands 2 pixels higher and wider on each side and opens
// into the body below it. Edges are white at the top and left, black with a shadow-grey line
// inside at the right and bottom; the body is edged as a push button (the 3-D colours, which
// Windows 3.1 has too but for the dark shadow, black there as well). A disabled control's
// labels are grey, embossed on Windows 95.
#include "control_common.h"
#include "controls_internal.h"
#include "../gdi/control_face_parts.h"
#include "../gdi/gdi_user.h"
#include "../gdi/three_d_look.h"
#include "../kernel/reset.h"
#include "../user/window_internal.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace win16::internal {
namespace {

constexpr int kRowTop = 2;      // where unselected tabs start
constexpr int kRowLeft = 2;     // where the first tab starts
constexpr int kRaise = 2;       // the selected tab stands this much higher and wider each side
constexpr int kPadding = 6;     // blank either side of a label
constexpr int kLabelLines = 6;  // a tab's height beyond a line of the font
constexpr int kPageMargin = 4;  // between the body's edges and its display area

struct Tab {
    std::string text;
    LPARAM param = 0;
};

struct TabState {
    std::vector<Tab> tabs;
    int selected = -1;
    bool focused = false;
};

StateTable<TabState> tabControls;
ResetHook resetTabControls{[] { tabControls.Clear(); }};

// Where the tabs stand (as unselected) and where the body starts.
struct TabLayout {
    std::vector<RECT> tabs;
    int bodyTop = 0;
};

TabLayout Measure(HWND hwnd, const TabState &st) {
    TabLayout layout;
    HDC hdc = GetDC(hwnd);
    HFONT font = HFONT(WORD(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    HFONT old = SelectObject(hdc, font ? font : HFONT(GetStockObject(SYSTEM_FONT)));
    int lineHeight = FontLineHeight(hdc);
    int x = kRowLeft;
    const int bottom = kRowTop + lineHeight + kLabelLines;
    for (const Tab &tab : st.tabs) {
        RECT shown{0, 0, 0, 0};
        DrawText(hdc, tab.text.c_str(), int(tab.text.size()), &shown, DT_SINGLELINE | DT_CALCRECT);
        int width = shown.right - shown.left + 2 * kPadding;
        layout.tabs.push_back(RECT{int16_t(x), int16_t(kRowTop), int16_t(x + width), int16_t(bottom)});
        x += width;
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    layout.bodyTop = bottom;
    return layout;
}

// A tab as it is drawn: the selected one larger, opening into the body.
RECT DrawnRect(const TabLayout &layout, int index, int selected) {
    RECT rc = layout.tabs[size_t(index)];
    if (index == selected) {
        rc.left = int16_t(rc.left - kRaise);
        rc.right = int16_t(rc.right + kRaise);
        rc.top = int16_t(rc.top - kRaise);
        rc.bottom = int16_t(rc.bottom + 1);
    }
    return rc;
}

int HitTab(HWND hwnd, const TabState &st, POINT pt) {
    TabLayout layout = Measure(hwnd, st);
    // The selected tab lies over its neighbours' edges: it is asked first.
    if (st.selected >= 0) {
        RECT selected = DrawnRect(layout, st.selected, st.selected);
        if (PtInRect(&selected, pt))
            return st.selected;
    }
    for (size_t i = 0; i < layout.tabs.size(); ++i)
        if (PtInRect(&layout.tabs[i], pt))
            return int(i);
    return -1;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

UINT Notify(HWND hwnd, UINT code) {
    HWND parent = GetParent(hwnd);
    if (!parent)
        return 0;
    NMHDR header{hwnd, UINT(GetDlgCtrlID(hwnd)), code};
    return UINT(SendMessage(parent, WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header)));
}

// A change of the selection by the person: asked, made, told.
void Choose(HWND hwnd, int index) {
    auto st = tabControls.Find(hwnd);
    if (!st || index == st->selected || index < 0 || index >= int(st->tabs.size()))
        return;
    if (Notify(hwnd, TCN_SELCHANGING) != 0)
        return; // the parent keeps the page
    st = tabControls.Find(hwnd);
    if (!st || index >= int(st->tabs.size()))
        return; // destroyed or changed meanwhile
    st->selected = index;
    Redraw(hwnd);
    Notify(hwnd, TCN_SELCHANGE);
}

using faces::Fill;

void DrawTab(HDC hdc, const RECT &rc) {
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    Fill(hdc, l, t + 2, l + 1, b, COLOR_3DHILIGHT);      // left edge
    Fill(hdc, l + 1, t + 1, l + 2, t + 2, COLOR_3DHILIGHT); // its rounded corner
    Fill(hdc, l + 2, t, r - 2, t + 1, COLOR_3DHILIGHT);   // top edge
    Fill(hdc, r - 2, t + 1, r - 1, t + 2, COLOR_3DDKSHADOW); // the right corner
    Fill(hdc, r - 1, t + 2, r, b, COLOR_3DDKSHADOW);      // right edge
    Fill(hdc, r - 2, t + 2, r - 1, b, COLOR_3DSHADOW);    // and its shadow inside
}

void Paint(HWND hwnd, const TabState &st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    TabLayout layout = Measure(hwnd, st);
    const int top = layout.bodyTop;
    Fill(hdc, 0, 0, w, h, COLOR_3DFACE);
    // The body: a raised rectangle below the row of tabs, edged as a push button is.
    const RECT body{0, int16_t(top), int16_t(w), int16_t(h)};
    DrawRaisedButton95(hdc, body, false);

    HFONT font = HFONT(WORD(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    HFONT old = SelectObject(hdc, font ? font : HFONT(GetStockObject(SYSTEM_FONT)));
    SetBkMode(hdc, TRANSPARENT);
    // Disabled: grey labels, which Windows 95 draws embossed instead (faces::DrawLabel).
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) || Windows95Look() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // The others first: the selected tab lies over their edges.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < st.tabs.size(); ++i) {
            const bool selected = int(i) == st.selected;
            if (selected != (pass == 1))
                continue;
            RECT rc = DrawnRect(layout, int(i), st.selected);
            Fill(hdc, rc.left, rc.top, rc.right, rc.bottom, COLOR_3DFACE);
            DrawTab(hdc, rc);
            if (selected) // it opens into the body: both rings of the body's edge give way
                Fill(hdc, rc.left + 1, top, rc.right - 2, top + 2, COLOR_3DFACE);
            RECT label = layout.tabs[i];
            if (selected)
                OffsetRect(&label, 0, -1);
            const Tab &tab = st.tabs[i];
            faces::DrawLabel(hdc, tab.text, label, DT_SINGLELINE | DT_CENTER | DT_VCENTER, IsWindowEnabled(hwnd));
            if (selected && st.focused) {
                RECT focus = label;
                InflateRect(&focus, -(kPadding - 3), -3);
                DrawFocusRect(hdc, &focus);
            }
        }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

void CopyItemOut(const Tab &tab, TC_ITEM &item) {
    if ((item.mask & TCIF_TEXT) && item.pszText && item.cchTextMax > 0)
        CopyTextOut(tab.text, WPARAM(item.cchTextMax), reinterpret_cast<LPARAM>(item.pszText));
    if (item.mask & TCIF_PARAM)
        item.lParam = tab.param;
}

void CopyItemIn(const TC_ITEM &item, Tab &tab) {
    if (item.mask & TCIF_TEXT)
        tab.text = item.pszText ? item.pszText : "";
    if (item.mask & TCIF_PARAM)
        tab.param = item.lParam;
}

} // namespace

LRESULT TabControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        tabControls.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = tabControls.Get(hwnd);
    const int index = SignedIndex(wParam);
    const bool inRange = index >= 0 && index < int(st->tabs.size());
    switch (msg) {
    case WM_NCHITTEST: {
        // Only the tabs take the pointer; the body is a frame that lets it through to what
        // lies beneath, as a group box does.
        POINT pt{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
        ScreenToClient(hwnd, &pt);
        return HitTab(hwnd, *st, pt) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case TCM_GETITEMCOUNT:
        return LRESULT(st->tabs.size());
    case TCM_INSERTITEM: {
        auto *item = reinterpret_cast<const TC_ITEM *>(lParam);
        if (!item || index < 0)
            return -1;
        int at = std::min(index, int(st->tabs.size()));
        Tab tab;
        CopyItemIn(*item, tab);
        st->tabs.insert(st->tabs.begin() + at, tab);
        if (st->selected < 0)
            st->selected = 0;
        else if (at <= st->selected)
            ++st->selected;
        Redraw(hwnd);
        return at;
    }
    case TCM_GETITEM: {
        auto *item = reinterpret_cast<TC_ITEM *>(lParam);
        if (!item || !inRange)
            return FALSE;
        CopyItemOut(st->tabs[size_t(index)], *item);
        return TRUE;
    }
    case TCM_SETITEM: {
        auto *item = reinterpret_cast<const TC_ITEM *>(lParam);
        if (!item || !inRange)
            return FALSE;
        CopyItemIn(*item, st->tabs[size_t(index)]);
        Redraw(hwnd);
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (!inRange)
            return FALSE;
        st->tabs.erase(st->tabs.begin() + index);
        if (index == st->selected)
            st->selected = -1;
        else if (index < st->selected)
            --st->selected;
        Redraw(hwnd);
        return TRUE;
    case TCM_DELETEALLITEMS:
        st->tabs.clear();
        st->selected = -1;
        Redraw(hwnd);
        return TRUE;
    case TCM_GETCURSEL:
        return st->selected;
    case TCM_SETCURSEL: {
        if (!inRange)
            return -1;
        int previous = st->selected;
        if (index != previous) {
            st->selected = index;
            Redraw(hwnd);
        }
        return previous;
    }
    case TCM_GETITEMRECT: {
        auto *rc = reinterpret_cast<RECT *>(lParam);
        if (!rc || !inRange)
            return FALSE;
        *rc = Measure(hwnd, *st).tabs[size_t(index)];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto *info = reinterpret_cast<TC_HITTESTINFO *>(lParam);
        if (!info)
            return -1;
        int hit = HitTab(hwnd, *st, info->pt);
        info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
        return hit;
    }
    case TCM_ADJUSTRECT: {
        // wParam FALSE: the display area of a control whose window has this rectangle;
        // TRUE: the window rectangle that has this display area.
        auto *rc = reinterpret_cast<RECT *>(lParam);
        if (!rc)
            return 0;
        const int top = Measure(hwnd, *st).bodyTop + 1 + kPageMargin;
        const int sign = wParam ? -1 : 1;
        rc->left = int16_t(rc->left + sign * kPageMargin);
        rc->right = int16_t(rc->right - sign * kPageMargin);
        rc->top = int16_t(rc->top + sign * top);
        rc->bottom = int16_t(rc->bottom - sign * kPageMargin);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!IsWindowEnabled(hwnd))
            return 0;
        POINT pt{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
        int hit = HitTab(hwnd, *st, pt);
        if (hit < 0)
            return 0;
        if (!(StyleOf(hwnd) & TCS_FOCUSNEVER) && GetFocus() != hwnd)
            SetFocus(hwnd);
        Choose(hwnd, hit);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            if (st->selected >= 0)
                Choose(hwnd, st->selected + (wParam == VK_LEFT ? -1 : 1));
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        Redraw(hwnd);
        return 0;
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_SETFONT: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if (lParam)
            Redraw(hwnd);
        return r;
    }
    case WM_ERASEBKGND:
        return 1; // painting covers the whole client area
    case WM_PAINT:
        Paint(hwnd, *st);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace win16::internal
