/*
 * Gives each test a fresh viewer over a temporary help project, and a way to steer the test
 * library and hear back from it. WriteProject writes the sources and answers the name to open.
 * SetAnswer leaves the library's reply in an ini file, so it belongs before the open that loads
 * the library; Records reads the log the library writes. AnswerNextBox must be queued before the
 * step that raises a box, because that step does not return until the box is answered.
 */
#include "viewer_fixture.h"

#include <win16/automation.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace viewertest {

void ViewerTest::SetUp() {
    PlatformTest::SetUp();
    view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
}

void ViewerTest::TearDown() {
    // The viewer goes first, in the reverse order of SetUp, while the platform it runs on is still
    // there.
    view.reset();
    PlatformTest::TearDown();
}

std::string ViewerTest::WriteProject(const std::vector<std::string> &config, const std::string &dir) {
    // [CONFIG] comes last so that the macros can simply be appended. The topics number from 0:
    // start, second, third, plain.
    std::string hpj = "[OPTIONS]\nTITLE=Test Help\nCONTENTS=start\n[FILES]\ntopics.rtf\n[CONFIG]\n";
    for (const auto &m : config)
        hpj += m + "\n";
    files.Write(dir + "/TEST.HPJ", hpj);
    files.Write(dir + "/topics.rtf",
                "{\\rtf1\n"
                "#{\\footnote start}${\\footnote Start}\nThe first topic.\\par\n\\page\n"
                "#{\\footnote second}${\\footnote Second}\nA window:\\par\n"
                "\\{ewl viewertest.dll, VTWIN, hello|world\\}\\par\n\\page\n"
                "#{\\footnote third}${\\footnote Third}!{\\footnote TESTS(\"entered third\")}\nThird.\\par\n\\page\n"
                "#{\\footnote plain}${\\footnote Plain}\nNothing here.\\par\n"
                "}\n");
    return (files / dir / "TEST.HLP").string();
}

void ViewerTest::SetAnswer(long flags) {
    windowsDir.Write("viewertest.ini", "[Library]\nAnswer=" + std::to_string(flags) + "\n");
}

std::vector<std::string> ViewerTest::Records(const std::string &prefix) {
    // When there is no log yet, the loop reads nothing and the answer is an empty list.
    std::ifstream in(windowsDir / "viewertest.log");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

void ViewerTest::ClearRecords() { std::remove((windowsDir / "viewertest.log").c_str()); }

void ViewerTest::AnswerNextBox() {
    input.Add([] {
        HWND box = win16::automation::FindMessageBox();
        ASSERT_NE(box, HWND{}) << "no message box is open";
        win16::automation::Answer(box, "OK");
    });
}

std::string ViewerTest::Profile(const char *section, const char *key) {
    char value[256] = "";
    GetProfileString(section, key, "", value, sizeof value);
    return value;
}

} // namespace viewertest
