// The CTL3D look of dialogs: which windows have it, and the sunken border.
#include "ctl3d_look.h"

#include "../user/window_internal.h"

#include <win16/host.h>

#include <cctype>
#include <string>

namespace win16::internal {
namespace {

std::string UpperClassName(HWND hwnd) {
    char cls[32] = {0};
    GetClassName(hwnd, cls, sizeof cls);
    std::string name(cls);
    for (char &c : name)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The bottom and right lines take the two shared corners. For a ring from 0 to 10, the top and
// left lines cover pixels 0 to 8 and the other two 0 to 9, so (9,0) and (0,9) have the second
// colour. Nothing is drawn below two pixels in either direction.
void Ring(HDC hdc, int l, int t, int r, int b, COLORREF topLeft, COLORREF bottomRight) {
    if (r - l < 2 || b - t < 2)
        return;
    HBRUSH first = CreateSolidBrush(topLeft), second = CreateSolidBrush(bottomRight);
    RECT top{int16_t(l), int16_t(t), int16_t(r - 1), int16_t(t + 1)};
    RECT left{int16_t(l), int16_t(t), int16_t(l + 1), int16_t(b - 1)};
    RECT bottom{int16_t(l), int16_t(b - 1), int16_t(r), int16_t(b)};
    RECT right{int16_t(r - 1), int16_t(t), int16_t(r), int16_t(b)};
    FillRect(hdc, &top, first);
    FillRect(hdc, &left, first);
    FillRect(hdc, &bottom, second);
    FillRect(hdc, &right, second);
    // The brushes are made anew on each call, so they must be deleted here or every repaint would
    // leak two.
    DeleteObject(first);
    DeleteObject(second);
}

} // namespace

// Message boxes are left out, and a handle without a window record answers false.
bool Ctl3dDialog(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && w->isDialog && !w->isMessageBox && Ctl3dSubclassing(w->instance);
}

// Only the direct parent counts, not a dialog further up.
bool Ctl3dControl(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    return w && w->parent != HWND{} && Ctl3dDialog(w->parent);
}

bool Ctl3dSunkenControl(HWND hwnd) {
    Window *w = FindWindowRecord(hwnd);
    if (!w || !(w->style & WS_BORDER) || !Ctl3dControl(hwnd))
        return false;
    std::string name = UpperClassName(hwnd);
    // The combo box's drop-down list, class COMBOLBOX, does not count as sunken.
    return name == "EDIT" || name == "LISTBOX";
}

void DrawOuterRing(HDC hdc, const RECT &rc) {
    Ring(hdc, rc.left, rc.top, rc.right, rc.bottom, GetSysColor(COLOR_BTNSHADOW),
         GetSysColor(COLOR_BTNHIGHLIGHT));
}

void DrawInnerRing(HDC hdc, const RECT &rc) {
    Ring(hdc, rc.left, rc.top, rc.right, rc.bottom, RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE));
}

} // namespace win16::internal
