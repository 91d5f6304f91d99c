// ShellExecute and WinExec: recorded requests, and real processes started without a shell.
#include <test_support.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace {

// The tests call WinExec and ShellExecute and then read win16::ShellRequests(), where each call
// leaves an entry with its file, its arguments and what became of it. Requests are just recorded
// by default; a test that wants real processes first turns recordShellRequests off. Started
// programs run on their own, so their effects are awaited through NamesOnceThere.
class ShellTest : public qvtest::PlatformTest {
protected:
    // The names in a folder, once the started program has made the expected one (the
    // child is not waited for; this gives it ample time without measuring it).
    std::set<std::string> NamesOnceThere(const qvtest::TempDir &dir, const std::string &expected) {
        // At most 1000 waits of 10 ms, about ten seconds. If the file does not appear, the loop
        // ends anyway and the returned names fail the caller's comparison instead of hanging the
        // test.
        for (int i = 0; i < 1000 && !std::filesystem::exists(dir / expected); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // All names are returned, not just the expected one, so that extra files show up too. The
        // set makes the order of the folder listing irrelevant.
        std::set<std::string> names;
        for (auto &e : std::filesystem::directory_iterator(dir.path()))
            names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(ShellTest, RequestsAreRecordedWithTheirArgumentVectorWhenRecording) {
    // The command line is split at blanks, and the two blanks after the program make no empty
    // argument. Double quotes hold a name together and are dropped, while backslashes stay. The
    // answer 33 lies above the range of error codes, although nothing is started.
    EXPECT_EQ(WinExec("notepad.exe  \"c:\\my file.txt\" /p", SW_SHOWNORMAL), 33u);
    EXPECT_EQ(ShellExecute(static_cast<HWND>(0), "open", "readme.txt", "-a \"b c\"", nullptr, SW_SHOW), 33);
    ASSERT_EQ(win16::ShellRequests().size(), 2u);
    const win16::ShellRequest &exec = win16::ShellRequests()[0];
    EXPECT_EQ(exec.function, "WinExec");
    EXPECT_EQ(exec.file, "notepad.exe");
    // The program's name is kept in file and is not repeated as the first argument.
    EXPECT_EQ(exec.args, (std::vector<std::string>{"c:\\my file.txt", "/p"}));
    EXPECT_EQ(exec.show, SW_SHOWNORMAL);
    EXPECT_FALSE(exec.started);
    const win16::ShellRequest &shell = win16::ShellRequests()[1];
    EXPECT_EQ(shell.function, "ShellExecute");
    EXPECT_EQ(shell.file, "readme.txt");
    EXPECT_EQ(shell.args, (std::vector<std::string>{"-a", "b c"}));
    EXPECT_EQ(shell.show, SW_SHOW);
}

TEST_F(ShellTest, WinExecStartsTheProgramWithoutAShell) {
    win16::GetSettings().recordShellRequests = false;
    qvtest::TempDir out;
    // A shell would take the ';' as the end of a command, and the blank would split an unquoted
    // name.
    std::string target = (out / "a b;c").string();
    std::string command = "/usr/bin/touch \"" + target + "\"";
    ASSERT_GT(WinExec(command.c_str(), SW_SHOW), 31u);
    // One file with the blank and the ';' in its name: no shell split or ran the line.
    EXPECT_EQ(NamesOnceThere(out, "a b;c"), std::set<std::string>{"a b;c"});
    ASSERT_EQ(win16::ShellRequests().size(), 1u);
    EXPECT_TRUE(win16::ShellRequests()[0].started);
    EXPECT_EQ(win16::ShellRequests()[0].args, std::vector<std::string>{target});
}

TEST_F(ShellTest, ShellExecuteRunsAProgramWithItsParametersInItsFolder) {
    win16::GetSettings().recordShellRequests = false;
    qvtest::TempDir out;
    // "touch" is found on the PATH; the relative names are made in lpDirectory.
    EXPECT_EQ(ShellExecute(static_cast<HWND>(0), nullptr, "touch", "\"x y\" 'z'", out.path().c_str(),
                           SW_SHOW),
              33);
    // Single quotes do not group and stay part of the name. The wait is for 'z' because touch
    // makes its files in the order given, so "x y" is there by then.
    EXPECT_EQ(NamesOnceThere(out, "'z'"), (std::set<std::string>{"x y", "'z'"}));
}

TEST_F(ShellTest, MissingProgramsAndUnopenableDocumentsAnswerErrors) {
    win16::GetSettings().recordShellRequests = false;
    qvtest::TempDir emptyPath;
    // This document does exist, so the error it gets comes from the lack of a program to open it.
    std::string document = windowsDir.Write("notes.txt", "text").string();
    const char *oldPath = std::getenv("PATH");
    // The value is copied because the pointer from getenv may no longer hold it after setenv.
    std::string saved = oldPath ? oldPath : "";
    setenv("PATH", emptyPath.path().c_str(), 1); // no xdg-open, no programs by name
    // The answers are collected first and checked after PATH is restored, so a failing check
    // cannot leave the changed PATH to later tests.
    HINSTANCE missingDocument = ShellExecute(static_cast<HWND>(0), "open", "/no/such/file.txt",
                                             nullptr, nullptr, SW_SHOW);
    HINSTANCE noOpener = ShellExecute(static_cast<HWND>(0), "open", document.c_str(), nullptr,
                                      nullptr, SW_SHOW);
    UINT missingProgram = WinExec("no-such-program-qv arg", SW_SHOW);
    UINT missingPath = WinExec("/no/such/program", SW_SHOW);
    UINT empty = WinExec("", SW_SHOW);
    setenv("PATH", saved.c_str(), 1);
    // 2 is the Windows code for a file not found, and 31 the one for a document with no associated
    // program.
    EXPECT_EQ(missingDocument, 2);
    EXPECT_EQ(noOpener, 31);
    EXPECT_EQ(missingProgram, 2u);
    EXPECT_EQ(missingPath, 2u);
    EXPECT_EQ(empty, 2u);
    // Failed calls are recorded as well, even the one with the empty command line.
    ASSERT_EQ(win16::ShellRequests().size(), 5u);
    for (const win16::ShellRequest &r : win16::ShellRequests())
        EXPECT_FALSE(r.started) << r.file;
}

// Refused, neither call starts anything, whether or not requests are only recorded.
TEST_F(ShellTest, RefusedProgramsAreNotStartedAndAnswerMayNotBeRun) {
    for (bool recording : {false, true}) {
        // Without this the second round would still see the two requests of the first, and the
        // count of 2 below would fail. The settings are made after it for each round.
        win16::Reset();
        win16::GetSettings().recordShellRequests = recording;
        win16::GetSettings().refusePrograms = true;
        qvtest::TempDir out;
        const std::string target = (out / "made").string();
        // 5 is the Windows code for access denied. It is also the answer while recording, where a
        // request that is not refused gets 33.
        EXPECT_EQ(WinExec(("/usr/bin/touch " + target).c_str(), SW_SHOW), 5u);
        EXPECT_EQ(ShellExecute(static_cast<HWND>(0), "open", "touch", target.c_str(), nullptr, SW_SHOW), 5);
        ASSERT_EQ(win16::ShellRequests().size(), 2u);
        for (const win16::ShellRequest &r : win16::ShellRequests()) {
            EXPECT_TRUE(r.refused) << r.function;
            EXPECT_FALSE(r.started) << r.function;
        }
        // Refused requests are still split into file and arguments and recorded.
        EXPECT_EQ(win16::ShellRequests()[0].file, "/usr/bin/touch");
        EXPECT_EQ(win16::ShellRequests()[1].args, std::vector<std::string>{target});
    }
}

TEST_F(ShellTest, ResetForgetsTheRecordedRequests) {
    // Recording is on by default, so no program of this name has to exist.
    WinExec("program", SW_SHOW);
    ASSERT_EQ(win16::ShellRequests().size(), 1u);
    win16::Reset();
    EXPECT_TRUE(win16::ShellRequests().empty());
}

} // namespace
