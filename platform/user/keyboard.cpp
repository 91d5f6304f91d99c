// The keyboard: the state of every key (as it is now, and as it was when the message being
// handled was taken from the queue), the key messages that a press or a release posts, the
// characters that TranslateMessage makes of them on a US keyboard, GetKeyState.
#include "keyboard_internal.h"
#include "user_internal.h"

#include "../kernel/reset.h"

#include <array>
#include <cctype>

namespace win16::internal {
namespace {

// Two 256-entry key tables sit behind State(): async follows each key change at once, sync follows
// the queue. KeyboardEvent updates async, picks the window and posts a key message;
// NoteKeyMessageTaken later replays that message into sync. KeyCharacter and GetKeyState read
// sync, so a program that lags behind still sees Shift and Ctrl as they stood at its message,
// while GetAsyncKeyState reads async. ScanCode, KeyForCharacter and KeyCharacter share the
// UsLayout table, which keeps the sign keys consistent in both directions.
struct KeyboardState {
    std::array<BYTE, 256> async{}; // bit 7: down now; bit 0: toggled
    std::array<BYTE, 256> sync{};  // the same, as of the last key message taken
    bool altAlone = false;         // Alt went down and no other key since
};

KeyboardState &State() {
    static KeyboardState state;
    return state;
}

// Assigning a fresh state clears both tables and altAlone together, so no key stays held or
// toggled in one table alone.
ResetHook resetKeyboard{[] { State() = KeyboardState{}; }};

bool Down(const std::array<BYTE, 256> &keys, int vk) { return (keys[size_t(vk & 0xFF)] & 0x80) != 0; }

void Set(std::array<BYTE, 256> &keys, int vk, bool down) {
    BYTE &k = keys[size_t(vk & 0xFF)];
    // The toggle bit flips only on the change from up to down, so auto-repeat leaves it alone.
    // From 0x00 a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
    if (down && !(k & 0x80))
        k ^= 0x01;
    k = down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
}

// The scan code of a key on the IBM keyboard, and whether it is one of the grey keys
// (the extended bit).
struct Scan {
    BYTE code = 0;
    bool extended = false;
};

Scan ScanCode(WORD vk) {
    // Letter and digit virtual keys equal their ASCII codes, so the position in a row gives the
    // scan code: 'E' is index 2 of the second row, 0x10 + 2 = 0x12. Each row needs its terminating
    // zero, which ends the inner loop.
    static const char kRows[][11] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const BYTE kRowStart[] = {0x02, 0x10, 0x1E, 0x2C};
    for (size_t row = 0; row < 4; ++row)
        for (size_t i = 0; kRows[row][i]; ++i)
            if (vk == WORD(kRows[row][i]))
                return {BYTE(kRowStart[row] + i), false};
    if (vk >= VK_F1 && vk <= VK_F10)
        return {BYTE(0x3B + (vk - VK_F1)), false};
    switch (vk) {
    case VK_ESCAPE: return {0x01, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_RETURN: return {0x1C, false};
    case VK_CONTROL: return {0x1D, false};
    case VK_SHIFT: return {0x2A, false};
    case VK_MENU: return {0x38, false};
    case VK_SPACE: return {0x39, false};
    case VK_CAPITAL: return {0x3A, false};
    case VK_F11: return {0x57, false};
    case VK_F12: return {0x58, false};
    case VK_HOME: return {0x47, true};
    case VK_UP: return {0x48, true};
    case VK_PRIOR: return {0x49, true};
    case VK_LEFT: return {0x4B, true};
    case VK_RIGHT: return {0x4D, true};
    case VK_END: return {0x4F, true};
    case VK_DOWN: return {0x50, true};
    case VK_NEXT: return {0x51, true};
    case VK_INSERT: return {0x52, true};
    case VK_DELETE: return {0x53, true};
    case VK_MULTIPLY: return {0x37, false};
    case VK_SUBTRACT: return {0x4A, false};
    case VK_ADD: return {0x4E, false};
    case VK_DIVIDE: return {0x35, true};
    default: break;
    }
    for (const KeyOfCharacter &k : UsLayout())
        if (k.vk == vk)
            return {k.scan, false};
    // An unlisted key gets scan code 0; KeyboardEvent still posts its message.
    return {};
}

} // namespace

const std::vector<KeyOfCharacter> &UsLayout() {
    // The keys of the US layout that type signs, with the sign unshifted and shifted.
    static const std::vector<KeyOfCharacter> layout = {
        {0xBA, 0x27, ';', ':'}, {0xBB, 0x0D, '=', '+'}, {0xBC, 0x33, ',', '<'}, {0xBD, 0x0C, '-', '_'},
        {0xBE, 0x34, '.', '>'}, {0xBF, 0x35, '/', '?'}, {0xC0, 0x29, '`', '~'}, {0xDB, 0x1A, '[', '{'},
        {0xDC, 0x2B, '\\', '|'}, {0xDD, 0x1B, ']', '}'}, {0xDE, 0x28, '\'', '"'},
    };
    return layout;
}

bool KeyForCharacter(char ch, WORD &vk, bool &shift) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Indexed by digit: '%' stands at index 5, so it is the key '5' with Shift.
    static const char kShiftedDigits[] = ")!@#$%^&*(";
    shift = false;
    // Caps Lock is not considered: the answer holds for Caps Lock off, as KeyCharacter lets Shift
    // reverse it.
    if (c >= 'a' && c <= 'z') {
        vk = WORD(c - 'a' + 'A');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        vk = c;
        shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        vk = c;
        return true;
    }
    // Stopping at ten keeps the string's terminator out of the comparison, so character 0 matches
    // no digit.
    for (int d = 0; d < 10; ++d)
        if (kShiftedDigits[d] == ch) {
            vk = WORD('0' + d);
            shift = true;
            return true;
        }
    if (c == ' ') {
        vk = VK_SPACE;
        return true;
    }
    for (const KeyOfCharacter &k : UsLayout()) {
        if (k.plain == ch || k.shifted == ch) {
            vk = k.vk;
            shift = k.shifted == ch;
            return true;
        }
    }
    // Control characters such as a carriage return end here too; vk is left unwritten and shift is
    // false.
    return false;
}

void NoteKeyMessageTaken(const MSG &msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Set(State().sync, msg.wParam, true);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Set(State().sync, msg.wParam, false);
        break;
    default:
        break;
    }
}

