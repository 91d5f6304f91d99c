// Windows: creation, destruction, texts, rectangles, showing, enabling, focus, classes.
#include "user_fixture.h"

#include <cstring>

using namespace usertest;

namespace {

// These tests drive the window calls and compare their answers with the messages the windows
// receive. Most windows use the fixture's recorder class, whose procedure logs a message and then
// passes it to DefWindowProc, except for WM_CREATE, which it answers itself. A test usually builds
// its windows, clears the log so that creation messages do not count, makes one call and reads the
// log. Two local procedures cover what the recorder cannot: refusing creation through the creation
// parameter, and replacing a window's procedure. Expected sizes and positions are worked out from
// the frame widths, so a change to the metrics shows up here.
class WindowTest : public UserTest {};

TEST_F(WindowTest, CreationSendsTheCreationRecordThenTheSize) {
    int param = 42;
    HWND w = CreateWindow(kRecorder, "Title", WS_POPUP | WS_BORDER, 10, 20, 100, 50, HWND{},
                          HMENU{}, HINSTANCE{}, &param);
    ASSERT_TRUE(w);
    ASSERT_GE(Log().size(), 3u);
    EXPECT_EQ(Log()[0].msg, WM_NCCREATE);
    EXPECT_EQ(Log()[1].msg, WM_CREATE);
    auto sizes = Only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    // 100 - 2 = 98 wide and 50 - 2 = 48 high, as the border takes a pixel on each side.
    EXPECT_EQ(LOWORD(sizes[0].lParam), 98); // client: less the 1-pixel border
    EXPECT_EQ(HIWORD(sizes[0].lParam), 48);
    EXPECT_FALSE(IsWindowVisible(w));
    char text[16];
    // The answer counts the characters without the terminating null.
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 5);
    EXPECT_STREQ(text, "Title");
}

// Puts values from the creation record into the log entry: the width goes in wParam and the
// creation parameter in lParam. Of the other messages only the two destruction ones are logged, so
// the first entry of a creation is WM_CREATE. The creation parameter must point to an int, as it
// is read without a check; a negative value refuses the window.
LRESULT ParamProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto *cs = reinterpret_cast<CREATESTRUCT *>(lParam);
        Log().push_back(Received{hwnd, msg, static_cast<WPARAM>(cs->cx),
                                 reinterpret_cast<LPARAM>(cs->lpCreateParams), GetCurrentTask()});
        return *static_cast<int *>(cs->lpCreateParams) < 0 ? -1 : 0;
    }
    if (msg == WM_DESTROY || msg == WM_NCDESTROY)
        Log().push_back(Received{hwnd, msg, wParam, lParam, GetCurrentTask()});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, CreateAnswerMinusOneFailsTheCreation) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ParamProc;
    wc.lpszClassName = "ParamClass";
    ASSERT_TRUE(RegisterClass(&wc));
    int ok = 1, fail = -1;
    HWND good = CreateWindow("ParamClass", "", WS_POPUP, 0, 0, 77, 10, HWND{}, HMENU{},
                             HINSTANCE{}, &ok);
    ASSERT_TRUE(good);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].lParam, reinterpret_cast<LPARAM>(&ok));
    EXPECT_EQ(Log()[0].wParam, 77);
    Log().clear();
    HWND bad = CreateWindow("ParamClass", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{},
                            HINSTANCE{}, &fail);
    EXPECT_EQ(bad, HWND{});
    ASSERT_FALSE(Log().empty());
    // CreateWindow answers a null handle on failure, so the handle the window had for a while can
    // only be taken from the log.
    HWND attempted = Log()[0].hwnd;
    EXPECT_FALSE(IsWindow(attempted));
    // A refused window is still torn down with messages, so a procedure can release in
    // WM_NCDESTROY what it set up earlier.
    EXPECT_EQ(Log().back().msg, WM_NCDESTROY);
}

