// A context string written to end the jump macro and add a macro of its own
// (jam");EXECFILE(...)) starts no program. In an index file made by hand (help projects
// refuse such context strings) the readers refuse its line, as no help compiler writes a
// '"' or a '\' in a context string: the keyword links find nothing. Given to the library
// by a macro (the Full Text Search dialog's help topic) it reaches the viewer's jump as the
// context string and nothing else: the viewer looks for a topic of that name.
#include "help_window_fixture.h"

#include <string>

namespace {

const std::string kCrafted = "jam\");EXECFILE(\"touch\",\"x\",1,\"";

struct LinkCase {
    const char *version;
    const char *link; // the button's macro: one match, link type 1, no dialog
};
std::ostream &operator<<(std::ostream &out, const LinkCase &c) { return out << c.version << " " << c.link; }

class CraftedContextString : public searchtest::HelpWindowTest, public ::testing::WithParamInterface<LinkCase> {
protected:

    // The first topic holds a QVBTN button running the link; the second topic's context
    // string is the crafted one in the index file (the help project cannot hold it).
    viewer::Instance *Open(const LinkCase &c) {
        EXPECT_TRUE(win16::SetWindowsVersion(c.version));
        helpDir.Write("help.rtf", "{\\rtf1\\ansi\n#{\\footnote first}${\\footnote First} First.\\par\n"
                              "\\{ewl QVNAV.DLL, QVBTN, Jam|" + std::string(c.link) + "\\}\\par\n\\page\n"
                              "#{\\footnote jam}${\\footnote Crafted} Crafted.\\par\n\\page\n}\n");
        helpDir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Crafted\n[CONFIG]\n"
                              "RegisterRoutine(\"qvnav\",\"KLINK\",\"u=SuSS\")\n"
                              "RegisterRoutine(\"qvnav\",\"ALINK\",\"u=SuSS\")\n"
                              "RegisterRoutine(\"qvnav\",\"EXECFILE\",\"u=SSuS\")\n"
                              "RegisterRoutine(\"qvnav\",\"QVFULLTEXTSEARCH\",\"u=uS\")\n"
                              "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                              "[FILES]\nhelp.rtf\n");
        indexwriter::IndexSections sections;
        // One line per topic, in topic order (the topic on screen is left out of a lookup).
        sections.kKeywordLines = {"first\tFirst\tfirst;", kCrafted + "\tCrafted\tjam;", IndexEndMarker};
        sections.aKeywordLines = sections.kKeywordLines;
        sections.fullTextLines = {"first\tFirst\tFirst.", kCrafted + "\tCrafted\tCrafted."};
        std::string bytes, error;
        EXPECT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
        helpDir.Write("HELP.xqv", bytes);
        std::string openError;
        viewer::Instance *in = viewer->Open((helpDir / "HELP.HLP").string(), &openError);
        EXPECT_NE(in, nullptr) << openError;
        return in;
    }
};

// What the viewer told the reader in the message box the step answers.
std::string AnswerBox(win16::ScriptedInput &input, std::string &said) {
    input.Add([&said] {
        HWND box = win16::automation::FindMessageBox();
        ASSERT_NE(box, HWND{}) << "no message box is open";
        said = win16::automation::ReadMessageBox(box).text;
        win16::automation::Answer(box, "OK");
    });
    return said;
}

TEST_P(CraftedContextString, IsRefusedByTheReaderAndStartsNoProgram) {
    viewer::Instance *in = Open(GetParam());
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->embeddedWindows().size(), 1u);
    viewer->log().Clear();
    std::string said;
    AnswerBox(input, said);
    win16::automation::ClickAt(in->embeddedWindows()[0].hwnd, 5, 5);

