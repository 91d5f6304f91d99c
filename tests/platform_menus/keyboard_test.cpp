// The keys as Windows 3.1 generates them: for each key (with Shift, Ctrl and Alt held or not)
// the messages the focus window gets, in order, with the characters TranslateMessage makes
// and the bits of lParam; the names the key step and automation read.
#include "menu_fixture.h"

#include <sstream>

namespace menutest {
namespace {

// Checks keyboard input from both ends. A window procedure turns key messages into short texts and
// appends them through the global pointer below, which points at the running fixture's vector and
// is null outside a test's body, so nothing is logged then. The table test parses a chord, presses
// it and compares the log at once; another test bypasses the window and takes raw messages from
// the queue to examine lParam. The rest check the Shift state as seen from inside the procedure
// and the parsing of key names.
std::vector<std::string> *heard = nullptr;
// 0 until an A key-down arrives, then 1 if Shift was down at that moment and -1 if it was up. It
// is global and no fixture step resets it.
int shiftSeenAtA = 0;

std::string Name(UINT msg) {
    switch (msg) {
    case WM_KEYDOWN: return "down";
    case WM_KEYUP: return "up";
    case WM_CHAR: return "char";
    case WM_SYSKEYDOWN: return "sysdown";
    case WM_SYSKEYUP: return "sysup";
    case WM_SYSCHAR: return "syschar";
    default: return "?";
    }
}

// The range test also lets WM_DEADCHAR through, which Name shows as "?". Characters are logged in
// decimal and virtual keys in lower-case hex without padding, so Tab gives "down 0x9" and then
// "char 9". The key messages still go on to DefWindowProc.
LRESULT KeyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (heard && msg >= WM_KEYDOWN && msg <= WM_SYSCHAR) {
        std::ostringstream s;
        s << Name(msg) << " ";
        if (msg == WM_CHAR || msg == WM_SYSCHAR)
            s << int(wParam);
        else
            s << std::hex << "0x" << wParam;
        heard->push_back(s.str());
        // Sampled while the message is being handled, because GetKeyState follows the messages
        // taken; after the chord Shift would already read as up.
        if (msg == WM_KEYDOWN && wParam == 'A')
            shiftSeenAtA = GetKeyState(VK_SHIFT) < 0 ? 1 : -1;
    }
    if (msg == WM_SYSCOMMAND)
        return 0; // the keys are heard here, not acted on (Alt+F4 would close the window)
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class KeyboardTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = KeyProc;
        wc.lpszClassName = "KeyHearer";
        ASSERT_NE(RegisterClass(&wc), 0);
        window = CreateWindow("KeyHearer", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND{}, HMENU{},
                              HINSTANCE{}, nullptr);
        SetFocus(window);
        heard = &messages;
    }
    // The log pointer is cleared first, since the vector it points to dies with the fixture.
    void TearDown() override {
        heard = nullptr;
        PlatformTest::TearDown();
    }
    HWND window{};
    std::vector<std::string> messages;
};

TEST_F(KeyboardTest, EachKeyComesAsWindowsSendsIt) {
    // Modifiers go down in order and come up in reverse. Ctrl turns a letter into its control code
    // (a is 97, 97 - 96 = 1). Alt alone ends in sysup, but in a plain up once another key came
    // between; with Ctrl held as well, the keys are no system keys.
    struct Case {
        const char *keys;
        std::vector<std::string> messages;
    } cases[] = {
        {"a", {"down 0x41", "char 97", "up 0x41"}},
        {"shift+a", {"down 0x10", "down 0x41", "char 65", "up 0x41", "up 0x10"}},
        {"ctrl+a", {"down 0x11", "down 0x41", "char 1", "up 0x41", "up 0x11"}},
        {"alt+m", {"sysdown 0x12", "sysdown 0x4d", "syschar 109", "sysup 0x4d", "up 0x12"}},
        {"alt", {"sysdown 0x12", "sysup 0x12"}},
        {"f10", {"sysdown 0x79", "sysup 0x79"}},
        {"alt+f4", {"sysdown 0x12", "sysdown 0x73", "sysup 0x73", "up 0x12"}},
        {"ctrl+alt+a", {"down 0x11", "down 0x12", "down 0x41", "char 1", "up 0x41", "up 0x12", "up 0x11"}},
        {"shift+tab", {"down 0x10", "down 0x9", "char 9", "up 0x9", "up 0x10"}},
        {"ctrl+end", {"down 0x11", "down 0x23", "up 0x23", "up 0x11"}},
        {"shift+1", {"down 0x10", "down 0x31", "char 33", "up 0x31", "up 0x10"}},
        {"7", {"down 0x37", "char 55", "up 0x37"}},
        {"space", {"down 0x20", "char 32", "up 0x20"}},
        {"enter", {"down 0xd", "char 13", "up 0xd"}},
        {"ctrl+enter", {"down 0x11", "down 0xd", "char 10", "up 0xd", "up 0x11"}},
        {"esc", {"down 0x1b", "char 27", "up 0x1b"}},
        {"backspace", {"down 0x8", "char 8", "up 0x8"}},
        {"delete", {"down 0x2e", "up 0x2e"}},
        {"insert", {"down 0x2d", "up 0x2d"}},
        {"pageup", {"down 0x21", "up 0x21"}},
        {"pagedown", {"down 0x22", "up 0x22"}},
        {"home", {"down 0x24", "up 0x24"}},
        {"f1", {"down 0x70", "up 0x70"}},
        {"f12", {"down 0x7b", "up 0x7b"}},
        {"Ctrl+Shift+F1", {"down 0x11", "down 0x10", "down 0x70", "up 0x70", "up 0x10", "up 0x11"}},
        {"comma", {"down 0xbc", "char 44", "up 0xbc"}},
        {"shift+comma", {"down 0x10", "down 0xbc", "char 60", "up 0xbc", "up 0x10"}},
        {"shift+period", {"down 0x10", "down 0xbe", "char 62", "up 0xbe", "up 0x10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // All rows share one window and one log, so each starts empty.
        messages.clear();
        au::KeyChord chord;
        std::string why;
        ASSERT_TRUE(au::ParseKeys(c.keys, chord, &why)) << why;
        au::PressKeys(window, chord);
        EXPECT_EQ(messages, c.messages);
        // The asynchronous state is asked for here: a modifier left down would alter the messages
        // of the next rows.
        for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU})
            EXPECT_FALSE(GetAsyncKeyState(vk) < 0) << "every key is up again";
    }
}