TEST_F(WindowTest, DestroyGoesOwnedPopupsThenWindowThenChildren) {
    HWND parent = Top("Parent");
    HWND c1 = Child(parent, 1);
    HWND c2 = Child(parent, 2);
    // For a popup the parent argument names the owner. It is not a child, so it is destroyed ahead
    // of the parent and not among c1 and c2.
    HWND popup = Top("Popup", WS_POPUP | WS_VISIBLE, parent);
    ASSERT_TRUE(popup);
    EXPECT_EQ(GetParent(popup), parent); // a popup's parent is its owner
    EXPECT_EQ(GetWindow(popup, GW_OWNER), parent);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> seen;
    for (const auto &r : Log())
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY)
            seen.emplace_back(r.hwnd, r.msg);
    // The parent's two messages enclose those of its children: at WM_DESTROY the children still
    // exist, at WM_NCDESTROY they are gone. Each child finishes both before the next one starts.
    std::vector<std::pair<HWND, UINT>> expected = {
        {popup, WM_DESTROY}, {popup, WM_NCDESTROY}, {parent, WM_DESTROY},
        {c1, WM_DESTROY},    {c1, WM_NCDESTROY},    {c2, WM_DESTROY},
        {c2, WM_NCDESTROY},  {parent, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    for (HWND h : {parent, c1, c2, popup})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowTest, ChildrenKeepCreationOrderAndIds) {
    HWND parent = Top("Parent");
    HWND c1 = Child(parent, 101);
    HWND c2 = Child(parent, 102);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetWindow(c2, GW_HWNDNEXT), HWND{});
    // For a child window the menu argument of CreateWindow carries the id, which is how Child
    // passes it.
    EXPECT_EQ(GetWindowWord(c2, GWW_ID), 102);
    EXPECT_EQ(GetParent(c2), parent);
    EXPECT_TRUE(IsChild(parent, c2));
    EXPECT_FALSE(IsChild(c1, c2));
}

TEST_F(WindowTest, GetWindowTextCutsToTheBuffer) {
    HWND w = Top("Contents");
    // The size includes the terminating null: 9 holds all of "Contents", 8 cuts it to 7
    // characters, and 1 leaves room for the null alone.
    struct Case {
        int size;
        const char *expected;
        int answer;
    } cases[] = {{64, "Contents", 8}, {9, "Contents", 8}, {8, "Content", 7}, {5, "Cont", 4},
                 {1, "", 0}};
    for (const auto &c : cases) {
        // One byte more than the largest size, so that buffer[c.size] exists for 64 as well. The
        // fill of 'x' makes a write past the given size visible.
        char buffer[65];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetWindowText(w, buffer, c.size), c.answer) << c.size;
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
    }
    EXPECT_EQ(GetWindowTextLength(w), 8);
    SetWindowText(w, nullptr);
    EXPECT_EQ(GetWindowTextLength(w), 0);
    char buffer[4] = "abc";
    // With a size of 0 there is no room even for the null, so the buffer must stay untouched.
    EXPECT_EQ(GetWindowText(w, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc");
}

TEST_F(WindowTest, ClientAreaIsTheWindowLessItsFrame) {
    // A border takes 1 pixel a side, a dialog or sizing frame 4, and a caption 20 more at the top.
    // With WS_CAPTION alone that gives 300 - 2 = 298 and 200 - 2 - 20 = 178.
    struct Case {
        DWORD style;
        DWORD exStyle;
        int width, height; // of the client area for a 300 x 200 window
    } cases[] = {
        {WS_POPUP, 0, 300, 200},
        {WS_POPUP | WS_BORDER, 0, 298, 198},
        {WS_POPUP | WS_CAPTION, 0, 298, 178},
        {WS_POPUP | WS_DLGFRAME, 0, 292, 192},
        {WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 292, 172},
        {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, 292, 172},
    };
    for (const auto &c : cases) {
        HWND w = CreateWindowEx(c.exStyle, kRecorder, "", c.style, 40, 30, 300, 200, HWND{},
                                HMENU{}, HINSTANCE{}, nullptr);
        RECT client;
        GetClientRect(w, &client);
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.right, c.width) << std::hex << c.style;
        EXPECT_EQ(client.bottom, c.height) << std::hex << c.style;
        // The client area sits at the bottom-right inside the frame's left and top parts.
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        // The frame is equally wide left and right, so half the lost width is one side. What is
        // lost in height beyond the bottom frame lies at the top: for a caption with a sizing
        // frame, (300 - 292) / 2 = 4 and 200 - 172 - 4 = 24, so the client area starts at 44, 54.
        int frame = (300 - c.width) / 2;
        EXPECT_EQ(origin.x, 40 + frame);
        EXPECT_EQ(origin.y, 30 + (200 - c.height) - frame);
        ScreenToClient(w, &origin);
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);
        DestroyWindow(w);
    }
}

