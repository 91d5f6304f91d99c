// EXECFILE and SHORTCUT on Windows 3.1: the library opens programs and documents itself, and
// activates (or starts) a program and posts it a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace {

// Runs the two macros through an opened help file and checks what reaches the shell and the window
// of a second program. That window's procedure adds each WM_COMMAND to a list shared by the tests.
// A posted command enters the list only when the target task's messages are pumped, so the tests
// that expect one pump before they count. With version 3.10 the requests are checked directly;
// with 3.95 the same calls are also expected as SH and EF macros sent to the viewer.
struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// At namespace scope because a window procedure is a plain function with no fixture to write to.
// It outlives each test, so SetUp has to empty it.
std::vector<Posted> commands;

LRESULT TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        commands.push_back({window, message, wParam, lParam});
    // Recorded messages go on to the default handling too. Creation relies on this call: a zero
    // answer to WM_NCCREATE would make CreateWindow fail.
    return DefWindowProc(window, message, wParam, lParam);
}

class ProgramMacrosTest : public qvtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        commands.clear();
    }

    // A minimised top-level window of class QvTarget, made by a program of its own task.
    HWND StartTargetProgram() {
        targetTask = win16::CreateTask("TARGET");
        // Class and window are made while the new task is current, so the window belongs to that
        // task and not to the viewer's.
        win16::TaskScope scope(targetTask);
        WNDCLASS wc{};
        wc.lpfnWndProc = TargetProc;
        wc.lpszClassName = "QvTarget";
        EXPECT_NE(RegisterClass(&wc), 0);
        HWND window = CreateWindow("QvTarget", "Target", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                   (HWND)0, (HMENU)0, (HINSTANCE)0, nullptr);
        // Starting as an icon lets a test tell that the macro restored the window.
        ShowWindow(window, SW_SHOWMINIMIZED);
        return window;
    }

    HTASK targetTask{};
};

TEST_F(ProgramMacrosTest, ExecFileOpensTheDocumentThroughTheShell) {
    viewer::Instance *instance = Open("3.10");
    ASSERT_NE(instance, nullptr);
    viewer->log().Clear();
    ASSERT_TRUE(instance->RunMacro("EXECFILE(\"notepad.exe\", \"readme.txt\", 3, \"IDH_T\")"));
    const auto &requests = win16::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].function, "ShellExecute");
    EXPECT_EQ(requests[0].file, "notepad.exe");
    EXPECT_EQ(requests[0].args, std::vector<std::string>{"readme.txt"});
    EXPECT_EQ(requests[0].show, 3);
    EXPECT_TRUE(Macros().empty());
}

TEST_F(ProgramMacrosTest, ShortCutRestoresAnotherTasksWindowAndPostsTheLowWordCommand) {
    viewer::Instance *instance = Open("3.10");
    ASSERT_NE(instance, nullptr);
    HWND target = StartTargetProgram();
    ASSERT_NE(target, 0);
    ASSERT_TRUE(IsIconic(target));
    viewer->log().Clear();
    // 65537 is 0x10001, whose low word 1 is the expected wParam. 305419896 is 0x12345678, so
    // lParam keeps both halves: 0x5678 low and 0x1234 high.
    ASSERT_TRUE(instance->RunMacro("SHORTCUT(\"QvTarget\", \"target.exe\", 65537, 305419896, \"\")"));
    EXPECT_FALSE(IsIconic(target));
    EXPECT_TRUE(IsWindowVisible(target));
    EXPECT_EQ(win16::automation::Active(), target);
    // Posted, not sent: the program sees the command when its own task runs.
    EXPECT_TRUE(commands.empty());
    win16::PumpMessages(targetTask);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, target);
    EXPECT_EQ(commands[0].wParam, 1);
    EXPECT_EQ(LOWORD(commands[0].lParam), 0x5678);
    EXPECT_EQ(HIWORD(commands[0].lParam), 0x1234);
    // The window was found by its class, so target.exe is not started.
    EXPECT_TRUE(win16::ShellRequests().empty());
    EXPECT_TRUE(Macros().empty());
}

TEST_F(ProgramMacrosTest, ShortCutStartsTheProgramWhenItsWindowIsMissing) {
    viewer::Instance *instance = Open("3.10");
    ASSERT_NE(instance, nullptr);
    // No window has class QvMissing, so the command line is run instead; the shell record splits
    // it at the space into file and arguments.
    ASSERT_TRUE(instance->RunMacro("SHORTCUT(\"QvMissing\", \"missing.exe -x\", 1, 0, \"\")"));
    const auto &requests = win16::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].function, "WinExec");
    EXPECT_EQ(requests[0].file, "missing.exe");
    EXPECT_EQ(requests[0].args, std::vector<std::string>{"-x"});
    EXPECT_EQ(requests[0].show, SW_RESTORE);
    // The command 1 is not posted anywhere, as there is no window to take it.
    EXPECT_TRUE(commands.empty());
}

// On Windows 95 the library starts and posts nothing itself: it hands both to the viewer,
// whose own ShortCut and ExecFile do it, each once.
TEST_F(ProgramMacrosTest, OnWindows95OnlyTheViewerStartsAndPosts) {
    viewer::Instance *instance = Open("3.95");
    ASSERT_NE(instance, nullptr);
    HWND target = StartTargetProgram();
    viewer->log().Clear();
    ASSERT_TRUE(instance->RunMacro("SHORTCUT(\"QvTarget\", \"target.exe\", 2, 0, \"\")"));
    ASSERT_TRUE(instance->RunMacro("EXECFILE(\"notepad.exe\", \"readme.txt\", 1, \"\")"));
    win16::PumpMessages(targetTask);
    // A second post by the library would make this two.
    ASSERT_EQ(commands.size(), 1u) << "one command, the viewer's";
    EXPECT_EQ(commands[0].window, target);
    EXPECT_EQ(commands[0].wParam, 2);
    EXPECT_FALSE(IsIconic(target)) << "the viewer brings the program's window up";
    const auto &requests = win16::ShellRequests();
    ASSERT_EQ(requests.size(), 1u) << "one start, the viewer's ExecFile";
    EXPECT_EQ(requests[0].function, "ShellExecute");
    EXPECT_EQ(requests[0].file, "notepad.exe");
    EXPECT_EQ(requests[0].args, std::vector<std::string>{"readme.txt"});
    EXPECT_EQ(requests[0].show, 1);
    // Only the macro texts are compared, in the order they were sent.
    std::vector<std::string> sent;
    for (const qvtest::SentMacro &m : Macros())
        sent.push_back(m.text);
    EXPECT_EQ(sent, (std::vector<std::string>{"SH(\"QvTarget\",\"target.exe\",2,0,\"\")",
                                              "EF(\"notepad.exe\",\"readme.txt\",1,\"\")"}));
    // The log was cleared before both macros, so these counts cover just this pair.
    EXPECT_EQ(viewer->log().OfKind("shortcut").size(), 1u);
    EXPECT_EQ(viewer->log().OfKind("execfile").size(), 1u);
}

} // namespace
