// Timers and the clock: WM_TIMER and timer procedures fall due as virtual time passes (Wait),
// in the order of their times, after every other waiting message, in modal loops too.
#include "dialog_fixture.h"

#include <win16/gdi_host.h>

#include <functional>
#include <string>
#include <vector>

using namespace usertest;

namespace {

// What the timers did: "window id@time" for WM_TIMER, "proc id@time" for a procedure.
std::vector<std::string> &Fired() {
    static std::vector<std::string> fired;
    return fired;
}

LRESULT TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER)
        Fired().push_back("window " + std::to_string(wParam) + "@" + std::to_string(GetTickCount()));
    else if (msg == WM_USER)
        Fired().push_back("posted");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void TimerProc(HWND, UINT msg, UINT id, DWORD time) {
    EXPECT_EQ(msg, UINT(WM_TIMER));
    EXPECT_EQ(time, GetTickCount());
    Fired().push_back("proc " + std::to_string(id) + "@" + std::to_string(time));
}

class TimersTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Fired().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = TimerWindowProc;
        wc.lpszClassName = "TimerWindow";
        ASSERT_TRUE(RegisterClass(&wc));
        window = CreateWindow("TimerWindow", "Timers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100,
                              HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        win16::UpdateScreen();
    }
    HWND window{};
};

struct TimerCase {
    const char *name;
    std::function<void(HWND)> set;
    DWORD waitMs;
    std::vector<std::string> fired;
};

TEST_F(TimersTest, TimersFallDueAsTimePassesInTheOrderOfTheirTimes) {
    const TimerCase cases[] = {
        {"every 300 ms over a second", [](HWND w) { SetTimer(w, 7, 300, nullptr); }, 1000,
         {"window 7@300", "window 7@600", "window 7@900"}},
        {"nothing before the first elapse", [](HWND w) { SetTimer(w, 7, 300, nullptr); }, 299, {}},
        {"two timers interleave",
         [](HWND w) {
             SetTimer(w, 1, 300, nullptr);
             SetTimer(w, 2, 500, nullptr);
         },
         1000, {"window 1@300", "window 2@500", "window 1@600", "window 1@900", "window 2@1000"}},
        {"a procedure is called instead of the window procedure",
         [](HWND w) { SetTimer(w, 4, 250, TimerProc); }, 500, {"proc 4@250", "proc 4@500"}},
        {"setting the same id again replaces the timer",
         [](HWND w) {
             SetTimer(w, 3, 100, nullptr);
             SetTimer(w, 3, 400, nullptr);
         },
         800, {"window 3@400", "window 3@800"}},
        {"a killed timer is silent",
         [](HWND w) {
             SetTimer(w, 5, 100, nullptr);
             EXPECT_TRUE(KillTimer(w, 5));
             EXPECT_FALSE(KillTimer(w, 5));
         },
         500, {}},
        {"an elapse of 0 counts as a millisecond", [](HWND w) { SetTimer(w, 6, 0, nullptr); }, 3,
         {"window 6@1", "window 6@2", "window 6@3"}},
    };
    for (const TimerCase &c : cases) {
        SCOPED_TRACE(c.name);
        win16::Reset();
        SetUp();
        c.set(window);
        win16::Wait(c.waitMs);
        EXPECT_EQ(Fired(), c.fired);
        EXPECT_EQ(GetTickCount(), c.waitMs) << "the clock moved by exactly the wait";
    }
}

TEST_F(TimersTest, ATimerWithoutAWindowGetsAnIdOfItsOwnAndCallsItsProcedure) {
    UINT a = SetTimer(HWND{}, 0, 200, TimerProc);
    UINT b = SetTimer(HWND{}, 0, 300, TimerProc);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    win16::Wait(600);
    std::string sa = std::to_string(a), sb = std::to_string(b);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"proc " + sa + "@200", "proc " + sb + "@300", "proc " + sa + "@400",
                                                 "proc " + sa + "@600", "proc " + sb + "@600"}));
    EXPECT_TRUE(KillTimer(HWND{}, a));
    EXPECT_EQ(SetTimer(HWND(0x7777), 1, 100, nullptr), 0u) << "no timer for a window that does not exist";
}

TEST_F(TimersTest, ATimerComesAfterThePostedMessagesAndTheWindowsDestructionEndsIt) {
    SetTimer(window, 9, 100, nullptr);
    PostMessage(window, WM_USER, 0, 0);
    InvalidateRect(window, nullptr, TRUE);
    MSG m{};
    win16::Wait(100); // everything waiting is handled, then the timer at 100
    EXPECT_EQ(Fired(), (std::vector<std::string>{"posted", "window 9@100"}));
    // A peek leaves the timer due; taking it makes it due again an elapse later.
    win16::Wait(100);
    Fired().clear();
    PostMessage(window, WM_USER, 0, 0);
    ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_USER));
    DestroyWindow(window);
    win16::Wait(1000);
    EXPECT_TRUE(Fired().empty());
    EXPECT_EQ(win16::MillisecondsToNextTimer(), -1);
}

TEST_F(TimersTest, TheNextTimerIsReadyForARealTimeLoop) {
    EXPECT_EQ(win16::MillisecondsToNextTimer(), -1);
    SetTimer(window, 1, 250, nullptr);
    SetTimer(window, 2, 100, nullptr);
    EXPECT_EQ(win16::MillisecondsToNextTimer(), 100);
    win16::Wait(60);
    EXPECT_EQ(win16::MillisecondsToNextTimer(), 40);
}

// A modal dialog's loop takes the timers as time passes inside it: a wait step of its input
// lets the time pass, and the dialog ends itself from its WM_TIMER.
int &Ticks() {
    static int ticks = 0;
    return ticks;
}

BOOL TickingDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) {
        SetTimer(dlg, 11, 200, nullptr);
        return TRUE;
    }
    if (msg == WM_TIMER && wParam == 11 && ++Ticks() == 3)
        EndDialog(dlg, 30 + Ticks());
    return FALSE;
}

TEST_F(TimersTest, AModalLoopTakesItsTimersWhileAWaitStepLetsTimePass) {
    Use(Template("DLG_TICK", "Ticking", nullptr, 0));
    Ticks() = 0;
    bool waited = false;
    input.Add([&] {
        win16::Wait(1000); // asked for inside the loop's step: the loop lets the time pass
        waited = true;
    });
    EXPECT_EQ(DialogBox(kModule, "DLG_TICK", window, TickingDlgProc), 33);
    EXPECT_TRUE(waited);
    EXPECT_EQ(Ticks(), 3) << "the dialog ended at its third tick (600 ms), and its timer with it";
    EXPECT_EQ(GetTickCount(), 1000u) << "the rest of the wait passed after the dialog";
    // Without a wait, no time passes: the loop has no input left and says so.
    Ticks() = 0;
    EXPECT_THROW(DialogBox(kModule, "DLG_TICK", window, TickingDlgProc), win16::NoInput);
    EXPECT_EQ(Ticks(), 0);
}

} // namespace
