// The faces of the standard controls, drawn as Windows 3.1 draws them: push buttons, check
// boxes, radio buttons, group boxes, statics, edits, list boxes and drop-down combo boxes.
// The controls call this through their paint hook while they handle WM_PAINT; what it shows
// it reads from the control's own state (controls_internal.h), as Windows' controls do, so a
// subclass of a control sees no queries when it paints. Colours come from the parent's answer
// to WM_CTLCOLOR when it gives a brush, else from the system colours. On a dialog of a
// module that subclasses with the CTL3D kit, statics and buttons stand on grey and edits,
// list boxes and combo boxes are sunken (three_d_look.h).
#include "control_face_parts.h"
#include "gdi_internal.h"
#include "three_d_look.h"

#include "../controls/controls_internal.h"
#include "../controls/list_items.h"
#include "../user/window_internal.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace win16::internal {
namespace {

using namespace faces;

const std::string &TextOf(HWND hwnd) { return ControlWindowText(hwnd); }

// What statics, check boxes, radio buttons and group boxes stand on when the dialog does not
// answer WM_CTLCOLOR with a brush.
int PlainBackground(HWND hwnd) { return ThreeDControl(hwnd) ? COLOR_BTNFACE : COLOR_WINDOW; }

// Selects the control's font and the colours, and answers the background brush.
HBRUSH Prepare(HWND hwnd, HDC hdc, int kind, int defaultBackground) {
    SelectObject(hdc, ControlFont(hwnd));
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(hdc, GetSysColor(defaultBackground));
    SetBkMode(hdc, TRANSPARENT);
    HWND parent = GetParent(hwnd);
    LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLOR, WORD(hdc), MAKELPARAM(hwnd, kind)) : 0;
    HBRUSH brush = HBRUSH(WORD(LOWORD(answer)));
    return brush ? brush : HBRUSH(defaultBackground + 1);
}

// The background of a field (an edit, a combo box's field): white, or on Windows 95 the face
// grey of a disabled one, as Windows 95 shows a field that takes no input.
int FieldBackground(HWND hwnd) {
    return Windows95Look() && !IsWindowEnabled(hwnd) && ThreeDControl(hwnd) ? COLOR_3DFACE : COLOR_WINDOW;
}

void PushButton(HWND hwnd, HDC hdc, const RECT &rc, DWORD type) {
    Prepare(hwnd, hdc, kCtlColorButton, COLOR_BTNFACE);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    ButtonFace face;
    ReadButtonFace(hwnd, face);
    bool pushed = face.pushed;
    int w = rc.right, h = rc.bottom;
    if (Windows95Look()) {
        // Windows 95: a raised edge, inside a black frame for the default button; pushed, flat.
        RECT edge = rc;
        if (type == BS_DEFPUSHBUTTON) {
            FrameRect(hdc, &edge, HBRUSH(COLOR_WINDOWFRAME + 1));
            InflateRect(&edge, -1, -1);
        }
        DrawRaisedButton95(hdc, edge, pushed);
    } else {
        Fill(hdc, 0, 0, w, h, COLOR_BTNFACE);
        int border = type == BS_DEFPUSHBUTTON ? 2 : 1;
        for (int i = 0; i < border; ++i) {
            RECT f{int16_t(i), int16_t(i), int16_t(w - i), int16_t(h - i)};
            FrameRect(hdc, &f, HBRUSH(COLOR_WINDOWFRAME + 1));
        }
        int b = border;
        if (pushed) {
            Fill(hdc, b, b, w - b, b + 1, COLOR_BTNSHADOW);
            Fill(hdc, b, b, b + 1, h - b, COLOR_BTNSHADOW);
        } else {
            Fill(hdc, b, b, w - b - 1, b + 1, COLOR_BTNHIGHLIGHT);
            Fill(hdc, b, b, b + 1, h - b - 1, COLOR_BTNHIGHLIGHT);
            Fill(hdc, b, h - b - 2, w - b, h - b, COLOR_BTNSHADOW);
            Fill(hdc, w - b - 2, b, w - b, h - b, COLOR_BTNSHADOW);
        }
    }
    std::string text = TextOf(hwnd);
    RECT tr{0, 0, int16_t(w), int16_t(h)};
    if (pushed)
        OffsetRect(&tr, 1, 1);
    DrawLabel(hdc, text, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(hwnd));
    if (GetFocus() == hwnd && Windows95Look()) {
        // Windows 95: the dotted rectangle inside the edge.
        RECT focus = rc;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(hdc, &focus);
    } else if (GetFocus() == hwnd) {
        RECT calc = tr;
        DrawText(hdc, text.c_str(), int(text.size()), &calc, DT_CALCRECT | DT_SINGLELINE);
        int tw = calc.right - calc.left, th = calc.bottom - calc.top;
        RECT focus{int16_t(tr.left + (w - tw) / 2 - 2), int16_t(tr.top + (h - th) / 2 - 1),
                   int16_t(tr.left + (w + tw) / 2 + 2), int16_t(tr.top + (h + th) / 2 + 1)};
        DrawFocusRect(hdc, &focus);
    }
}

