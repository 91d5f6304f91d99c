// Mouse and keyboard input for qvview's window (desktop_input.h).
#include "desktop_input.h"

#include <win16/host.h>

namespace qvview {
namespace {

// Outside a modal loop's step, the target's task takes its input now.
void Deliver(HWND target, bool modal) {
    // A null target, or a window that is gone by now, has no task to pump.
    if (!modal && IsWindow(target))
        win16::PumpMessages(GetWindowTask(target));
}

// The window that keys go to: the focus, else the active window; 0 when it is disabled.
HWND KeyTarget() {
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    return target && IsWindowEnabled(target) ? target : HWND{};
}

} // namespace

void DesktopInput::ButtonDown(int x, int y, unsigned long timeMs, bool modal) {
    Deliver(win16::MouseButtonDown(x, y, timeMs), modal);
}

void DesktopInput::ButtonUp(int x, int y, bool modal) { Deliver(win16::MouseButtonUp(x, y), modal); }

void DesktopInput::Motion(int x, int y, bool buttonDown, bool modal) {
    Deliver(win16::MouseMove(x, y, buttonDown), modal);
}

void DesktopInput::Key(WORD virtualKey, bool down, bool modal) {
    Deliver(win16::KeyboardEvent(virtualKey, down), modal);
}

void DesktopInput::Modifiers(bool shift, bool ctrl, bool alt, bool modal) {
    // GetAsyncKeyState has its top bit set while a key is down, so a negative value means held.
    // With Shift down there and shift false here, one Shift release is sent; a modifier that
    // agrees sends nothing.
    const std::pair<WORD, bool> wanted[] = {{VK_SHIFT, shift}, {VK_CONTROL, ctrl}, {VK_MENU, alt}};
    for (auto [vk, down] : wanted)
        if ((GetAsyncKeyState(vk) < 0) != down)
            Key(vk, down, modal);
}

// Alt goes down first and comes up last, so that the key itself arrives while Alt is held.
void DesktopInput::Press(WORD virtualKey, bool modal, bool alt) {
    if (alt)
        Key(VK_MENU, true, modal);
    Key(virtualKey, true, modal);
    Key(virtualKey, false, modal);
    if (alt)
        Key(VK_MENU, false, modal);
}

void DesktopInput::Type(char ch, bool modal) {
    HWND target = KeyTarget();
    if (!target)
        return;
    // The cast keeps an accented letter in 0 to 255: where char is signed, 0xE9 would otherwise be
    // extended to 0xFFE9.
    PostMessage(target, WM_CHAR, static_cast<BYTE>(ch), 1);
    Deliver(target, modal);
}

void DesktopInput::Wheel(int x, int y, bool up, bool sideways, bool modal) {
    const DWORD bar = sideways ? WS_HSCROLL : WS_VSCROLL;
    HWND target = WindowFromPoint(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    // The climb ends at the first window with the bar's style, or at null above the outermost one.
    while (target != HWND{} && !(static_cast<DWORD>(GetWindowLong(target, GWL_STYLE)) & bar))
        target = GetParent(target);
    if (target == HWND{} || !IsWindowEnabled(target))
        return;
    const UINT message = sideways ? WM_HSCROLL : WM_VSCROLL;
    // All the line steps and the closing SB_ENDSCROLL are posted before the single Deliver, so one
    // notch is handled in one go.
    for (int i = 0; i < kWheelLines; ++i)
        PostMessage(target, message, up ? SB_LINEUP : SB_LINEDOWN, 0);
    PostMessage(target, message, SB_ENDSCROLL, 0);
    Deliver(target, modal);
}

} // namespace qvview
