// ExecFile and ShortCut on a Windows 95 viewer start real programs (a small one of the
// tests' own, which writes down its arguments), without a command interpreter; ShortCut
// finds a window of the class first and posts it the command. A program that cannot start
// shows the topic named instead, or the viewer's message.
#include <test_support.h>
#include <viewer.h>
#include <win16/automation.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace au = win16::automation;

// A word of a command line as WinExec and ShellExecute split it: in double quotes.
std::string Quoted(const std::filesystem::path &path) { return "\"" + path.string() + "\""; }

struct Command {
    HWND window;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Command> commands;

LRESULT TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        commands.push_back({window, wParam, lParam});
    return DefWindowProc(window, message, wParam, lParam);
}

class Programs95Test : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        commands.clear();
        win16::GetSettings().recordShellRequests = false; // real programs
        ASSERT_TRUE(win16::SetWindowsVersion("3.95"));
        help.Write("PROGS.HPJ", "[OPTIONS]\nTITLE=Programs\n[FILES]\nprogs.rtf\n");
        help.Write("progs.rtf", "{\\rtf1 #{\\footnote start}${\\footnote Start} Start.\\page "
                                "#{\\footnote fallback}${\\footnote Fallback} Shown instead.}");
        view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        std::string error;
        instance = view->Open((help / "PROGS.HLP").string(), &error);
        ASSERT_NE(instance, nullptr) << error;
    }
    void TearDown() override {
        view.reset();
        PlatformTest::TearDown();
    }

    // What the probe wrote, once it has (it runs on its own; a few seconds at most).
    static std::vector<std::string> WrittenBy(const std::filesystem::path &file) {
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::istringstream in(qvtest::ReadFile(file));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // A top-level window of class QvProbeTarget in a program (task) of its own.
    HWND StartTarget() {
        targetTask = win16::CreateTask("TARGET");
        win16::TaskScope scope(targetTask);
        WNDCLASS wc{};
        wc.lpfnWndProc = TargetProc;
        wc.lpszClassName = "QvProbeTarget";
        RegisterClass(&wc);
        HWND window = CreateWindow("QvProbeTarget", "Target", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, HWND{}, HMENU{},
                                   HINSTANCE{}, nullptr);
        ShowWindow(window, SW_SHOWMINIMIZED);
        return window;
    }

    qvtest::TempDir help, out;
    std::unique_ptr<viewer::Viewer> view;
    viewer::Instance *instance = nullptr;
    HTASK targetTask{};
};

TEST_F(Programs95Test, ExecFileStartsTheProgramWithItsArgumentsWithoutAShell) {
    const std::filesystem::path written = out / "execfile.txt";
    // A quoted argument keeps its blank; a ";" or "$(...)" means nothing, as there is no shell.
    const std::string arguments = Quoted(written) + " \"two words\" ;echo $(id)";
    ASSERT_TRUE(instance->RunMacro("EF(`" + std::string(QV_PROBE) + "', `" + arguments + "', 1, `')"));
    EXPECT_EQ(WrittenBy(written), (std::vector<std::string>{"two words", ";echo", "$(id)"}));
    ASSERT_EQ(view->log().OfKind("execfile").size(), 1u);
    EXPECT_EQ(view->log().OfKind("execfile")[0].Get("program"), QV_PROBE);
    auto exec = view->log().OfKind("exec");
    ASSERT_EQ(exec.size(), 1u);
    EXPECT_EQ(exec[0].Get("function"), "ShellExecute");
    EXPECT_TRUE(win16::MessageBoxes().empty());
    EXPECT_EQ(instance->topicNumber(), 0);
}

TEST_F(Programs95Test, ShortCutPostsTheCommandToAWindowOfTheClassElseStartsTheProgram) {
    HWND target = StartTarget();
    const std::filesystem::path written = out / "shortcut.txt";
    const std::string program = Quoted(QV_PROBE) + " " + Quoted(written) + " started";
    ASSERT_TRUE(instance->RunMacro("SH(`QvProbeTarget', `" + program + "', 65539, 305419896, `')"));
    win16::PumpMessages(targetTask);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, target);
    EXPECT_EQ(commands[0].wParam, 3) << "the low 16 bits of 65539";
    EXPECT_EQ(commands[0].lParam, 305419896);
    EXPECT_FALSE(IsIconic(target)) << "the window is brought up";
    EXPECT_EQ(au::Active(), target);
    EXPECT_TRUE(win16::ShellRequests().empty()) << "nothing started while the window is there";

    // Without such a window the program is started (its window does not come here: the
    // command is not posted).
    DestroyWindow(target);
    commands.clear();
    ASSERT_TRUE(instance->RunMacro("SH(`QvProbeTarget', `" + program + "', 1, 0, `')"));
    EXPECT_EQ(WrittenBy(written), (std::vector<std::string>{"started"}));
    ASSERT_EQ(win16::ShellRequests().size(), 1u);
    EXPECT_EQ(win16::ShellRequests()[0].function, "WinExec");
    EXPECT_EQ(win16::ShellRequests()[0].show, SW_SHOWNORMAL);
    EXPECT_TRUE(commands.empty());
}

TEST_F(Programs95Test, AProgramThatCannotStartShowsTheTopicNamedElseTheViewerSaysSo) {
    const std::string missing = (out / "no-such-program").string();
    struct Case {
        std::string macro;
        int topic;           // shown afterwards
        std::string message; // "" for none
    };
    const Case cases[] = {
        {"EF(`" + missing + "', `', 1, `fallback')", 1, ""},
        {"EF(`" + missing + "', `a', 1, `')", 0, "Cannot run the program \"" + missing + "\"."},
        {"SH(`NoSuchClass', `" + missing + "', 1, 0, `fallback')", 1, ""},
        {"SH(`NoSuchClass', `" + missing + "', 1, 0, `')", 0, "Cannot run the program \"" + missing + "\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.macro);
        ASSERT_TRUE(instance->Jump("", "", "start"));
        win16::MessageBoxes().clear();
        if (!c.message.empty())
            input.Add([] { au::Answer(au::FindMessageBox(), "OK"); });
        instance->RunMacro(c.macro);
        EXPECT_EQ(input.Remaining(), 0u);
        EXPECT_EQ(instance->topicNumber(), c.topic);
        if (c.message.empty()) {
            EXPECT_TRUE(win16::MessageBoxes().empty());
        } else {
            ASSERT_EQ(win16::MessageBoxes().size(), 1u);
            EXPECT_EQ(win16::MessageBoxes()[0].text, c.message);
        }
    }
}

} // namespace