void CheckOrRadio(HWND hwnd, HDC hdc, const RECT &rc, DWORD style, bool radio) {
    HBRUSH background = Prepare(hwnd, hdc, kCtlColorButton, PlainBackground(hwnd));
    FillRect(hdc, &rc, background);
    int box = radio ? 12 : 13;
    int top = (rc.bottom - box) / 2;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    int left = leftText ? rc.right - box : 0;
    ButtonFace face;
    ReadButtonFace(hwnd, face);
    int check = face.check;
    if (Windows95Look() && radio) {
        DrawRadioButton95(hdc, left, top, check != 0, face.pushed);
    } else if (Windows95Look()) {
        DrawCheckBox95(hdc, left, top, check, face.pushed);
    } else if (radio) {
        HBRUSH oldBrush = SelectObject(hdc, HBRUSH(GetStockObject(WHITE_BRUSH)));
        HPEN oldPen = SelectObject(hdc, HPEN(GetStockObject(BLACK_PEN)));
        Ellipse(hdc, left, top, left + box, top + box);
        if (check) {
            SelectObject(hdc, HBRUSH(GetStockObject(BLACK_BRUSH)));
            Ellipse(hdc, left + 3, top + 3, left + box - 3, top + box - 3);
        }
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
    } else {
        Fill(hdc, left, top, left + box, top + box, COLOR_WINDOW);
        RECT f{int16_t(left), int16_t(top), int16_t(left + box), int16_t(top + box)};
        FrameRect(hdc, &f, HBRUSH(COLOR_WINDOWFRAME + 1));
        if (check) { // an X, or grey for the third state
            HPEN pen = CreatePen(PS_SOLID, 1, check == 2 ? GetSysColor(COLOR_GRAYTEXT) : 0);
            HPEN old = SelectObject(hdc, pen);
            MoveTo(hdc, left + 1, top + 1);
            LineTo(hdc, left + box - 1, top + box - 1);
            MoveTo(hdc, left + box - 2, top + 1);
            LineTo(hdc, left, top + box - 1);
            SelectObject(hdc, old);
            DeleteObject(pen);
        }
    }
    std::string text = TextOf(hwnd);
    RECT tr = rc;
    if (leftText)
        tr.right = int16_t(left - 4);
    else
        tr.left = int16_t(box + 4);
    DrawLabel(hdc, text, tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE, IsWindowEnabled(hwnd));
    if (GetFocus() == hwnd && !text.empty()) {
        RECT calc = tr;
        DrawText(hdc, text.c_str(), int(text.size()), &calc, DT_CALCRECT | DT_SINGLELINE);
        int th = calc.bottom - calc.top;
        RECT focus{int16_t(tr.left - 1), int16_t((rc.bottom - th) / 2 - 1), int16_t(calc.right + 1),
                   int16_t((rc.bottom + th) / 2 + 1)};
        DrawFocusRect(hdc, &focus);
    }
}

