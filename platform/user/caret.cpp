// The caret: one system-wide, owned by a window, blinking on a timer of its owner (a system
// timer, handled by the message loop whatever the window procedure does). Where and whether it
// shows is decided here; its pixels are put on the screen by GDI (caret_pixels.cpp), which
// takes them off before anything else draws and puts them back once the drawing is done.
//
// The blink: the caret shows for GetCaretBlinkTime() milliseconds and is off as long, again
// and again; CreateCaret, SetCaretPos, SetCaretBlinkTime and the ShowCaret that makes it
// visible start the blink anew with the caret showing, as a person sees the caret come back
// at once when it moves. 530 milliseconds is Windows' default blink time.
#include "timers.h"
#include "user_internal.h"

#include "../gdi/gdi_user.h"
#include "../kernel/reset.h"

#include <win16/gdi.h>

namespace win16::internal {
namespace {

constexpr UINT kBlinkTimer = 0xFFF1;
constexpr UINT kDefaultBlinkTime = 530;

struct CaretState {
    HWND owner{};
    int width = 1;
    int height = 1;
    POINT pos{};
    int hideCount = 1; // a new caret is hidden until ShowCaret
    bool blinkOn = true;
};

CaretState &Caret() {
    static CaretState caret;
    return caret;
}

UINT &BlinkTime() {
    static UINT time = kDefaultBlinkTime;
    return time;
}

ResetHook resetCaret{[] {
    Caret() = CaretState{};
    BlinkTime() = kDefaultBlinkTime;
}};

void Blink(HWND, UINT) {
    Caret().blinkOn = !Caret().blinkOn;
    SyncCaretPixels();
}

// The caret shows from now on and blinks from here.
void Restart() {
    CaretState &c = Caret();
    c.blinkOn = true;
    if (c.owner)
        SetSystemTimer(c.owner, kBlinkTimer, BlinkTime(), Blink);
}

void Destroy() {
    CaretState &c = Caret();
    if (c.owner && FindWindowRecord(c.owner))
        KillSystemTimer(c.owner, kBlinkTimer);
    c = CaretState{};
    SyncCaretPixels();
}

struct DestroyedHook {
    DestroyedHook() {
        AddWindowDestroyedHook([](HWND hwnd) {
            if (Caret().owner == hwnd)
                Destroy();
        });
    }
} destroyedHook;

// A call for hwnd reaches the caret: its owner, or 0 for whoever owns it.
bool Reaches(HWND hwnd) { return Caret().owner && (hwnd == HWND{} || hwnd == Caret().owner); }

} // namespace

bool CaretOnScreen(HWND &owner, RECT &screenRect) {
    const CaretState &c = Caret();
    if (!c.owner || c.hideCount > 0 || !c.blinkOn || !IsVisibleOnScreen(c.owner))
        return false;
    POINT o = ClientOriginOnScreen(c.owner);
    owner = c.owner;
    screenRect = RECT{int16_t(o.x + c.pos.x), int16_t(o.y + c.pos.y), int16_t(o.x + c.pos.x + c.width),
                      int16_t(o.y + c.pos.y + c.height)};
    return true;
}

} // namespace win16::internal

using namespace win16::internal;

void CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
    if (!FindWindowRecord(hWnd))
        return;
    Destroy();
    CaretState &c = Caret();
    c.owner = hWnd;
    if (hBitmap) {
        BITMAP bm{};
        if (GetObject(hBitmap, sizeof bm, &bm)) {
            nWidth = bm.bmWidth;
            nHeight = bm.bmHeight;
        }
    }
    c.width = nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER);
    c.height = nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER);
    c.hideCount = 1;
    Restart();
    SyncCaretPixels();
}

void DestroyCaret(void) { Destroy(); }

void SetCaretPos(int X, int Y) {
    CaretState &c = Caret();
    if (!c.owner)
        return;
    c.pos = POINT{int16_t(X), int16_t(Y)};
    Restart();
    SyncCaretPixels();
}

void GetCaretPos(LPPOINT lpPoint) {
    if (lpPoint)
        *lpPoint = Caret().pos;
}

void ShowCaret(HWND hWnd) {
    CaretState &c = Caret();
    if (!Reaches(hWnd) || c.hideCount == 0)
        return;
    if (--c.hideCount == 0)
        Restart();
    SyncCaretPixels();
}

void HideCaret(HWND hWnd) {
    if (!Reaches(hWnd))
        return;
    ++Caret().hideCount;
    SyncCaretPixels();
}

void SetCaretBlinkTime(UINT uMSeconds) {
    BlinkTime() = uMSeconds ? uMSeconds : 1;
    if (Caret().owner)
        Restart();
    SyncCaretPixels();
}

UINT GetCaretBlinkTime(void) { return BlinkTime(); }
