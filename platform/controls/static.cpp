// The STATIC class: text (left, centred, right), icons, and filled or framed rectangles.
// Statics take no input: they answer HTTRANSPARENT to WM_NCHITTEST, so the pointer
// reaches what lies beneath them. An icon static's text names the icon, loaded from the module that
// created the control (the dialog's module).
#include "control_common.h"
#include "controls_internal.h"
#include "../kernel/reset.h"

namespace win16::internal {
namespace {

struct StaticState {
    HICON icon{};
};

StateTable<StaticState> statics;
ResetHook resetStatics{[] { statics.Clear(); }};

DWORD StaticType(HWND hwnd) { return StyleOf(hwnd) & 0x0F; }

} // namespace

HICON StaticIcon(HWND control) {
    auto st = statics.Find(control);
    return st ? st->icon : HICON{};
}

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        statics.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = statics.Get(hwnd);
    switch (msg) {
    case WM_CREATE: {
        auto *cs = reinterpret_cast<const CREATESTRUCT *>(lParam);
        if (StaticType(hwnd) == SS_ICON && cs && cs->lpszName &&
            (IS_INTRESOURCE(cs->lpszName) || cs->lpszName[0]))
            st->icon = LoadIcon(cs->hInstance, cs->lpszName);
        return 0;
    }
    case WM_NCHITTEST:
        return HTTRANSPARENT; // the pointer reaches what lies beneath a static
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETICON: {
        HICON previous = st->icon;
        st->icon = static_cast<HICON>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return previous;
    }
    case STM_GETICON:
        return st->icon;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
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