void GroupBox(HWND hwnd, HDC hdc, const RECT &rc) {
    HBRUSH background = Prepare(hwnd, hdc, kCtlColorButton, PlainBackground(hwnd));
    int half = FontHeight(hdc) / 2;
    RECT frame{rc.left, int16_t(rc.top + half), rc.right, rc.bottom};
    if (Windows95Look())
        DrawEtchedFrame95(hdc, frame);
    else
        FrameRect(hdc, &frame, HBRUSH(COLOR_WINDOWFRAME + 1));
    std::string text = TextOf(hwnd);
    if (text.empty())
        return;
    RECT calc{8, 0, rc.right, rc.bottom};
    DrawText(hdc, text.c_str(), int(text.size()), &calc, DT_CALCRECT | DT_SINGLELINE);
    RECT gap{6, 0, int16_t(calc.right + 2), int16_t(calc.bottom)};
    FillRect(hdc, &gap, background);
    DrawLabel(hdc, text, calc, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(hwnd));
}

void Static(HWND hwnd, HDC hdc, const RECT &rc, DWORD style) {
    DWORD type = style & 0x0F;
    switch (type) {
    case SS_ICON:
        DrawIcon(hdc, 0, 0, StaticIcon(hwnd));
        return;
    default: break;
    }
    // The rectangles and frames: in the window colours on Windows 3.1, in those of 3-D
    // elements on Windows 95 (black: the dark shadow, grey: the shadow, white: the highlight).
    const bool w95 = Windows95Look();
    const int black = w95 ? COLOR_3DDKSHADOW : COLOR_WINDOWFRAME, grey = w95 ? COLOR_3DSHADOW : COLOR_BACKGROUND,
              white = w95 ? COLOR_3DHILIGHT : COLOR_WINDOW;
    switch (type) {
    case SS_BLACKRECT: FillRect(hdc, &rc, HBRUSH(black + 1)); return;
    case SS_GRAYRECT: FillRect(hdc, &rc, HBRUSH(grey + 1)); return;
    case SS_WHITERECT: FillRect(hdc, &rc, HBRUSH(white + 1)); return;
    case SS_BLACKFRAME: FrameRect(hdc, &rc, HBRUSH(black + 1)); return;
    case SS_GRAYFRAME: FrameRect(hdc, &rc, HBRUSH(grey + 1)); return;
    case SS_WHITEFRAME: FrameRect(hdc, &rc, HBRUSH(white + 1)); return;
    default: break;
    }
    HBRUSH background = Prepare(hwnd, hdc, kCtlColorStatic, PlainBackground(hwnd));
    if (type != SS_SIMPLE)
        FillRect(hdc, &rc, background);
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (type == SS_CENTER)
        format |= DT_CENTER | DT_WORDBREAK;
    else if (type == SS_RIGHT)
        format |= DT_RIGHT | DT_WORDBREAK;
    else if (type == SS_LEFT)
        format |= DT_WORDBREAK;
    DrawLabel(hdc, TextOf(hwnd), rc, format | DT_EXPANDTABS, IsWindowEnabled(hwnd));
}

void EditLine(HWND hwnd, HDC hdc, const RECT &rc, const EditFace &face);

void Edit(HWND hwnd, HDC hdc, const RECT &rc, DWORD style) {
    HBRUSH background = Prepare(hwnd, hdc, kCtlColorEdit, FieldBackground(hwnd));
    FillRect(hdc, &rc, background);
    EditFace face;
    if (!ReadEditFace(hwnd, face))
        return;
    if (style & ES_MULTILINE) {
        RECT tr{1, 0, int16_t(rc.right - 1), rc.bottom};
        DrawText(hdc, face.text.c_str(), int(face.text.size()), &tr, DT_WORDBREAK | DT_NOPREFIX);
        return;
    }
    EditLine(hwnd, hdc, rc, face);
}

