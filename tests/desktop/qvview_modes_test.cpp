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