    EXPECT_TRUE(win16::ShellRequests().empty()) << "a program was asked for";
    EXPECT_TRUE(viewer->log().OfKind("execfile").empty());
    for (const auto &macro : viewer->log().OfKind("macro"))
        EXPECT_NE(macro.Get("text").rfind("JI(", 0), 0u) << "a jump was sent: " << macro.Get("text");
    // The only line with the keyword was refused: nothing was found.
    EXPECT_EQ(said, "No further information is available.");
    EXPECT_TRUE(viewer->log().OfKind("jump").empty());
    EXPECT_EQ(in->topicNumber(), 0);
}

// The Full Text Search dialog's Help (the help topic a help file names) jumps to the crafted
// context string just as well, and the search itself does not list the line.
TEST_F(CraftedContextString, FromTheFullTextSearchDialogIsJumpedToAsItStands) {
    constexpr int kTerm1 = 102, kHelp = 116, kFind = 120, kCount = 175;
    viewer::Instance *in = Open({"3.10", "Print()"});
    ASSERT_NE(in, nullptr);
    viewer->log().Clear();
    auto step = [this](auto act) {
        input.Add([act] {
            HWND dialog = win16::automation::Find("Full Text Search");
            ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
            act(dialog);
        });
    };
    std::string said, count;
    step([](HWND d) { win16::automation::Click(d, kHelp); });
    AnswerBox(input, said);
    step([](HWND d) { win16::automation::Type(d, kTerm1, "Crafted"); });
    step([](HWND d) { win16::automation::Click(d, kFind); });
    step([&count](HWND d) {
        count = win16::automation::Control(d, kCount).text;
        win16::automation::PressEscape(d);
    });
    ASSERT_TRUE(in->RunMacro("QVFULLTEXTSEARCH(1, `" + kCrafted + "')"));
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_TRUE(win16::ShellRequests().empty()) << "a program was asked for";
    EXPECT_EQ(said, "The topic \"" + kCrafted + "\" does not exist in HELP.HLP.");
    EXPECT_EQ(count, "No Topics Found");
    EXPECT_TRUE(Jumps().empty());
}

// A context string whose escaped form does not fit the jump macro is cut at a whole
// character: the viewer reads a well-formed jump and names the topic it cannot find.
TEST_F(CraftedContextString, TooLongToEscapeWholeIsCutBetweenCharacters) {
    constexpr int kHelp = 116;
    const std::string quotes(120, '"');
    viewer::Instance *in = Open({"3.10", "Print()"});
    ASSERT_NE(in, nullptr);
    std::string said;
    input.Add([] {
        HWND dialog = win16::automation::Find("Full Text Search");
        ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
        win16::automation::Click(dialog, kHelp);
    });
    AnswerBox(input, said);
    input.Add([] {
        HWND dialog = win16::automation::Find("Full Text Search");
        ASSERT_NE(dialog, HWND{});
        win16::automation::PressEscape(dialog);
    });
    ASSERT_TRUE(in->RunMacro("QVFULLTEXTSEARCH(1, `" + quotes + "')"));
    EXPECT_EQ(input.Remaining(), 0u);
    const std::string before = "The topic \"", after = "\" does not exist in HELP.HLP.";
    ASSERT_EQ(said.rfind(before, 0), 0u) << said;
    ASSERT_GT(said.size(), before.size() + after.size()) << said;
    ASSERT_EQ(said.substr(said.size() - after.size()), after) << said;
    std::string named = said.substr(before.size(), said.size() - before.size() - after.size());
    EXPECT_FALSE(named.empty());
    EXPECT_LT(named.size(), quotes.size());
    EXPECT_EQ(named, std::string(named.size(), '"'));
}

INSTANTIATE_TEST_SUITE_P(Links, CraftedContextString,
                         ::testing::Values(LinkCase{"3.10", "KLINK(`jam', 1, `', `')"},
                                           LinkCase{"3.10", "ALINK(`jam', 1, `', `')"},
                                           LinkCase{"3.95", "ALINK(`jam', 1, `', `')"}),
                         [](const auto &info) { return "Link" + std::to_string(info.index); });

} // namespace