// The line from its first visible character, as the field has scrolled it.
void EditLine(HWND hwnd, HDC hdc, const RECT &rc, const EditFace &face) {
    int y = std::max(0, (rc.bottom - FontHeight(hdc)) / 2);
    RECT clip = rc;
    int first = std::clamp(face.firstVisible, 0, int(face.text.size()));
    const char *text = face.text.c_str() + first;
    int length = int(face.text.size()) - first;
    ExtTextOut(hdc, 1, y, ETO_CLIPPED, &clip, text, UINT(length), nullptr);
    if (GetFocus() != hwnd)
        return;
    int from = std::clamp(face.selFirst - first, 0, length), to = std::clamp(face.selLast - first, 0, length);
    if (to > from) { // the selection in the highlight colours
        int x0 = 1 + LOWORD(GetTextExtent(hdc, text, from));
        int x1 = 1 + LOWORD(GetTextExtent(hdc, text, to));
        RECT band{int16_t(x0), int16_t(y), int16_t(x1), int16_t(y + FontHeight(hdc))};
        SetBkMode(hdc, OPAQUE);
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOut(hdc, x0, y, ETO_OPAQUE | ETO_CLIPPED, &band, text + from, UINT(to - from), nullptr);
    }
}

// A row's text up to the tab stops: the stops are in dialog units of the system font.
void RowText(HWND list, HDC hdc, const std::string &text, int x, int y, const RECT &clip) {
    std::vector<int> stops = ListTabStops(list);
    int unit = LOWORD(GetDialogBaseUnits());
    size_t start = 0;
    int column = x, stop = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        std::string part = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        ExtTextOut(hdc, column, y, ETO_CLIPPED, &clip, part.c_str(), UINT(part.size()), nullptr);
        if (tab == std::string::npos)
            return;
        int end = column + LOWORD(GetTextExtent(hdc, part.c_str(), int(part.size())));
        int next;
        // Moves to the first stop beyond the end of the part just drawn. A dialog unit is a
        // quarter of the base width, and past the given stops there is one every 32 units. With
        // unit = 8, x = 2 and no given stops they lie at 66, 130 and so on, so a part ending at 70
        // continues at 130. The limit of 1000 ends the search when no stop gets past the text.
        do {
            int du = stop < int(stops.size()) ? stops[size_t(stop)] : (stop + 1) * 32;
            next = x + du * unit / 4;
            ++stop;
        } while (next <= end && stop < 1000);
        column = next;
        start = tab + 1;
    }
}

void ListBox(HWND hwnd, HDC hdc, const RECT &rc, DWORD style) {
    HBRUSH background = Prepare(hwnd, hdc, kCtlColorListBox, COLOR_WINDOW);
    FillRect(hdc, &rc, background);
    ListFace face;
    if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || !ReadListFace(hwnd, face) || !face.items)
        return; // the owner draws the rows
    int count = face.items->Count();
    int top = std::max(0, face.top);
    int height = std::max(1, face.rowHeight);
    for (int i = top, y = 0; i < count && y < rc.bottom; ++i, y += height) {
        const std::string &text = face.items->Text(i);
        bool selected = i == face.selection;
        RECT row{0, int16_t(y), rc.right, int16_t(y + height)};
        if (selected) {
            FillRect(hdc, &row, HBRUSH(COLOR_HIGHLIGHT + 1));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        if (style & LBS_USETABSTOPS)
            RowText(hwnd, hdc, text, 2, y, row);
        else
            ExtTextOut(hdc, 2, y, ETO_CLIPPED, &row, text.c_str(), UINT(text.size()), nullptr);
        if (selected && GetFocus() == hwnd)
            DrawFocusRect(hdc, &row);
    }
}

