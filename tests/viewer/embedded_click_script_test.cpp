// A script clicks the QVBTN buttons of a topic that holds several embedded windows, through
// the pointer at each button's place on the screen, as qvview --script runs it: each click
// runs that button's macro, whatever form and place its reference has.
#include <test_support.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ButtonClick {
    const char *path;    // the button below the topic window: QVBTN#N is the Nth button
    const char *context; // where its macro jumps
};

// The topic: a button on lines of its own at the left, one at the right, two in a line of
// text, and a media window between them.
const char *const kTopic =
    "#{\\footnote start}${\\footnote Several} Several windows.\\par\n"
    "\\{ewl QVNAV.DLL, QVBTN, Left|JI(`', `left')\\}\\par\n"
    "\\{ewr QVNAV.DLL, QVBTN, Right|JI(`', `right')\\}\\par\n"
    "\\{ewc QVM2.DLL, QVMCI, NOMENU|film.avi\\}\\par\n"
    "Press \\{ewc QVNAV.DLL, QVBTN, Go|JI(`', `go')\\} or \\{ewc QVNAV.DLL, QVBTN, Stop|JI(`', `stop')\\} now.\\par\n";

const ButtonClick kClicks[] = {
    {"QVBTN#4", "stop"},
    {"QVBTN#1", "left"},
    {"QVBTN#3", "go"},
    {"QVBTN#2", "right"},
};

TEST(EmbeddedClickScript, EachButtonOfATopicWithSeveralWindowsRunsItsOwnMacro) {
    qvtest::TempDir help, windows;
    std::string rtf = "{\\rtf1\\ansi\n" + std::string(kTopic);
    for (const char *context : {"left", "right", "go", "stop"})
        rtf += std::string("\\page\n#{\\footnote ") + context + "}${\\footnote " + context + "} " + context + ".\\par\n";
    help.Write("several.rtf", rtf + "}\n");
    help.Write("SEVERAL.HPJ", "[OPTIONS]\nTITLE=Several\n[FILES]\nseveral.rtf\n");
    help.Write("film.avi", "RIFF");

    std::string script = "version 3.10\nopen SEVERAL.HLP\n";
    for (const ButtonClick &c : kClicks)
        script += std::string("jump start\nclick \"Several\"/MS_WINTOPIC/") + c.path + "\ntopic\nexpect \"" + c.context +
                  "\"\n";
    script += "jump start\nscreenshot screen several.png\n";
    help.Write("several.script", script);

    std::string output;
    int status = qvtest::RunQvviewScript("several.script", "", windows.path(), output, help.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    // The jumps the buttons' macros made, in the order of the clicks.
    std::vector<std::string> jumped;
    for (size_t at = output.find("log: jump "); at != std::string::npos; at = output.find("log: jump ", at + 1)) {
        size_t c = output.find("context=\"", at) + 9;
        std::string context = output.substr(c, output.find('"', c) - c);
        if (context != "start")
            jumped.push_back(context);
    }
    std::vector<std::string> expected;
    for (const ButtonClick &c : kClicks)
        expected.push_back(c.context);
    EXPECT_EQ(jumped, expected) << output;
    EXPECT_TRUE(std::filesystem::exists(help / "several.png"));
}

} // namespace
