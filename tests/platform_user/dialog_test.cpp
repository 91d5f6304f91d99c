// The dialog manager: templates, the modal loop driven by the input, the dialog keys.
#include "dialog_fixture.h"

#include <win16/gdi_host.h>

#include <functional>

using namespace usertest;

namespace {

using win16::res::ControlTemplate;

// The order here is the tab order the tests count on: 101, IDOK, 50, IDCANCEL, then 101 again. OK
// comes before the default button and is itself a plain push button, so a result of 50 can't be
// mistaken for the first button or for IDOK.
const ControlTemplate kWithDefault[] = {
    {kText, "label", 100, WS_VISIBLE, 5, 5, 40, 10}, // no tab stop: never the first focus
    {kText, "", 101, WS_VISIBLE | WS_TABSTOP, 5, 20, 40, 10},
    {kButton, "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 50, 5, 40, 14},
    {kButton, "Go", 50, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 20, 40, 14},
    {kButton, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 50, 35, 40, 14},
};
// There is no IDOK control here, so when Enter gives IDOK the result comes from the dialog keys
// and not from a button. The array's length is passed by hand to Template and must follow changes
// here.
const ControlTemplate kWithoutDefault[] = {
    {kText, "", 101, WS_VISIBLE | WS_TABSTOP, 5, 20, 40, 10},
    {kButton, "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 50, 35, 40, 14},
};

// Posted, not sent: the key has to pass through the message loop, where the dialog keys are
// handled. A sent message would go straight to the control's window procedure.
void Key(WORD vk) { PostMessage(GetFocus(), WM_KEYDOWN, vk, 0); }

struct KeyCase {
    const char *name;
    bool withDefault;
    // Runs inside the modal loop with the active dialog; it only posts messages, and the loop acts
    // on them after it returns.
    std::function<void(HWND dialog)> act;
    int expected;
};

TEST_F(DialogTest, KeysEndTheModalDialog) {
    const KeyCase cases[] = {
        {"Enter chooses the default button", true, [](HWND) { Key(VK_RETURN); }, 50},
        {"Enter without a default button is OK", false, [](HWND) { Key(VK_RETURN); }, IDOK},
        {"Enter on a push button chooses it", true,
         [](HWND) {
             // Both keys are posted before the loop handles either, so Enter too is addressed to
             // control 101. Tab then moves the focus to OK, and the answer must follow the focus
             // at the time Enter is handled: IDOK, not the default 50.
             Key(VK_TAB);
             Key(VK_RETURN);
         },
         IDOK},
        {"Esc is Cancel", true, [](HWND) { Key(VK_ESCAPE); }, IDCANCEL},
        {"the system menu's Close is Cancel", false,
         [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    HWND owner = Top("Help");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.withDefault ? Template("DLG_KEYS", "Keys", kWithDefault, 5)
                          : Template("DLG_KEYS", "Keys", kWithoutDefault, 2));
        // Both start at the value the test rejects, so a step that never runs fails the checks
        // below.
        bool ownerEnabledInside = true, visibleInside = false;
        HWND dialog{};
        // The step waits until the modal loop asks for input. It holds references to this
        // iteration's locals, so it has to be used up before the iteration ends; the check of
        // Remaining() confirms that.
        input.Add([&] {
            dialog = GetActiveWindow();
            ownerEnabledInside = IsWindowEnabled(owner);
            visibleInside = IsWindowVisible(dialog);
            c.act(dialog);
        });
        // The template is registered as DLG_KEYS and opened in lower case: resource names are
        // matched without regard to case.
        EXPECT_EQ(DialogBoxParam(kModule, "dlg_keys", owner, RecordingDlgProc, 0), c.expected);
        EXPECT_FALSE(ownerEnabledInside);
        EXPECT_TRUE(visibleInside);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(GetActiveWindow(), owner);
        EXPECT_EQ(input.Remaining(), 0u);
    }
}

TEST_F(DialogTest, InitDialogGetsTheFirstTabStopAndItsAnswerSetsTheFocus) {
    Use(Template("DLG", "Init", kWithDefault, 5));
    HWND owner = Top("Help");
    for (BOOL answer : {TRUE, FALSE}) {
        // The log is shared by both passes; without a fresh one the second could pass on the focus
        // and parameter recorded by the first.
        Dlg() = DialogLog{};
        Dlg().initAnswer = answer;
        HWND focusInside{}, first{};
        input.Add([&] {
            HWND dialog = GetActiveWindow();
            // Control 100 stands earlier in the template but has no WS_TABSTOP, so 101 is the
            // first tab stop.
            first = GetDlgItem(dialog, 101);
            focusInside = GetFocus();
            // The result 7 is no control's id, so it can only come from this call and not from a
            // button or a key.
            EndDialog(dialog, 7);
        });
        EXPECT_EQ(DialogBoxParam(kModule, "DLG", owner, RecordingDlgProc, 1234), 7);
        EXPECT_EQ(Dlg().initFocus, first);
        EXPECT_EQ(Dlg().initParam, 1234);
        // Either way the first tab stop has the focus once the dialog is active.
        EXPECT_EQ(focusInside, first);
    }
}

TEST_F(DialogTest, EndDialogDuringInitDialogEndsWithoutShowing) {
    Use(Template("DLG", "Never", kWithDefault, 5));
    HWND owner = Top("Help");
    Dlg().endInInit = 42;
    // An empty step left as a marker: had the loop run, it would have taken the step and
    // Remaining() would be 0.
    input.Add([] {});
    EXPECT_EQ(DialogBox(kModule, "DLG", owner, RecordingDlgProc), 42);
    for (const auto &m : Dlg().messages)
        EXPECT_NE(m.first, static_cast<UINT>(WM_SHOWWINDOW));
    EXPECT_EQ(input.Remaining(), 1u); // the loop never asked for input
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Only the owner is left, so the dialog that never appeared was destroyed as well.
    ASSERT_EQ(win16::TopLevelWindows().size(), 1u);
}

TEST_F(DialogTest, ALoopWithNoInputLeftThrowsNamingTheDialog) {
    Use(Template("DLG_TOPICS_FND", "Topics Found", kWithDefault, 5));
    HWND owner = Top("Help");
    // A try block and not EXPECT_THROW, because the text is checked too: it names the dialog by
    // its caption, "Topics Found", and not by its template name.
    try {
        DialogBox(kModule, "DLG_TOPICS_FND", owner, RecordingDlgProc);
        FAIL() << "the dialog returned without input";
    } catch (const win16::NoInput &e) {
        EXPECT_STREQ(e.what(), "modal loop of dialog \"Topics Found\" is waiting for input, but "
                               "no input is left");
    }
    // The exception leaves DialogBox in the middle of its loop, yet the owner must be enabled
    // again and the dialog gone, just as after a normal return.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(win16::TopLevelWindows(), std::vector<HWND>{owner});
}

TEST_F(DialogTest, MissingTemplateAnswersMinusOne) {
    Use(Template("DLG", "X", kWithDefault, 5));
    EXPECT_EQ(DialogBox(kModule, "NO_SUCH", HWND{}, RecordingDlgProc), -1);
    // The modeless call returns a window handle, so its failure is a null handle where the modal
    // call answers -1.
    EXPECT_EQ(CreateDialog(kModule, "NO_SUCH", HWND{}, RecordingDlgProc), HWND{});
    // Here the template is found but a control's class is not registered. That fails the whole
    // dialog, and the check for top-level windows shows that no half-built dialog stays behind.
    const ControlTemplate unknown[] = {{"NoSuchClass", "", 1, WS_VISIBLE, 0, 0, 10, 10}};
    Use(Template("DLG", "X", unknown, 1));
    EXPECT_EQ(DialogBox(kModule, "DLG", HWND{}, RecordingDlgProc), -1);
    EXPECT_TRUE(win16::TopLevelWindows().empty());
}

// The base units of a font by Windows' rule: the average width of the 52 letters, rounded,
// and the font's height.
POINT BaseUnitsOf(HFONT font) {
    HDC dc = CreateCompatibleDC(HDC{});
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(font));
    DWORD extent = GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The font belongs to the dialog and outlives this DC, so it is taken out of the DC before the
    // DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Dividing by 26, adding 1 and halving rounds extent / 52 to the nearest whole number. An
    // extent of 338 is 6.5 per letter: 338 / 26 = 13, and (13 + 1) / 2 = 7. An extent of 312 gives
    // 12, then 13 / 2 = 6.
    return POINT{int16_t((LOWORD(extent) / 26 + 1) / 2), int16_t(tm.tmHeight)};
}

TEST_F(DialogTest, TemplateUnitsBecomePixelsOfTheDialogFont) {
    struct Case {
        const char *font;
    } cases[] = {{"MS Sans Serif"}, {nullptr}}; // a template's font, and the system font
    // The owner has a caption and stands away from the screen's corner, so its client origin
    // differs from its window origin and from 0,0. A dialog placed from the wrong one of these
    // would be noticed.
    HWND owner = CreateWindow(kRecorder, "Help", WS_POPUP | WS_CAPTION | WS_VISIBLE, 30, 40, 400,
                              300, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    for (const auto &c : cases) {
        const ControlTemplate controls[] = {{kText, "x", 5, WS_VISIBLE, 5, 8, 20, 8}};
        auto t = Template("DLG", "Units", controls, 1);
        t.fontName = c.font;
        Use(t);
        HWND dlg = CreateDialog(kModule, "DLG", owner, RecordingDlgProc);
        ASSERT_TRUE(dlg);
        EXPECT_TRUE(IsWindowVisible(dlg));
        // The dialog carries the template's font; without one it is the system font.
        HFONT font = static_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
        EXPECT_EQ(font != HFONT{}, c.font != nullptr);
        POINT base = BaseUnitsOf(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        // Four horizontal units make one base width and eight vertical units one base height, with
        // fractions cut off. With base units of 6 by 13, the client area is 100 * 6 / 4 = 150 by
        // 50 * 13 / 8 = 81, and the control stands at 7, 13.
        struct {
            int clientW, clientH, ctlX, ctlY;
        } expected{100 * base.x / 4, 50 * base.y / 8, 5 * base.x / 4, 8 * base.y / 8};
        RECT client, window;
        GetClientRect(dlg, &client);
        GetWindowRect(dlg, &window);
        EXPECT_EQ(client.right, expected.clientW);
        EXPECT_EQ(client.bottom, expected.clientH);
        // A captioned modal frame: 4 on each side and the caption of 20 above.
        EXPECT_EQ(window.right - window.left, expected.clientW + 8);
        EXPECT_EQ(window.bottom - window.top, expected.clientH + 28);
        // x, y place the client area within the owner's client area.
        POINT origin{0, 0};
        ClientToScreen(dlg, &origin);
        POINT ownerOrigin{0, 0};
        ClientToScreen(owner, &ownerOrigin);
        // Only left and top matter: MapDialogRect turns the position 10, 20 into pixels with the
        // dialog's own base units, 15 and 32 for a base of 6 by 13.
        RECT units{10, 20, 0, 0};
        MapDialogRect(dlg, &units);
        EXPECT_EQ(origin.x - ownerOrigin.x, units.left);
        EXPECT_EQ(origin.y - ownerOrigin.y, units.top);
        RECT ctl;
        GetWindowRect(GetDlgItem(dlg, 5), &ctl);
        EXPECT_EQ(ctl.left - origin.x, expected.ctlX);
        EXPECT_EQ(ctl.top - origin.y, expected.ctlY);
        DestroyWindow(dlg);
    }
}

TEST_F(DialogTest, ModelessDialogIsShownOnlyWithWsVisibleAndTakesItsKeysWhenPumped) {
    HWND owner = Top("Help");
    auto t = Template("DLG", "Gauge", kWithDefault, 5);
    // Only the style differs from the second dialog below, so that bit alone decides whether
    // CreateDialog shows the window.
    t.style &= ~WS_VISIBLE;
    Use(t);
    HWND hidden = CreateDialog(kModule, "DLG", owner, RecordingDlgProc);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_TRUE(IsWindowEnabled(owner)); // modeless: the owner stays enabled
    DestroyWindow(hidden);

    Use(Template("DLG", "Gauge", kWithDefault, 5));
    Dlg() = DialogLog{};
    // The dialog procedure must only record the command. The test then shows that Esc by itself
    // sends IDCANCEL and does not destroy a modeless dialog.
    Dlg().endOnCommand = false;
    HWND dlg = CreateDialog(kModule, "DLG", owner, RecordingDlgProc);
    ASSERT_TRUE(IsWindowVisible(dlg));
    SetFocus(GetDlgItem(dlg, 101));
    PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    // A modeless dialog has no loop of its own; the key becomes a command only when the task's
    // messages are pumped.
    win16::PumpMessages(GetCurrentTask());
    ASSERT_FALSE(Dlg().messages.empty());
    EXPECT_EQ(Dlg().messages.back(), std::make_pair(static_cast<UINT>(WM_COMMAND),
                                                    static_cast<WPARAM>(IDCANCEL)));
    EXPECT_TRUE(IsWindow(dlg));
}

TEST_F(DialogTest, TabMovesAmongTabStopsAndWraps) {
    Use(Template("DLG", "Tabs", kWithDefault, 5));
    Dlg().endOnCommand = false;
    HWND dlg = CreateDialog(kModule, "DLG", HWND{}, RecordingDlgProc);
    ASSERT_TRUE(dlg);
    std::vector<int> ids;
    // The focus is read before each Tab, so five readings cover four moves, the last of them the
    // wrap from IDCANCEL to 101. The first reading also shows that creating the dialog put the
    // focus on 101.
    for (int i = 0; i < 5; ++i) {
        ids.push_back(GetDlgCtrlID(GetFocus()));
        PostMessage(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        win16::PumpMessages(GetCurrentTask());
    }
    EXPECT_EQ(ids, (std::vector<int>{101, IDOK, 50, IDCANCEL, 101}));
    // TRUE asks for the previous tab stop: going back from the first one wraps to the last.
    EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, 101), TRUE), GetDlgItem(dlg, IDCANCEL));
}

TEST_F(DialogTest, NestedModalDialogsReturnInnermostFirst) {
    Use(Template("DLG", "Outer", kWithDefault, 5));
    HWND owner = Top("Help");
    int inner = 0;
    // This step runs in the outer dialog's loop and stays suspended in DialogBox while the inner
    // loop takes the next step. Enter there gives 50; only then does the rest of this step run and
    // post Esc to the outer dialog.
    input.Add([&] {
        HWND outer = GetActiveWindow();
        // A command of the outer dialog opens another dialog on it.
        inner = DialogBox(kModule, "DLG", outer, RecordingDlgProc);
        EXPECT_TRUE(IsWindowEnabled(outer));
        EXPECT_EQ(GetActiveWindow(), outer);
        PostMessage(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    input.Add([&] { PostMessage(GetFocus(), WM_KEYDOWN, VK_RETURN, 0); }); // for the inner one
    EXPECT_EQ(DialogBox(kModule, "DLG", owner, RecordingDlgProc), IDCANCEL);
    EXPECT_EQ(inner, 50);
}

// A dialog that ends while a loop opened after it still runs (here a dialog of another
// window, as a second help window's dialog opened from the first's loop): the person sees it
// go and its owner takes the input again at once; only its DialogBox returns later, with its
// result, once the loop above it has ended, and only then is it destroyed.
TEST_F(DialogTest, AnEndedDialogLeavesTheScreenAtOnceWhateverLoopsRunAboveIt) {
    Use(Template("DLG", "Dialog", kWithDefault, 5));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    // The class's background brush fills the owner with the window colour, which the pixel check
    // below looks for where the dialog stood.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "PlainOwner";
    ASSERT_TRUE(RegisterClass(&wc));
    auto owner = [](const char *title, int x) {
        HWND w = CreateWindow("PlainOwner", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, 10, 300, 300,
                              HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        UpdateWindow(w);
        return w;
    };
    HWND first = owner("First", 0), second = owner("Second", 320);
    HWND firstDialog{}, secondDialog{};
    // Neither an id nor the -1 of a failed DialogBox, so an assignment that never happens shows.
    int secondResult = -2;
    // Runs in the first dialog's loop and does not return until the second dialog has ended, so
    // the two steps after it are taken by the second dialog's loop.
    input.Add([&] {
        firstDialog = GetActiveWindow();
        secondResult = DialogBox(kModule, "DLG", second, RecordingDlgProc);
    });
    input.Add([&] {
        secondDialog = GetActiveWindow();
        // The first dialog's own loop is held up in the step above, so the second dialog's loop
        // delivers this command.
        PostMessage(firstDialog, WM_COMMAND, 50, 0); // the first dialog ends
    });
    input.Add([&] {
        RECT r{};
        // The ended dialog is hidden but not yet destroyed, so its rectangle can still be read and
        // tells where to probe the screen.
        GetWindowRect(firstDialog, &r);
        POINT centre{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
        EXPECT_TRUE(IsWindow(firstDialog)) << "destroyed before its loop returned";
        EXPECT_FALSE(IsWindowVisible(firstDialog));
        EXPECT_EQ(WindowFromPoint(centre), first) << "the ended dialog can still be pointed at";
        // Its frame's corner shows the owner's window there again.
        win16::UpdateScreen();
        EXPECT_EQ(win16::ScreenRaster().At(r.left, r.top), win16::ToPixel(GetSysColor(COLOR_WINDOW)))
            << "the ended dialog still shows";
        EXPECT_TRUE(IsWindowEnabled(first)) << "its owner did not get the input back";
        // The dialog above it goes on as before.
        EXPECT_TRUE(IsWindowVisible(secondDialog));
        EXPECT_FALSE(IsWindowEnabled(second));
        // Ending the second dialog lets the first step return; the first dialog's loop then finds
        // its dialog ended and returns 50, the id posted to it earlier.
        PostMessage(secondDialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(DialogBox(kModule, "DLG", first, RecordingDlgProc), 50);
    EXPECT_EQ(secondResult, IDCANCEL);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_FALSE(IsWindow(firstDialog));
    EXPECT_FALSE(IsWindow(secondDialog));
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_TRUE(IsWindowEnabled(second));
}

} // namespace
