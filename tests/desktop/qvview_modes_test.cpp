// Which mode qvview takes: without a display (or with --no-window) the text mode, printing
// the open help file and reading steps from standard input; a display that cannot be opened
// is reported and the text mode follows.
#include "desktop_fixture.h"

#include <test_support.h>

#include <string>

namespace {

class QvviewModes : public qvtest::DesktopTest {};

TEST_F(QvviewModes, WithoutAUsableDisplayTheTextModeRuns) {
    struct Case {
        std::string environment, options;
        bool reported;
    } cases[] = {
        {"env -u DISPLAY", "", false},
        {"env DISPLAY=:9999", "", true},        // no server there
        {"env DISPLAY=:9999", "--no-window", false},
    };
    qvtest::TempDir windows;
    std::string help = (qvtest::BinaryDir() / "examples/printer/PRINTER.HLP").string();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.environment + " " + c.options);
        std::string output;
        std::string command = c.environment + " " + (qvtest::BinaryDir() / "qvview").string() + " " +
                              c.options + " --windows-dir " + windows.path().string() + " " + help;
        EXPECT_EQ(qvtest::RunCommand(command, output), 0) << output;
        EXPECT_NE(output.find("topic 0 \"contents\": Printer Help Contents"), std::string::npos) << output;
        EXPECT_NE(output.find("> windows\n\"Printer Help\" class=MS_WINHELP"), std::string::npos) << output;
        EXPECT_EQ(output.find("cannot open the display :9999; going on in the text mode") != std::string::npos,
                  c.reported)
            << output;
    }
}

// At a terminal the text mode says once where its steps come from and where they are listed;
// script(1) gives qvview a terminal, and the steps typed there follow.
TEST_F(QvviewModes, TheTextModeAtATerminalSaysOnceThatItReadsSteps) {
    qvtest::TempDir windows;
    const std::string hint = "qvview: no display: type automation steps, one a line (qvview --help lists them); "
                             "Ctrl-D ends";
    std::string qvview = (qvtest::BinaryDir() / "qvview").string() + " --windows-dir " + windows.path().string() +
                         " " + (qvtest::BinaryDir() / "examples/printer/PRINTER.HLP").string();
    std::string output;
    EXPECT_EQ(qvtest::RunCommand("printf 'topic\\ntopic\\n' | script -qec " +
                                     qvtest::ShellQuoted("env -u DISPLAY " + qvview) + " /dev/null",
                                 output),
              0)
        << output;
    size_t at = output.find(hint);
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find(hint, at + 1), std::string::npos) << output;
    EXPECT_LT(output.find("> windows"), at) << output; // after what is open
    // Without a terminal, a pipe's steps need no word.
    output.clear();
    EXPECT_EQ(qvtest::RunCommand("printf 'topic\\n' | env -u DISPLAY " + qvview, output), 0) << output;
    EXPECT_EQ(output.find("qvview: no display"), std::string::npos) << output;
}

TEST_F(QvviewModes, TheLogOptionWritesTheViewersLogToAFile) {
    qvtest::TempDir dir;
    std::string output;
    std::string log = (dir / "session.log").string();
    std::string command = "env -u DISPLAY " + (qvtest::BinaryDir() / "qvview").string() + " --log " + log +
                          " --windows-dir " + dir.path().string() + " " +
                          (qvtest::BinaryDir() / "examples/printer/PRINTER.HLP").string();
    EXPECT_EQ(qvtest::RunCommand(command, output), 0) << output;
    std::string text = qvtest::ReadFile(log);
    EXPECT_NE(text.find("log: jump file="), std::string::npos) << text;
    EXPECT_NE(text.find("context=\"contents\" topic=0"), std::string::npos) << text;
    output.clear();
    EXPECT_EQ(qvtest::RunCommand("env -u DISPLAY " + (qvtest::BinaryDir() / "qvview").string() + " --log /nonexistent/x.log", output), 2);
    EXPECT_NE(output.find("cannot write the log /nonexistent/x.log"), std::string::npos) << output;
}

} // namespace