TEST_F(WindowTest, ChildRectangleIsInItsParentsClientArea) {
    HWND parent = CreateWindow(kRecorder, "", WS_POPUP | WS_CAPTION, 100, 50, 300, 200, HWND{},
                               HMENU{}, HINSTANCE{}, nullptr);
    HWND child = Child(parent, 1);
    RECT r;
    GetWindowRect(child, &r);
    // The parent's position, its border and the child's own offset give 106. The top adds the
    // 20-pixel caption: 76.
    EXPECT_EQ(r.left, 100 + 1 + 5);
    EXPECT_EQ(r.top, 50 + 1 + 20 + 5);
    EXPECT_EQ(r.right - r.left, 50);
    Log().clear();
    MoveWindow(child, 10, 12, 60, 30, TRUE);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 100 + 1 + 10);
    auto moves = Only(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    // GetWindowRect answers 111 for the same edge, in screen coordinates.
    EXPECT_EQ(LOWORD(moves[0].lParam), 10); // parent client coordinates
    EXPECT_EQ(HIWORD(moves[0].lParam), 12);
    auto sizes = Only(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 60);
    Log().clear();
    MoveWindow(child, 10, 12, 60, 30, TRUE); // nothing changes: nothing is sent
    EXPECT_TRUE(Only(WM_MOVE).empty());
    EXPECT_TRUE(Only(WM_SIZE).empty());
}