TEST_F(KeyboardTest, LParamCarriesTheScanCodeAltAndTheTransition) {
    std::vector<MSG> posted;
    win16::KeyboardEvent(VK_MENU, true);
    win16::KeyboardEvent('M', true);
    win16::KeyboardEvent('M', false);
    win16::KeyboardEvent(VK_MENU, false);
    win16::KeyboardEvent(VK_END, true);
    MSG m;
    // The messages are taken without TranslateMessage, so no characters join them: five events
    // give five messages, indexed in the order of the calls above.
    while (PeekMessage(&m, HWND{}, WM_KEYDOWN, WM_SYSCHAR, PM_REMOVE))
        posted.push_back(m);
    ASSERT_EQ(posted.size(), 5u);
    // 0x20320001 splits into repeat count 1 in the low word, scan code 0x32 in bits 16 to 23, and
    // bit 29 for Alt. The release adds bits 30 and 31, turning 0x20 into 0xE0; End sets bit 24,
    // giving 0x01.
    EXPECT_EQ(DWORD(posted[1].lParam), 0x20320001u) << "M down with Alt: scan code 0x32, context bit";
    EXPECT_EQ(DWORD(posted[2].lParam), 0xE0320001u) << "M up: previous state and transition bits too";
    EXPECT_EQ(DWORD(posted[4].lParam), 0x014F0001u) << "End: a grey key, the extended bit";
    EXPECT_EQ(posted[3].message, UINT(WM_KEYUP)) << "Alt released after M is no system key";
}

TEST_F(KeyboardTest, GetKeyStateTellsTheStateAsTheMessageWasTaken) {
    au::KeyChord chord;
    ASSERT_TRUE(au::ParseKeys("shift+a", chord));
    au::PressKeys(window, chord);
    EXPECT_EQ(shiftSeenAtA, 1) << "Shift was down when A was taken";
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0) << "and is up after its own release was taken";
    au::PressKeys(window, au::KeyChord{'A'});
    // -1 and not 0: this proves a second A arrived and replaced the 1 from the first chord.
    EXPECT_EQ(shiftSeenAtA, -1);
}

TEST_F(KeyboardTest, KeyNamesThatAreNoneAreRefusedWithWhy) {
    // "alt+" and "shift+" fail because no key follows the plus, though "alt" alone is a valid
    // chord in the table above.
    for (const char *bad : {"f13", "f0", "hyper+a", "alt+", "", "page", "ab", "shift+"}) {
        SCOPED_TRACE(bad);
        au::KeyChord chord;
        // Fresh for each name, so a reason found here comes from this call and not from an earlier
        // refusal.
        std::string why;
        EXPECT_FALSE(au::ParseKeys(bad, chord, &why));
        EXPECT_FALSE(why.empty());
    }
    au::KeyChord chord;
    ASSERT_TRUE(au::ParseKeys("Alt+Shift+PageDown", chord));
    EXPECT_EQ(chord.key, VK_NEXT);
    EXPECT_TRUE(chord.alt && chord.shift && !chord.ctrl);
}

} // namespace
} // namespace menutest
