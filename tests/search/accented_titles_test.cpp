// Topic titles with accented letters in the Topics Found dialog: a help project written with
// \'hh escapes, indexed by qvindex, and a keyword link that lists its topics in the order of
// the language driver (accented letters beside their base letters), as the reader sees them.
#include "help_window_fixture.h"

#include <windows.h>
#include <win16/gdi_host.h>

#include <filesystem>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

struct Fruit {
    const char *context;
    const char *rtfTitle; // as the topic file writes it
};

// In the order of the topic file: the byte order of the titles would put the accented ones
// after "Zebra".
const Fruit kFruit[] = {
    {"zebra", "Zebra"},   {"aerger", "\\'c4rger"}, {"apfel", "Apfel"}, {"oel", "\\'d6l"},
    {"orange", "Orange"}, {"eclair", "\\'c9clair"}, {"ecke", "Ecke"},  {"birne", "Birne"},
    {"baer", "B\\'e4r"},
};

class AccentedTitles : public HelpWindowTest {
protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        std::string rtf = "{\\rtf1\\ansi\n#{\\footnote start}${\\footnote Start} Start.\\par\n";
        for (const Fruit &f : kFruit)
            rtf += std::string("\\page\n#{\\footnote ") + f.context + "}${\\footnote " + f.rtfTitle +
                   "}K{\\footnote fruit} A fruit.\\par\n";
        helpDir.Write("help.rtf", rtf + "}\n");
        helpDir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Fruit Help\n[CONFIG]\n"
                                  "RegisterRoutine(\"qvnav\",\"KLINK\",\"u=SuSS\")\n"
                                  "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                                  "[FILES]\nhelp.rtf\n");
        std::string output;
        ASSERT_EQ(qvtest::RunQvindex(helpDir / "HELP.HPJ", output), 0) << output;
        ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
        std::string error;
        instance = viewer->Open(HelpFile(), &error);
        ASSERT_NE(instance, nullptr) << error;
    }

    viewer::Instance *instance = nullptr;
};

TEST_F(AccentedTitles, TheTopicsFoundListSortsThemBesideTheirBaseLetters) {
    automation::ControlInfo seen;
    WithDialog(seen, [](HWND dialog) {
        win16::UpdateScreen();
        const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "accented-topics-found.png";
        EXPECT_TRUE(win16::SavePng(win16::ScreenRaster(), shot.string()));
        automation::PressEnter(dialog); // Display: the first topic listed
    });
    viewer->log().Clear();
    ASSERT_TRUE(instance->RunMacro("KLINK(`fruit', 0, `', `')"));
    EXPECT_EQ(input.Remaining(), 0u);
    std::vector<std::string> titles;
    for (const std::string &item : seen.items)
        titles.push_back(item.substr(0, item.find('\t')));
    EXPECT_EQ(titles, (std::vector<std::string>{"Apfel", "\xC4rger", "B\xE4r", "Birne", "Ecke", "\xC9" "clair",
                                                "\xD6l", "Orange", "Zebra"}));
    EXPECT_EQ(seen.selection, 0);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"apfel"});
}

} // namespace
