// Tasks and their queues: sent messages run as the window's task, posted ones wait in the
// queue of the window's task, and a waiting loop runs the other tasks and the input.
#include "user_fixture.h"

#include "../../platform/user/window_internal.h"

#include <win16/host.h>

using namespace usertest;

namespace {

// These tests create named tasks, open recorder windows under them and check which task handles
// each message and in what order. TaskScope makes a task current for a block, and a window belongs
// to the task that was current when it was created. Sent messages are checked through the
// fixture's log, which stores the current task beside each message. Posted ones are checked either
// there, after pumping, or in the MSG that PeekMessage or GetMessage fills. Scripted input steps
// stand in for the user when a message loop has to wait.
class TaskTest : public UserTest {};

TEST_F(TaskTest, SentMessageRunsAsTheWindowsTask) {
    HTASK a = win16::CreateTask("VIEWERA");
    HTASK b = win16::CreateTask("VIEWERB");
    HWND wa;
    {
        win16::TaskScope scope(a);
        wa = Top("A");
    }
    ASSERT_TRUE(wa);
    EXPECT_EQ(GetWindowTask(wa), a);
    Log().clear();
    // This scope lasts to the end of the test, so the send comes from B. The switch to A must
    // cover only the call, which is why the current task is checked to be B again afterwards.
    win16::TaskScope scope(b);
    SendMessage(wa, WM_USER + 7, 0, 0);
    auto got = Only(WM_USER + 7);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].task, a);
    EXPECT_EQ(GetCurrentTask(), b);
}

TEST_F(TaskTest, PostedMessagesArriveInOrderPerTask) {
    HTASK a = win16::CreateTask("VIEWERA");
    HTASK b = win16::CreateTask("VIEWERB");
    HWND wa, wb;
    {
        win16::TaskScope scope(a);
        wa = Top("A");
    }
    {
        win16::TaskScope scope(b);
        wb = Top("B");
    }
    Log().clear();
    // Posted from a third task: each message goes to the queue of its window's task.
    PostMessage(wa, WM_USER + 1, 1, 0);
    PostMessage(wb, WM_USER + 1, 10, 0);
    PostMessage(wa, WM_USER + 1, 2, 0);
    PostMessage(wb, WM_USER + 1, 11, 0);
    PostMessage(wa, WM_USER + 1, 3, 0);
    // Posting only queues: no window procedure runs until a task's queue is pumped.
    EXPECT_TRUE(Only(WM_USER + 1).empty());
    EXPECT_FALSE(win16::QueueEmpty(a));
    // Pumping A must take only its own messages. Of the five interleaved posts, A's window gets 1,
    // 2, 3 and B's 10 and 11 stay queued.
    EXPECT_TRUE(win16::PumpMessages(a));
    auto got = Only(WM_USER + 1);
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].hwnd, wa);
        EXPECT_EQ(got[i].wParam, i + 1);
        EXPECT_EQ(got[i].task, a);
    }
    EXPECT_TRUE(win16::QueueEmpty(a));
    EXPECT_FALSE(win16::QueueEmpty(b));
    Log().clear();
    win16::PumpMessages(b);
    got = Only(WM_USER + 1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wParam, 10);
    EXPECT_EQ(got[1].wParam, 11);
    EXPECT_EQ(got[1].task, b);
}

TEST_F(TaskTest, PeekMessageRemovesOnlyWithPmRemoveAndFilters) {
    HWND w = Top("W");
    PostMessage(w, WM_USER + 1, 1, 0);
    PostMessage(w, WM_USER + 2, 2, 0);
    MSG m{};
    // PM_NOREMOVE leaves the message in the queue, so the last successful peek below can still
    // find it.
    ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    // With equal lower and upper bounds only WM_USER + 2 matches, so the older WM_USER + 1 is
    // passed over and keeps its place. A range of 0 to 0 means no filter.
    ASSERT_TRUE(PeekMessage(&m, HWND{}, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2);
    ASSERT_TRUE(PeekMessage(&m, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
}

TEST_F(TaskTest, QuitComesAfterTheWaitingMessages) {
    HWND w = Top("W");
    // The quit is requested before the post, yet it must come out second. GetMessage answers FALSE
    // for WM_QUIT, which ends a normal message loop, and wParam carries the exit code.
    PostQuitMessage(3);
    PostMessage(w, WM_USER + 1, 0, 0);
    MSG m{};
    ASSERT_TRUE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_FALSE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3);
    EXPECT_TRUE(win16::QueueEmpty(GetCurrentTask()));
}

TEST_F(TaskTest, PostAppMessageReachesTheTasksQueue) {
    HTASK a = win16::CreateTask("VIEWERA");
    ASSERT_TRUE(PostAppMessage(a, WM_USER + 5, 9, 0));
    MSG m{};
    EXPECT_FALSE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE)); // not the current task's
    win16::TaskScope scope(a);
    ASSERT_TRUE(PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE));
    // A message posted to a task has no window, so a loop finds it only when it does not filter by
    // window.
    EXPECT_EQ(m.hwnd, HWND{});
    EXPECT_EQ(m.message, WM_USER + 5);
    EXPECT_FALSE(PostAppMessage(static_cast<HTASK>(0x7777), WM_USER, 0, 0));
}

