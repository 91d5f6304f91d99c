// Keys by name, and pressing them as the keyboard does (automation.h).
#include "automation_internal.h"

#include <win16/host.h>

#include <cctype>

namespace win16::automation {
namespace {

struct NamedKey {
    const char *name;
    WORD vk;
};

// Names stand in lower case because ParseKeys lowers its text before the lookup, which compares
// exactly.
const NamedKey kNamedKeys[] = {
    {"enter", VK_RETURN},  {"esc", VK_ESCAPE},    {"tab", VK_TAB},         {"space", VK_SPACE},
    {"backspace", VK_BACK}, {"insert", VK_INSERT}, {"delete", VK_DELETE},  {"home", VK_HOME},
    {"end", VK_END},        {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},  {"up", VK_UP},
    {"down", VK_DOWN},      {"left", VK_LEFT},     {"right", VK_RIGHT},    {"alt", VK_MENU},
    {"shift", VK_SHIFT},    {"ctrl", VK_CONTROL},
    // The US keyboard's comma and period keys (with Shift: "<" and ">").
    {"comma", 0xBC},        {"period", 0xBE},
};

std::string Lower(const std::string &s) {
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Leaves vk untouched when it returns false. A single letter or digit is its own upper-case
// character code, so "a" gives 0x41; a lone "f" is therefore the letter, and function keys need at
// least two characters.
bool KeyByName(const std::string &name, WORD &vk) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        vk = static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    for (const NamedKey &k : kNamedKeys)
        if (name == k.name) {
            vk = k.vk;
            return true;
        }
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            // The limit is tested before each further digit, which keeps n from overflowing on
            // long input: "f123" reaches 123 and fails the range test below, while "f1234" stops
            // at the 4.
            if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 12)
                return false;
            n = n * 10 + (name[i] - '0');
        }
        // The test on the first digit turns away leading zeros, so "f1" is a key and "f01" is not.
        if (n >= 1 && n <= 12 && name[1] != '0') {
            vk = static_cast<WORD>(VK_F1 + n - 1);
            return true;
        }
    }
    return false;
}

void Key(HWND target, WORD vk, bool down) { KeyboardEvent(vk, down, target); }

} // namespace

// Strips modifiers from the left until one key name remains, in any letter case. The result is
// built in a local chord and copied out only on success, so a failed parse leaves the caller's
// chord as it was.
bool ParseKeys(const std::string &text, KeyChord &chord, std::string *why) {
    KeyChord c;
    std::string rest = Lower(text);
    for (;;) {
        size_t plus = rest.find('+');
        // A plus at the very end separates nothing and stays in the key name: "ctrl+" is looked up
        // whole and refused as an unknown key.
        if (plus == std::string::npos || plus + 1 == rest.size())
            break;
        std::string modifier = rest.substr(0, plus);
        bool *held = modifier == "shift" ? &c.shift : modifier == "ctrl" ? &c.ctrl : modifier == "alt" ? &c.alt : nullptr;
        if (!held) {
            if (why)
                *why = "\"" + modifier + "+\" holds no key: shift+, ctrl+ and alt+ do";
            return false;
        }
        *held = true;
        rest = rest.substr(plus + 1);
    }
    if (!KeyByName(rest, c.key)) {
        if (why)
            *why = "no key is called \"" + rest + "\": a letter, a digit, enter, esc, tab, space, backspace, "
                   "insert, delete, home, end, pageup, pagedown, up, down, left, right, comma, period, f1 to "
                   "f12, alt, shift or ctrl, with shift+, ctrl+ and alt+ before it";
        return false;
    }
    chord = c;
    return true;
}

void PressKeys(HWND window, const KeyChord &chord) {
    if (!IsWindow(window))
        return;
    HWND focus = GetFocus();
    // Keys go to the focused window when it is the given window or lies inside it; a focus
    // elsewhere is passed over and the window itself gets them.
    HWND target = focus && (focus == window || IsChild(window, focus)) ? focus : window;
    // The modifiers go down first and come up last, in the opposite order.
    const std::pair<bool, WORD> modifiers[] = {{chord.ctrl, VK_CONTROL}, {chord.shift, VK_SHIFT}, {chord.alt, VK_MENU}};
    // A modifier that is also the chord's key is skipped here and in the release loop, so
    // "ctrl+ctrl" presses Ctrl once, not twice.
    for (const auto &[held, vk] : modifiers)
        if (held && vk != chord.key)
            Key(target, vk, true);
    Key(target, chord.key, true);
    Key(target, chord.key, false);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        if (it->first && it->second != chord.key)
            Key(target, it->second, false);
    detail::Finish(GetWindowTask(window));
}

} // namespace win16::automation
