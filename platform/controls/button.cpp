// The BUTTON class: push buttons, default push buttons, check boxes, radio buttons (plain and
// automatic) and group boxes, with the Windows 3.1 click: button down captures the mouse,
// button up inside the button clicks, a release outside does nothing. The space key clicks
// too. A click notifies the parent with BN_CLICKED after the check state has changed.
#include "control_common.h"
#include "controls_internal.h"
#include "../kernel/reset.h"

#include <strings.h>

namespace win16::internal {
namespace {

// Turns window messages into button behaviour, with one ButtonState per window kept in a table.
// ButtonWndProc looks up that state and hands it to the helpers. A mouse or space press highlights
// the button, and its release ends in Click, while CancelPress abandons a press still pending.
// Check changes from a click travel as BM_SETCHECK messages, so that case alone writes the check
// value. Painting and ReadButtonFace read the same state, which is dropped at WM_NCDESTROY.
struct ButtonState {
    int check = 0;          // 0, 1, or 2 (indeterminate, three-state buttons only)
    bool highlighted = false;
    bool focused = false;
    bool mouseTracking = false; // button down seen, waiting for the button up
    bool spacePressed = false;  // space down seen, waiting for the space up
};

StateTable<ButtonState> buttons;
ResetHook resetButtons{[] { buttons.Clear(); }};

constexpr WORD kStateHighlight = 0x0004;
constexpr WORD kStateFocus = 0x0008;

// The type is a number in the low four style bits, not a set of flags, so compare it with == and
// never test single bits.
DWORD ButtonType(HWND hwnd) { return StyleOf(hwnd) & 0x0F; }

bool HasCheckState(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

// Callers can pass siblings of any class, where the low style bits mean something else, so the
// class is checked before the type. Class names ignore case.
bool IsButtonClass(HWND hwnd) {
    char name[16] = {};
    GetClassName(hwnd, name, sizeof name);
    return strcasecmp(name, "BUTTON") == 0;
}

bool IsAutoRadio(HWND hwnd) { return IsButtonClass(hwnd) && ButtonType(hwnd) == BS_AUTORADIOBUTTON; }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void SetHighlight(HWND hwnd, ButtonState &st, bool on) {
    if (st.highlighted == on)
        return;
    st.highlighted = on;
    Redraw(hwnd);
}

// Checks hwnd and unchecks the other automatic radio buttons of its group: the siblings from
// the nearest control at or before it with WS_GROUP up to (not including) the next one.
void CheckInGroup(HWND hwnd) {
    // With siblings A (WS_GROUP), B, C and D (WS_GROUP), checking C walks back to A, then forward
    // over A, B and C, and stops at D. Where no sibling before has WS_GROUP, the group starts at
    // the first sibling.
    HWND first = hwnd;
    while (!(StyleOf(first) & WS_GROUP)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (StyleOf(w) & WS_GROUP))
            break;
        if (w != hwnd && IsAutoRadio(w))
            SendMessage(w, BM_SETCHECK, 0, 0);
    }
    SendMessage(hwnd, BM_SETCHECK, 1, 0);
}

void Click(HWND hwnd, ButtonState &st) {
    switch (ButtonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessage(hwnd, BM_SETCHECK, st.check ? 0 : 1, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 is 0.
        SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((st.check + 1) % 3), 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckInGroup(hwnd);
        break;
    // The plain types keep their check state here; changing it is left to the parent, which still
    // gets the notification.
    default:
        break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

void CancelPress(HWND hwnd, ButtonState &st) {
    // The capture is released only while this button holds it, so a capture since taken by another
    // window survives.
    if (st.mouseTracking && GetCapture() == hwnd)
        ReleaseCapture();
    st.mouseTracking = false;
    st.spacePressed = false;
    SetHighlight(hwnd, st, false);
}

bool TakesInput(HWND hwnd) { return IsWindowEnabled(hwnd) && ButtonType(hwnd) != BS_GROUPBOX; }

bool InsideClient(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Under capture the pointer can lie left of or above the button, so the words are read as
    // signed: 0xFFFB is -5, not 65531.
    POINT pt{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    return PtInRect(&rc, pt);
}

// An owner-drawn button is drawn by its parent, through WM_DRAWITEM.
void PaintOwnerDrawn(HWND hwnd, const ButtonState &st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    DRAWITEMSTRUCT dis{};
    // The structure lives on this stack and the DC ends with EndPaint, so the parent may use both
    // only while it handles the message.
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemAction = ODA_DRAWENTIRE;
    if (st.highlighted)
        dis.itemState |= ODS_SELECTED;
    if (st.focused)
        dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd))
        dis.itemState |= ODS_DISABLED;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    GetClientRect(hwnd, &dis.rcItem);
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    EndPaint(hwnd, &ps);
}

LRESULT DialogCode(HWND hwnd) {
    switch (ButtonType(hwnd)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

} // namespace

bool IsGroupBox(HWND hwnd) { return IsButtonClass(hwnd) && ButtonType(hwnd) == BS_GROUPBOX; }

bool ReadButtonFace(HWND button, ButtonFace &face) {
    auto st = buttons.Find(button);
    if (!st)
        return false;
    // BM_SETSTYLE can leave an old check value behind in a type that has none, so it is masked
    // here as in BM_GETCHECK.
    face.check = HasCheckState(ButtonType(button)) ? st->check : 0;
    face.pushed = st->highlighted;
    return true;
}

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        buttons.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = buttons.Get(hwnd);
    switch (msg) {
    case WM_NCHITTEST:
        // A group box lets the pointer through to the controls it frames.
        if (ButtonType(hwnd) == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case BM_GETCHECK:
        return HasCheckState(ButtonType(hwnd)) ? st->check : 0;
    case BM_SETCHECK: {
        DWORD type = ButtonType(hwnd);
        if (!HasCheckState(type))
            return 0;
        // Any nonzero value checks the button, and 2 survives only on three-state types: 2 sent to
        // a BS_AUTOCHECKBOX stores 1.
        int check = wParam == 0 ? 0 : 1;
        if (wParam == 2 && (type == BS_3STATE || type == BS_AUTO3STATE))
            check = 2;
        if (check != st->check) {
            st->check = check;
            Redraw(hwnd);
        }
        return 0;
    }
    case BM_GETSTATE: {
        // The check value fills the low bits and the flags are added above it: checked and focused
        // gives 1 | 8 = 9.
        WORD state = HasCheckState(ButtonType(hwnd)) ? static_cast<WORD>(st->check) : 0;
        if (st->highlighted)
            state |= kStateHighlight;
        if (st->focused)
            state |= kStateFocus;
        return state;
    }
    case BM_SETSTATE:
        SetHighlight(hwnd, *st, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = StyleOf(hwnd);
        // Only the type bits change, so WS_GROUP, WS_VISIBLE and the rest stay as they were.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0x0FUL) | (wParam & 0x0F)));
        if (lParam)
            Redraw(hwnd);
        return 0;
    }
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as a double click;
    // without this case that press would be lost.
    case WM_LBUTTONDBLCLK:
        if (!TakesInput(hwnd))
            return 0;
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        SetCapture(hwnd);
        st->mouseTracking = true;
        SetHighlight(hwnd, *st, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging out removes the highlight and dragging back restores it, while the press stays
        // pending.
        if (st->mouseTracking)
            SetHighlight(hwnd, *st, InsideClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!st->mouseTracking)
            return 0;
        bool inside = InsideClient(hwnd, lParam);
        // The press ends before Click, so the parent handles BN_CLICKED with the capture free and
        // the highlight gone.
        CancelPress(hwnd, *st);
        if (inside && TakesInput(hwnd))
            Click(hwnd, *st);
        return 0;
    }
    case WM_KEYDOWN:
        // Auto-repeat sends further key downs while space is held; only the first starts a press.
        if (wParam == VK_SPACE && TakesInput(hwnd) && !st->spacePressed) {
            st->spacePressed = true;
            SetHighlight(hwnd, *st, true);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && st->spacePressed) {
            st->spacePressed = false;
            SetHighlight(hwnd, *st, false);
            if (TakesInput(hwnd))
                Click(hwnd, *st);
            return 0;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        st->focused = true;
        Redraw(hwnd);
        return 0;
    case WM_KILLFOCUS:
        st->focused = false;
        // A press does not outlive the focus: the later button up or space up finds its flag
        // cleared and does not click.
        CancelPress(hwnd, *st);
        Redraw(hwnd);
        return 0;
    case WM_ENABLE:
        if (!wParam)
            CancelPress(hwnd, *st);
        Redraw(hwnd);
        return 0;
    case WM_SETTEXT: {
        // DefWindowProc stores the new text first, so the repaint shows it.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        Redraw(hwnd);
        return r;
    }
    case WM_PAINT:
        if (ButtonType(hwnd) == BS_OWNERDRAW)
            PaintOwnerDrawn(hwnd, *st);
        else
            PaintWithHook(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace win16::internal