// The field with the selected item and the button with the arrow beside it: on Windows 3.1
// a white field in a black frame (sunken with the CTL3D look) and a raised button framed in
// black; on Windows 95 one sunken field with the raised button inside it, pushed flat while
// the list is dropped.
void ComboBox(HWND hwnd, HDC hdc, const RECT &rc) {
    HBRUSH background = Prepare(hwnd, hdc, kCtlColorEdit, FieldBackground(hwnd));
    ComboFace face;
    bool known = ReadComboFace(hwnd, face);
    int arrow = GetSystemMetrics(SM_CXVSCROLL);
    int h = std::min<int>(rc.bottom, FontHeight(hdc) + 8);
    RECT field{0, 0, int16_t(rc.right - arrow), int16_t(h)};
    RECT inside{2, 2, int16_t(field.right - 2), int16_t(h - 2)};
    if (Windows95Look()) {
        RECT whole{0, 0, rc.right, int16_t(h)};
        FillRect(hdc, &whole, background);
        DrawOuterRing(hdc, whole);
        RECT inner{1, 1, int16_t(whole.right - 1), int16_t(whole.bottom - 1)};
        DrawInnerRing(hdc, inner);
        RECT button{int16_t(rc.right - 2 - arrow), 2, int16_t(rc.right - 2), int16_t(h - 2)};
        bool dropped = known && face.dropped;
        DrawRaisedBox95(hdc, button, dropped);
        DrawArrowGlyph(hdc, button, Pointing::Down, dropped ? 1 : 0);
        inside = RECT{3, 3, int16_t(button.left - 1), int16_t(h - 3)};
    } else {
        FillRect(hdc, &field, background);
        if (ThreeDControl(hwnd)) {
            DrawOuterRing(hdc, field);
            RECT inner{1, 1, int16_t(field.right - 1), int16_t(field.bottom - 1)};
            DrawInnerRing(hdc, inner);
        } else {
            FrameRect(hdc, &field, HBRUSH(COLOR_WINDOWFRAME + 1));
        }
        int l = rc.right - arrow;
        Fill(hdc, l, 0, rc.right, h, COLOR_BTNFACE);
        RECT button{int16_t(l), 0, rc.right, int16_t(h)};
        FrameRect(hdc, &button, HBRUSH(COLOR_WINDOWFRAME + 1));
        Fill(hdc, l + 1, 1, rc.right - 1, 2, COLOR_BTNHIGHLIGHT);
        Fill(hdc, l + 1, 1, l + 2, h - 1, COLOR_BTNHIGHLIGHT);
        int cx = l + arrow / 2, ay = h / 2 - 2;
        for (int row = 0; row < 4; ++row)
            Fill(hdc, cx - 3 + row, ay + row, cx + 4 - row, ay + row + 1, COLOR_BTNTEXT);
    }
    if (!known || face.text.empty())
        return;
    const std::string &text = face.text;
    if (GetFocus() == hwnd) {
        FillRect(hdc, &inside, HBRUSH(COLOR_HIGHLIGHT + 1));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    ExtTextOut(hdc, inside.left + 1, (h - FontHeight(hdc)) / 2, ETO_CLIPPED, &inside, text.c_str(),
               UINT(text.size()), nullptr);
}

void PaintFace(HWND hwnd, HDC hdc) {
    char cls[32] = {0};
    GetClassName(hwnd, cls, sizeof cls);
    std::string name(cls);
    for (char &c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    RECT rc;
    GetClientRect(hwnd, &rc);
    int saved = SaveDC(hdc);
    if (name == "BUTTON") {
        DWORD type = style & 0x0F;
        switch (type) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: PushButton(hwnd, hdc, rc, type); break;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: CheckOrRadio(hwnd, hdc, rc, style, false); break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: CheckOrRadio(hwnd, hdc, rc, style, true); break;
        case BS_GROUPBOX: GroupBox(hwnd, hdc, rc); break;
        default: break;
        }
    } else if (name == "STATIC") {
        Static(hwnd, hdc, rc, style);
    } else if (name == "EDIT" || name == "LISTBOX" || name == "COMBOLBOX") {
        if (name == "EDIT")
            Edit(hwnd, hdc, rc, style);
        else
            ListBox(hwnd, hdc, rc, style);
        // The outer ring of the sunken border is where the WS_BORDER line was (frame.cpp).
        if (SunkenControl(hwnd))
            DrawInnerRing(hdc, rc);
    } else if (name == "COMBOBOX") {
        ComboBox(hwnd, hdc, rc);
    }
    RestoreDC(hdc, saved);
}

// The inner ring of the sunken border lies on the client area's edge pixels.
int FaceEdge(HWND hwnd) { return SunkenControl(hwnd) ? 1 : 0; }

// Constructing the object below installs the hooks during static initialisation. A paint hook that
// is already set is kept, while the edge hook is set regardless.
struct InstallHook {
    InstallHook() {
        if (!GetControlPaintHook())
            SetControlPaintHook(PaintFace);
        SetControlEdgeHook(FaceEdge);
    }
} installHook;

} // namespace
} // namespace win16::internal
