// The progress bar (PROGRESS_CLASS, commctrl.h): how far a long piece of work has come, as
// Windows 95 shows it, in blocks of the highlight colour that fill a sunken field from the
// left.
//
// Messages: PBM_SETRANGE (lParam MAKELPARAM(low, high); answers the previous range the same
// way; a range whose high end is not above its low end is refused with 0), PBM_SETPOS
// (answers the previous position; the position is kept within the range), PBM_DELTAPOS
// (adds wParam, signed; answers the previous position), PBM_SETSTEP (answers the previous
// step), PBM_STEPIT (adds the step; past the high end it starts again from the low end, as
// Windows 95 does: low + (sum - low) modulo (high - low); answers the previous position),
// PBM_GETPOS, PBM_GETRANGE (wParam TRUE answers the low end, FALSE the high end; lParam, when
// not null, points to a PBRANGE that gets both). The defaults are the range 0 to 100, the
// position 0 and the step 10. The bar takes no input.
//
// Look: a one-pixel sunken edge (shadow grey at the top and left, white at the bottom and
// right) around a face-grey field; the filled part, (position - low) / (high - low) of the
// field's width, is drawn as blocks two thirds of the field's height wide with a 2-pixel gap
// after each, the last block cut at the filled part's end.
#include "control_common.h"
#include "controls_internal.h"
#include "../gdi/control_face_parts.h"
#include "../kernel/reset.h"

#include <commctrl.h>

#include <algorithm>

namespace win16::internal {
namespace {

constexpr int kBlockGap = 2;

struct ProgressState {
    int low = 0, high = 100;
    int position = 0;
    int step = 10;
};

StateTable<ProgressState> progressBars;
ResetHook resetProgressBars{[] { progressBars.Clear(); }};

using faces::Fill;

// Moves the position (within the range) and repaints when it changed; answers the old one.
int SetPosition(HWND hwnd, ProgressState &st, long position) {
    int previous = st.position;
    st.position = int(std::clamp<long>(position, st.low, st.high));
    if (st.position != previous)
        InvalidateRect(hwnd, nullptr, FALSE);
    return previous;
}

void Paint(HWND hwnd, const ProgressState &st) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    Fill(hdc, 0, 0, w, 1, COLOR_BTNSHADOW);
    Fill(hdc, 0, 0, 1, h, COLOR_BTNSHADOW);
    Fill(hdc, 0, h - 1, w, h, COLOR_BTNHIGHLIGHT);
    Fill(hdc, w - 1, 0, w, h, COLOR_BTNHIGHLIGHT);
    Fill(hdc, 1, 1, w - 1, h - 1, COLOR_BTNFACE);
    const int fieldWidth = w - 2, fieldHeight = h - 2;
    if (fieldWidth > 0 && fieldHeight > 0 && st.high > st.low) {
        const int filled = int(long(st.position - st.low) * fieldWidth / (st.high - st.low));
        const int block = std::max(1, fieldHeight * 2 / 3);
        for (int x = 0; x < filled; x += block + kBlockGap)
            Fill(hdc, 1 + x, 1, 1 + std::min(x + block, filled), 1 + fieldHeight, COLOR_HIGHLIGHT);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ProgressBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        progressBars.Drop(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    auto st = progressBars.Get(hwnd);
    switch (msg) {
    case PBM_SETRANGE: {
        int low = int16_t(LOWORD(lParam)), high = int16_t(HIWORD(lParam));
        if (high <= low)
            return 0;
        LRESULT previous = MAKELRESULT(st->low, st->high);
        st->low = low;
        st->high = high;
        st->position = std::clamp(st->position, low, high);
        InvalidateRect(hwnd, nullptr, FALSE);
        return previous;
    }
    case PBM_SETPOS:
        return SetPosition(hwnd, *st, int16_t(wParam));
    case PBM_DELTAPOS:
        return SetPosition(hwnd, *st, long(st->position) + int16_t(wParam));
    case PBM_SETSTEP: {
        int previous = st->step;
        st->step = int16_t(wParam);
        return previous;
    }
    case PBM_STEPIT: {
        long next = long(st->position) + st->step;
        if (next > st->high)
            next = st->low + (next - st->low) % (st->high - st->low);
        return SetPosition(hwnd, *st, next);
    }
    case PBM_GETPOS:
        return st->position;
    case PBM_GETRANGE: {
        if (auto *range = reinterpret_cast<PBRANGE *>(lParam)) {
            range->iLow = st->low;
            range->iHigh = st->high;
        }
        return wParam ? st->low : st->high;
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