TEST_F(WindowTest, ShowAndEnableAnswerThePreviousStateAndTellTheWindow) {
    // The style leaves out WS_VISIBLE, so the window starts hidden. The child has the bit set and
    // appears as soon as its parent is shown.
    HWND w = Top("W", WS_OVERLAPPEDWINDOW);
    HWND child = Child(w, 1);
    EXPECT_FALSE(IsWindowVisible(child)); // its parent is hidden
    Log().clear();
    // ShowWindow answers whether the window was visible before the call, not whether it worked.
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(IsWindowVisible(child));
    auto shows = Only(WM_SHOWWINDOW);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].wParam, TRUE);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_TRUE(ShowWindow(w, SW_SHOW));
    EXPECT_EQ(Only(WM_SHOWWINDOW).size(), 1u); // no change, no message
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));

    Log().clear();
    // EnableWindow answers whether the window was disabled before: FALSE the first time, then TRUE
    // twice.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, FALSE));
    EXPECT_TRUE(EnableWindow(w, TRUE));
    auto enables = Only(WM_ENABLE);
    // Three calls but two messages, since disabling a disabled window changes nothing.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, FALSE);
    EXPECT_EQ(enables[1].wParam, TRUE);
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocus) {
    HWND w = Top("W");
    HWND c1 = Child(w, 1);
    HWND c2 = Child(w, 2);
    SetFocus(c1);
    ASSERT_EQ(GetFocus(), c1);
    Log().clear();
    EXPECT_EQ(SetFocus(c2), c1);
    // Exactly two messages, the loss before the gain, and each names the other window in wParam.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].hwnd, c1);
    EXPECT_EQ(Log()[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(Log()[0].wParam, c2);
    EXPECT_EQ(Log()[1].hwnd, c2);
    EXPECT_EQ(Log()[1].msg, WM_SETFOCUS);
    EXPECT_EQ(Log()[1].wParam, c1);

    EnableWindow(c1, FALSE);
    // The refusal must leave the focus where it was, not clear it.
    EXPECT_EQ(SetFocus(c1), HWND{}); // a disabled window takes no focus
    EXPECT_EQ(GetFocus(), c2);
    DestroyWindow(c2);
    EXPECT_EQ(GetFocus(), w); // the focus goes to the parent
    DestroyWindow(w);
    EXPECT_EQ(GetFocus(), HWND{});
}

TEST_F(WindowTest, DestroyingTheActiveWindowActivatesItsOwner) {
    HWND main = Top("Main");
    // Created between the owner and the popup, so that activating the most recent remaining window
    // instead of the owner would fail the test.
    HWND other = Top("Other");
    HWND popup = Top("Popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, main);
    EXPECT_EQ(GetActiveWindow(), popup);
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    (void)other;
}

TEST_F(WindowTest, DefWindowProcClosesStoresTextAndFont) {
    HWND w = Top("W");
    SendMessage(w, WM_SETFONT, 0x1234, 0);
    EXPECT_EQ(SendMessage(w, WM_GETFONT, 0, 0), 0x1234);
    // The recorder class has no background brush, so nothing is erased and the answer is 0.
    EXPECT_EQ(SendMessage(w, WM_ERASEBKGND, 0, 0), 0);
    Log().clear();
    // One send runs the whole chain: SC_CLOSE makes DefWindowProc send WM_CLOSE, whose default
    // handling destroys the window. All of it has happened by the time SendMessage returns.
    SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Only(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, WindowWordsAndLongs) {
    HWND w = Top("W");
    EXPECT_EQ(SetWindowLong(w, 0, 0x12345678), 0);
    EXPECT_EQ(GetWindowLong(w, 0), 0x12345678);
    // The long fills bytes 0 to 3 with the low byte first, so the word at offset 2 is its upper
    // half.
    EXPECT_EQ(GetWindowWord(w, 2), 0x1234);
    EXPECT_EQ(SetWindowWord(w, 6, 0xBEEF), 0);
    EXPECT_EQ(GetWindowWord(w, 6), 0xBEEF);
    // The word at 6 uses the last two extra bytes, 6 and 7. A long there would need bytes 6 to 9,
    // so the read answers 0 instead of part of the value.
    EXPECT_EQ(GetWindowLong(w, 6), 0); // past the 8 extra bytes
    EXPECT_EQ(GetWindowLong(w, -100), 0);
    EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VISIBLE);
    SetWindowLong(w, GWL_EXSTYLE, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(GetWindowLong(w, GWL_EXSTYLE), WS_EX_DLGMODALFRAME);
}

// Answers one message itself and hands the others to RecorderProc. It must go through
// CallWindowProc: sending the message to the window again would come straight back here.
LRESULT Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 9)
        return 99;
    return CallWindowProc(RecorderProc, hwnd, msg, wParam, lParam);
}

TEST_F(WindowTest, SubclassingReplacesTheProcedure) {
    HWND w = Top("W");
    EXPECT_EQ(GetWindowProc(w), RecorderProc);
    EXPECT_EQ(SubclassWindowProc(w, Subclass), RecorderProc);
    EXPECT_EQ(SendMessage(w, WM_USER + 9, 0, 0), 99);
    Log().clear();
    SendMessage(w, WM_USER + 10, 0, 0);
    // The log entry shows that messages the new procedure does not handle still reach the old one.
    EXPECT_EQ(Only(WM_USER + 10).size(), 1u);
}

TEST_F(WindowTest, ClassesArePerInstanceUnlessGlobalAndMatchWithoutCase) {
    const HINSTANCE mine = static_cast<HINSTANCE>(0x50), other = static_cast<HINSTANCE>(0x60);
    WNDCLASS wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = mine;
    wc.hbrBackground = static_cast<HBRUSH>(0x77);
    wc.lpszClassName = "LocalOne";
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(&wc)); // twice for the same module
    // The handle is not kept; FindWindow looks the window up by its class further down.
    EXPECT_TRUE(CreateWindow("LOCALONE", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, mine, nullptr));
    EXPECT_FALSE(CreateWindow("LocalOne", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, other, nullptr));
    // The recorder class is registered with CS_GLOBALCLASS, so another module can use it, whereas
    // LocalOne fails for the same module one line above.
    EXPECT_TRUE(CreateWindow("recorder", "", WS_POPUP, 0, 0, 1, 1, HWND{}, HMENU{}, other, nullptr));
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(mine, "localone", &info));
    EXPECT_EQ(info.hbrBackground, static_cast<HBRUSH>(0x77));
    EXPECT_FALSE(GetClassInfo(other, "localone", &info));
    EXPECT_TRUE(GetClassInfo(HINSTANCE{}, "#32770", &info)); // the dialog class
    // A null title matches windows with any title.
    HWND w = FindWindow("LocalOne", nullptr);
    ASSERT_TRUE(w);
    char name[5];
    // Five bytes hold four characters and the null, so "LocalOne" is cut to "Loca".
    EXPECT_EQ(GetClassName(w, name, sizeof name), 4);
    EXPECT_STREQ(name, "Loca");
    // The class must outlast its windows, so unregistering is refused until the window is
    // destroyed.
    EXPECT_FALSE(UnregisterClass("LocalOne", mine)); // a window of it exists
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("LocalOne", mine));
    EXPECT_FALSE(GetClassInfo(mine, "LocalOne", &info));
}

TEST_F(WindowTest, ResetDestroysEveryWindow) {
    HWND w = Top("W");
    HWND c = Child(w, 1);
    // Reset must take down windows that the test never destroyed, children included, so that none
    // are left over.
    win16::Reset();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_TRUE(win16::TopLevelWindows().empty());
}

} // namespace