TEST_F(TaskTest, GetMessageRunsOtherTasksThenTheInput) {
    HTASK a = win16::CreateTask("VIEWERA");
    HTASK b = win16::CreateTask("VIEWERB");
    HWND wa, wb;
    {
        win16::TaskScope scope(a);
        wa = Top("A");
    }
    {
        win16::TaskScope scope(b);
        wb = Top("B");
    }
    PostMessage(wb, WM_USER + 3, 0, 0);
    bool stepRanInsideStep = false;
    // A's queue is empty when it starts to wait, so only this step can end the wait, by posting to
    // A's window. The flag is captured by reference and shows that InInputStep holds during the
    // step; it must be false again once GetMessage returns.
    input.Add([&] {
        stepRanInsideStep = win16::internal::InInputStep();
        PostMessage(wa, WM_USER + 4, 0, 0);
    });
    Log().clear();
    win16::TaskScope scope(a);
    MSG m{};
    ASSERT_TRUE(GetMessage(&m, HWND{}, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 4);
    EXPECT_TRUE(stepRanInsideStep);
    EXPECT_FALSE(win16::internal::InInputStep());
    auto ran = Only(WM_USER + 3); // B's message ran as B while A waited
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].task, b);
}

TEST_F(TaskTest, WaitingWithNoInputLeftThrowsNamingTheLoop) {
    HTASK a = win16::CreateTask("VIEWERA");
    win16::TaskScope scope(a);
    MSG m{};
    // The exception is caught by hand because its text is checked too: it must name the task whose
    // loop is stuck.
    try {
        GetMessage(&m, HWND{}, 0, 0);
        FAIL() << "GetMessage returned without input";
    } catch (const win16::NoInput &e) {
        EXPECT_STREQ(e.what(),
                     "message loop of task \"VIEWERA\" is waiting for input, but no input is left");
    }
    // Having no input source at all must end the wait in the same way as a source that has run
    // out.
    win16::SetInputSource(nullptr);
    EXPECT_THROW(GetMessage(&m, HWND{}, 0, 0), win16::NoInput);
}

TEST_F(TaskTest, TranslateMessageMakesCharactersOfCharacterKeys) {
    HWND w = Top("W");
    struct Case {
        WORD key;
        int ch; // -1: no character
    } cases[] = {{'A', 'a'}, {'7', '7'}, {VK_SPACE, ' '}, {VK_RETURN, '\r'}, {VK_LEFT, -1},
                 {VK_DELETE, -1}};
    for (const auto &c : cases) {
        MSG key{};
        key.hwnd = w;
        key.message = WM_KEYDOWN;
        key.wParam = c.key;
        // The character is posted, not returned, so the peek below must find a WM_CHAR exactly
        // when TranslateMessage answered TRUE. Removing it leaves the queue empty for the next
        // case.
        EXPECT_EQ(TranslateMessage(&key), c.ch >= 0 ? TRUE : FALSE) << c.key;
        MSG m{};
        BOOL got = PeekMessage(&m, HWND{}, 0, 0, PM_REMOVE);
        EXPECT_EQ(got, c.ch >= 0 ? TRUE : FALSE) << c.key;
        if (got) {
            EXPECT_EQ(m.message, WM_CHAR);
            EXPECT_EQ(m.wParam, c.ch);
            EXPECT_EQ(m.hwnd, w);
        }
    }
}

TEST_F(TaskTest, DestroyTaskDestroysItsWindows) {
    HTASK a = win16::CreateTask("VIEWERA");
    HWND wa, child;
    {
        win16::TaskScope scope(a);
        wa = Top("A");
        child = Child(wa, 1);
    }
    // Created outside the scope of A, so it belongs to another task and must outlive A.
    HWND mine = Top("Mine");
    win16::DestroyTask(a);
    EXPECT_FALSE(IsWindow(wa));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(mine));
    EXPECT_FALSE(PostAppMessage(a, WM_USER, 0, 0));
}

} // namespace