int KeyCharacter(WORD vk) {
    const auto &keys = State().sync;
    bool shift = Down(keys, VK_SHIFT), ctrl = Down(keys, VK_CONTROL);
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl is tested before Shift and Caps Lock, so Ctrl+C and Ctrl+Shift+C both give 3.
        if (ctrl)
            return vk - 'A' + 1;
        // Shift and a toggled Caps Lock cancel each other: both together give a small letter.
        bool capital = shift != ((keys[VK_CAPITAL] & 0x01) != 0);
        return capital ? vk : vk - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9') {
        static const char kShiftedDigits[] = ")!@#$%^&*(";
        if (ctrl)
            return -1;
        return shift ? kShiftedDigits[vk - '0'] : vk;
    }
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return ctrl ? 0x0A : 0x0D;
    case VK_BACK: return ctrl ? 0x7F : 0x08;
    case VK_TAB: return ctrl ? -1 : 0x09;
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: break;
    }
    for (const KeyOfCharacter &k : UsLayout()) {
        if (k.vk != vk)
            continue;
        if (ctrl) // Ctrl with [ \ ] gives the control characters 27, 28, 29
            return k.plain == '[' ? 0x1B : k.plain == '\\' ? 0x1C : k.plain == ']' ? 0x1D : -1;
        // The cast keeps the result from being negative, which would clash with -1 for no
        // character.
        return static_cast<unsigned char>(shift ? k.shifted : k.plain);
    }
    return -1;
}

} // namespace win16::internal

using namespace win16::internal;

namespace win16 {

HWND KeyboardEvent(WORD virtualKey, bool down, HWND target) {
    KeyboardState &st = State();
    WORD vk = virtualKey & 0xFF;
    // Must be read before Set overwrites the bit: it separates a first press from a repeat, for
    // altAlone and for bit 30 of lParam.
    bool wasDown = Down(st.async, vk);
    Set(st.async, vk, down);
    if (down && vk == VK_MENU && !wasDown)
        st.altAlone = true;
    else if (down && vk != VK_MENU)
        st.altAlone = false;
    // On the release of Alt its bit is already cleared, so the key itself is tested as well.
    bool alt = Down(st.async, VK_MENU) || vk == VK_MENU;
    bool ctrl = Down(st.async, VK_CONTROL);

    HWND to = target;
    bool noFocus = false;
    if (!IsWindow(to)) {
        to = GetFocus();
        if (!to) {
            to = GetActiveWindow();
            noFocus = true;
        }
    }
    if (!to || !IsWindowEnabled(to))
        return HWND{}; // the key's state changed all the same
    bool sys;
    // Alt, F, then Alt released gives WM_KEYUP, because F cleared altAlone; MenuDefaultProc enters
    // the menu bar on WM_SYSKEYUP only.
    if (vk == VK_MENU)
        sys = down ? !ctrl : st.altAlone && !ctrl; // Alt released after another key: WM_KEYUP
    else if (vk == VK_F10)
        sys = true;
    else
        sys = alt && !ctrl;
    sys = sys || noFocus;
    // Cleared only after sys has used it.
    if (!down && vk == VK_MENU)
        st.altAlone = false;
    Scan scan = ScanCode(vk);
    // Bit 0 is a repeat count of 1, bits 16 to 23 the scan code, 24 extended, 29 Alt, 30 down
    // before, 31 release. A first press of F4 with Alt held gives 0x203E0001. Bit 29 needs Alt
    // itself, so F4 sent as a system key merely for want of a focus does not pass
    // MenuDefaultProc's test for closing.
    DWORD lParam = 1 | (DWORD(scan.code) << 16) | (scan.extended ? 1UL << 24 : 0) |
                   (sys && alt ? 1UL << 29 : 0) | (wasDown || !down ? 1UL << 30 : 0) | (down ? 0 : 1UL << 31);
    UINT msg = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    PostMessage(to, msg, vk, static_cast<LPARAM>(lParam));
    return to;
}

bool KeyOfCharacter(char ch, WORD &virtualKey, bool &shift) { return KeyForCharacter(ch, virtualKey, shift); }

} // namespace win16

int GetKeyState(int nVirtKey) {
    BYTE k = State().sync[size_t(nVirtKey & 0xFF)];
    // A held key comes out negative: 0x81 becomes 0xFF81, which is -127. Bit 0 is the toggle.
    return static_cast<int16_t>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

int GetAsyncKeyState(int nVirtKey) {
    BYTE k = State().async[size_t(nVirtKey & 0xFF)];
    return static_cast<int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
