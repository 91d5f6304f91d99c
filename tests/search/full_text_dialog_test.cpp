// The Full Text Search dialog as a help file's reader meets it: QVFULLTEXTSEARCH runs in the
// viewer, the dialog opens over the help window, and the person types terms, sets options,
// finds and displays topics. The dialog is modal, so the person's actions are steps of the
// scripted input, each run when the dialog waits for input.
#include "help_window_fixture.h"
#include "search/full_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <list>
#include <map>

using namespace searchtest;
namespace automation = win16::automation;

namespace {

// Step finds the open dialog by this exact caption and Run checks by it that the dialog has gone,
// so a change to the dialog's title must be made here too.
constexpr const char *kCaption = "Full Text Search";
// The log entry for the W95stat macro, with the argument names still unreplaced. The tests expect
// it once when the dialog opens, and a second time after a jump made with Indicate checked.
const std::string kW95stat = "macro W95stat(hwndContext, lTopicNo, hwndApp, qchPath)";

// These values must match the ids of the dialog's controls, since they both drive the automation
// calls and index what Step recorded. CloseButton is 2, the value of IDCANCEL, which is the
// command a Windows dialog gets for Escape as well.
enum Id {
    Term1 = 102, List = 103, Term2 = 104, Term3 = 105, Op1 = 106, Op2 = 107, MatchCase = 109,
    AllTopics = 110, Previously = 111, Indicate = 112, AllText = 114, TitlesOnly = 115,
    HelpButton = 116, NearWords = 117, BrowseAll = 119, FindButton = 120, DisplayButton = 121,
    Count = 175, PreviouslyLabel = 211, OpenParen1 = 150, CloseParen1 = 151, OpenParen2 = 152,
    CloseParen2 = 153, GroupLeft = 160, GroupRight = 161, CloseButton = 2
};

// One topic, written both to the help file and to the index, so that a context found by a search
// is also one the viewer can jump to.
struct Topic {
    std::string context, title, text;
};

// The order matters: a topic's place here, counted from 0, is the number the viewer logs for a
// jump. contents is 0, search_help 1, fax 2, modem 3, and common01 to common12 are 4 to 15, so a
// topic inserted earlier shifts the numbers the tests expect. "modem" is in the text of two
// topics, which the narrowing and double-click tests need.
std::vector<Topic> SampleTopics() {
    std::vector<Topic> topics = {{"contents", "Contents", "Start here."},
                                 {"search_help", "Searching", "How to search."},
                                 {"fax", "Sending a Fax", "Send a fax over the modem."},
                                 {"modem", "Modem Setup", "Set up the modem."}};
    for (int i = 1; i <= 12; ++i) {
        // Pads to two digits, so 1 gives "01" and 12 stays "12"; the tests name contexts such as
        // common03 in this form.
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        topics.push_back({"common" + n, "Common " + n, "A common word."});
    }
    // alpha and beta with four words between them, and with six.
    topics.push_back({"near", "Near Words", "alpha one two three four beta."});
    // Counted in word positions, beta is 5 after alpha in the topic above and 7 after it here. A
    // distance of 5 therefore finds only the first topic, and 7 finds both.
    topics.push_back({"far", "Far Words", "alpha one two three four five six beta."});
    return topics;
}

// A jump leaves two entries in the log: this macro text, then a "jump" line with the context and
// the topic number.
std::string Jump(const std::string &context) { return "macro JI(qchPath, \"" + context + "\")"; }

// What the person sees of the dialog's controls, by id.
using Seen = std::map<int, automation::ControlInfo>;

// A test calls OpenSample, queues its actions with Step, then calls Run, which plays them while
// the dialog is open. Nothing happens when a step is queued, so what a Seen holds can be checked
// only after Run, and variables that a step captures by reference must live until then.
class FullTextDialog : public HelpWindowTest {
protected:
    // Builds the help file and, unless withIndex is false, its full text index, then opens the
    // file in the viewer. Tests that pass false either write an index of their own or do without
    // one. If an assertion fails before the viewer is opened, instance stays null and Run stops on
    // that.
    void OpenSample(bool withIndex = true) {
        const std::vector<Topic> topics = SampleTopics();
        std::string rtf = "{\\rtf1\\ansi\n";
        // In help source the # footnote gives a topic its context string, the $ footnote its
        // title, and \page ends the topic. Topics are written in the order of the vector, which
        // gives them their numbers.
        for (const Topic &t : topics)
            rtf += "#{\\footnote " + t.context + "}${\\footnote " + t.title + "} " + t.text + "\\par\n\\page\n";
        helpDir.Write("help.rtf", rtf + "}\n");
        // RegisterRoutine makes the two DLL functions callable as macros. The letters after "u="
        // describe the arguments: a number and a string for the search, and four arguments for
        // W95STAT, as in kW95stat.
        helpDir.Write("HELP.HPJ", "[OPTIONS]\nTITLE=Search Help\n[CONFIG]\n"
                                  "RegisterRoutine(\"qvnav\",\"QVFULLTEXTSEARCH\",\"u=uS\")\n"
                                  "RegisterRoutine(\"qvnav\",\"W95STAT\",\"u=UUUS\")\n"
                                  "[FILES]\nhelp.rtf\n");
        if (withIndex) {
            indexwriter::IndexSections sections;
            // An index line is context, title and text separated by tabs, so none of the three may
            // contain a tab. The dialog's list entries put the title first and the context second.
            for (const Topic &t : topics)
                sections.fullTextLines.push_back(t.context + "\t" + t.title + "\t" + t.text);
            std::string bytes, error;
            ASSERT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
            helpDir.Write("HELP.xqv", bytes);
        }
        ASSERT_TRUE(win16::SetWindowsVersion("3.10"));
        std::string error;
        instance = viewer->Open(HelpFile(), &error);
        ASSERT_NE(instance, nullptr) << error;
        // Drops whatever opening the file logged, because the tests compare the whole log exactly.
        viewer->log().Clear();
    }

    // A step: what the person sees of the open dialog goes into seen, then act runs.
    template <typename Act> void Step(Seen &seen, Act act) {
        // seen is captured by reference and filled when the step runs, while act is copied into
        // the step. The controls are read before act runs, so a step records the result of the
        // steps before it and not of its own action. To see what an action did, pass a Seen to the
        // step that follows it.
        input.Add([&seen, act] {
            HWND dialog = automation::Find(kCaption);
            ASSERT_NE(dialog, HWND{}) << "the Full Text Search dialog is not shown";
            for (const automation::ControlInfo &c : automation::Controls(dialog))
                seen[c.id] = c;
            act(dialog);
        });
    }
    // For steps whose view of the dialog is not checked. The recording still needs a place that
    // lasts until Run, and ignored provides it.
    template <typename Act> void Step(Act act) { Step(ignored.emplace_back(), act); }

    // RunMacro returns only when the modal dialog has ended, so the queued steps have to include
    // one that closes it, by Close, Escape or displaying a topic. The checks afterwards catch a
    // dialog that ended before the last step and one that is still open. It can be called more
    // than once in a test, with new steps queued before each call.
    void Run(const std::string &macro = "QVFULLTEXTSEARCH(1, `search_help')") {
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->RunMacro(macro));
        EXPECT_EQ(input.Remaining(), 0u) << "steps were left: the dialog ended too early";
        EXPECT_EQ(automation::Find(kCaption), HWND{}) << "the dialog is still open";
    }

    static std::string Option(const char *key) {
        char value[40];
        // The default "(none)" tells a key that was not stored apart from one stored as "0".
        GetPrivateProfileString("Options", key, "(none)", value, sizeof value, "qvnav.ini");
        return value;
    }

    viewer::Instance *instance = nullptr;
    // A list, because queued steps hold references to its elements: adding to a list leaves those
    // valid, while a growing vector would move them.
    std::list<Seen> ignored;
};

TEST_F(FullTextDialog, OpensOverTheHelpWindowWithTheOperatorsAndDefaults) {
    OpenSample();
    Seen seen;
    automation::WindowInfo window;
    // The window is described inside the step because it no longer exists once Run returns.
    Step(seen, [&window](HWND d) {
        window = automation::Describe(d);
        automation::Click(d, CloseButton);
    });
    Run();
    EXPECT_EQ(window.owner, instance->app());
    EXPECT_TRUE(window.isDialog);
    for (int id : {Op1, Op2}) {
        EXPECT_EQ(seen[id].items, (std::vector<std::string>{"AND", "OR", "NEAR", "but NOT"}));
        EXPECT_EQ(seen[id].selection, 0);
    }
    // With no term typed there is nothing to combine, find, display or narrow, so these start
    // disabled. Typing and finding enable them, as later tests check.
    for (int id : {Term2, Term3, Op1, Op2, FindButton, DisplayButton, Previously, PreviouslyLabel})
        EXPECT_FALSE(seen[id].enabled) << id;
    for (int id : {OpenParen1, CloseParen1, OpenParen2, CloseParen2, GroupLeft, GroupRight})
        EXPECT_FALSE(seen[id].visible) << id;
    EXPECT_TRUE(seen[HelpButton].visible);
    EXPECT_EQ(seen[AllTopics].checked, 1);
    EXPECT_EQ(seen[AllText].checked, 1);
    EXPECT_EQ(seen[TitlesOnly].checked, 0);
    EXPECT_EQ(seen[MatchCase].checked, 0);
    EXPECT_EQ(seen[NearWords].text, "8");
    EXPECT_EQ(seen[Indicate].checked, 1);
    EXPECT_EQ(seen[BrowseAll].checked, 1);
    // The left grouping is already chosen while its button is hidden, which is why the parentheses
    // stand around the first pair as soon as a third term brings them into view.
    EXPECT_EQ(seen[GroupLeft].checked, 1);
    EXPECT_EQ(MacrosAndJumps(), std::vector<std::string>{kW95stat});
}

// The blanks after search_help in the macro's argument must be dropped, since the expected jump
// names the context without them. Help leaves the dialog open, so a second step is needed to close
// it.
TEST_F(FullTextDialog, HelpShowsTheTopicNamedAndIsHiddenWithoutOne) {
    OpenSample();
    Seen withTopic, without;
    Step(withTopic, [](HWND d) { automation::Click(d, HelpButton); });
    Step([](HWND d) { automation::Click(d, CloseButton); });
    Run("QVFULLTEXTSEARCH(1, `search_help  ')");
    EXPECT_TRUE(withTopic[HelpButton].visible);
    EXPECT_EQ(MacrosAndJumps(), (std::vector<std::string>{kW95stat, Jump("search_help"), "jump search_help 1"}));

    Step(without, [](HWND d) { automation::Click(d, CloseButton); });
    Run("QVFULLTEXTSEARCH(1, `')");
    EXPECT_FALSE(without[HelpButton].visible);
}

TEST_F(FullTextDialog, TypingEnablesTheNextTermAndEmptyingDisablesIt) {
    OpenSample();
    Seen afterTerm1, afterTerm2, afterEmptying;
    Step([](HWND d) { automation::Type(d, Term1, "fax"); });
    // afterTerm1 belongs to the step that types the second term, because it is recorded before
    // that typing and so shows what the first term alone enabled.
    Step(afterTerm1, [](HWND d) { automation::Type(d, Term2, "modem"); });
    // One backspace is expected to leave the box empty, not "fa", so Type acts on the whole text
    // of the box and replaces what was there.
    Step(afterTerm2, [](HWND d) { automation::Type(d, Term1, "\b"); });
    Step(afterEmptying, [](HWND d) { automation::Click(d, CloseButton); });
    Run();
    for (int id : {Term2, Op1, FindButton})
        EXPECT_TRUE(afterTerm1[id].enabled) << id;
    for (int id : {Term3, Op2})
        EXPECT_FALSE(afterTerm1[id].enabled) << id;
    for (int id : {Term3, Op2})
        EXPECT_TRUE(afterTerm2[id].enabled) << id;
    EXPECT_EQ(afterEmptying[Term1].text, "");
    for (int id : {Term2, Op1, FindButton})
        EXPECT_FALSE(afterEmptying[id].enabled) << id;
    // A term governs only the operator and term directly after it. The second term still holds
    // "modem", so the third stays enabled although the first is now empty.
    for (int id : {Term3, Op2})
        EXPECT_TRUE(afterEmptying[id].enabled) << id;
}

TEST_F(FullTextDialog, AThirdTermShowsTheGroupingAndItsParentheses) {
    OpenSample();
    Seen third, right, left, emptied;
    Step([](HWND d) { automation::Type(d, Term1, "fax"); });
    Step([](HWND d) { automation::Type(d, Term2, "modem"); });
    Step([](HWND d) { automation::Type(d, Term3, "common"); });
    Step(third, [](HWND d) { automation::Click(d, GroupRight); });
    Step(right, [](HWND d) { automation::Click(d, GroupLeft); });
    Step(left, [](HWND d) { automation::Type(d, Term3, "\b"); });
    Step(emptied, [](HWND d) { automation::Click(d, CloseButton); });
    Run();
    const int shown[] = {OpenParen1, CloseParen1, OpenParen2, CloseParen2, GroupLeft, GroupRight};
    for (int id : shown) {
        EXPECT_TRUE(third[id].visible) << id;
        EXPECT_FALSE(emptied[id].visible) << id;
    }
    // Takes the map by non-const reference because operator[] may insert and cannot be used on a
    // const map.
    auto texts = [](Seen &s) {
        return std::vector<std::string>{s[OpenParen1].text, s[CloseParen1].text, s[OpenParen2].text,
                                        s[CloseParen2].text};
    };
    // The parentheses are four labels whose texts change: left grouping fills the first pair and
    // blanks the second, and right grouping does the reverse.
    EXPECT_EQ(texts(third), (std::vector<std::string>{"(", ")", "", ""}));
    EXPECT_EQ(texts(right), (std::vector<std::string>{"", "", "(", ")"}));
    EXPECT_EQ(right[GroupRight].checked, 1);
    EXPECT_EQ(texts(left), (std::vector<std::string>{"(", ")", "", ""}));
}

// Enter depends on the state of the dialog: with no term it does nothing, with a term and no
// results it finds, and with a topic selected in the list it displays that topic. The last Enter
// also closes the dialog, so no closing step is queued.
TEST_F(FullTextDialog, EnterDoesNothingThenFindsThenDisplays) {
    OpenSample();
    Seen empty, found;
    Step([](HWND d) { automation::PressEnter(d); });
    Step(empty, [](HWND d) { automation::Type(d, Term1, "fax"); });
    Step([](HWND d) { automation::PressEnter(d); });
    Step(found, [](HWND d) { automation::PressEnter(d); });
    Run();
    EXPECT_EQ(empty[Count].text, "");
    EXPECT_TRUE(empty[List].items.empty());
    EXPECT_EQ(found[Count].text, "1 Topic Found");
    EXPECT_EQ(found[List].items, std::vector<std::string>{"Sending a Fax\tfax\t26"});
    // Find selects the first entry itself, so the next Enter has a topic to display.
    EXPECT_EQ(found[List].selection, 0);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"fax"});
}

TEST_F(FullTextDialog, FindShowsHowManyTopicsItFound) {
    OpenSample();
    Seen one, twelve, none, retyped;
    Step([](HWND d) { automation::Type(d, Term1, "fax"); });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step(one, [](HWND d) { automation::Type(d, Term1, "common"); });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step(twelve, [](HWND d) {
        // Choosing Previously first makes the later check meaningful: the search for "absent"
        // looks only in the twelve topics, finds nothing, and must put the choice back to
        // AllTopics because no earlier result is left to narrow.
        automation::Click(d, Previously);
        automation::Type(d, Term1, "absent");
    });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step(none, [](HWND d) { automation::PressEnter(d); }); // Enter finds again
    Step(retyped, [](HWND d) { automation::Click(d, CloseButton); });
    Run();
    EXPECT_EQ(one[Count].text, "1 Topic Found");
    for (int id : {DisplayButton, Previously, PreviouslyLabel})
        EXPECT_TRUE(one[id].enabled) << id;
    EXPECT_EQ(twelve[Count].text, "12 Topics Found");
    EXPECT_EQ(twelve[List].items.size(), 12u);
    EXPECT_EQ(twelve[List].items.front(), "Common 01\tcommon01\t3");
    EXPECT_EQ(none[Count].text, "No Topics Found");
    EXPECT_TRUE(none[List].items.empty());
    EXPECT_EQ(none[AllTopics].checked, 1);
    EXPECT_EQ(none[Previously].checked, 0);
    for (int id : {DisplayButton, Previously, PreviouslyLabel})
        EXPECT_FALSE(none[id].enabled) << id;
    EXPECT_EQ(retyped[Count].text, "No Topics Found");
    // The Enter pressed on an empty result searched again and must not have jumped anywhere.
    EXPECT_TRUE(Jumps().empty());
}

// A search that finds more topics than its 16-bit count holds says so and never shows a count
// that wrapped (65,536 would show as none, 131,073 as one): the count shows the most it can
// hold and that there are more, whole within its place in the dialog, and Display Topic and
// Previously are there as after any search that found topics.
TEST_F(FullTextDialog, ACountPastSixteenBitsShowsTheMostItHoldsAndThatThereAreMore) {
    // The sample index is left out because this test writes a much larger one under the same name
    // before Run. Its contexts T0, T1 and so on are not in the help file, so the test only counts
    // topics and displays none.
    OpenSample(false);
    indexwriter::IndexSections sections;
    // "every" is in all 131,073 lines, "first" in those numbered 0 to 65,534, which is 65,535
    // lines, and "second" in those numbered 0 to 65,535, which is 65,536. One index thus serves
    // the three cases at and past the limit.
    for (int i = 0; i < 131073; ++i)
        sections.fullTextLines.push_back("T" + std::to_string(i) + "\tTopic " + std::to_string(i) + "\tevery" +
                                         (i < 65535 ? " first" : "") + (i < 65536 ? " second" : ""));
    std::string bytes, error;
    ASSERT_TRUE(indexwriter::AssembleIndexFile(sections, bytes, error)) << error;
    helpDir.Write("HELP.xqv", bytes);
    struct Found {
        const char *term;
        std::string count;
    } cases[] = {
        {"first", "65535 Topics Found"},             // the most 16 bits hold, exactly
        {"second", "More than 65535 Topics Found"},  // one more
        {"every", "More than 65535 Topics Found"},   // twice as many and one
    };
    std::list<Seen> seen;
    std::vector<std::string> shown; // what the count shows on the screen, measured
    for (const Found &f : cases) {
        const std::string term = f.term;
        // The term is copied into the step because the step runs later, inside Run.
        Step([term](HWND d) {
            automation::Type(d, Term1, term);
            automation::Click(d, FindButton);
        });
        Step(seen.emplace_back(), [&shown](HWND d) {
            // The text on the screen: the columns of the count's place that are not its
            // background, against the width of the whole text in the count's font.
            win16::UpdateScreen();
            HWND count = GetDlgItem(d, Count);
            RECT r{};
            GetWindowRect(count, &r);
            const win16::Raster &screen = win16::ScreenRaster();
            // The bottom left pixel of the count's place stands for the background, which holds as
            // long as no letter reaches that corner. The rectangle's bottom is exclusive, hence
            // the - 1.
            DWORD background = screen.At(r.left, r.bottom - 1);
            // The bounds start crossed over, so if no pixel differs from the background the
            // measured width is negative and the text is reported as cut.
            int left = r.right, right = r.left - 1;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    if (screen.At(x, y) != background) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            char text[64] = "";
            GetWindowText(count, text, sizeof text);
            HDC dc = GetDC(count);
            // The text is measured in whatever font is selected into the device context, so the
            // control's own font has to be selected first; the old one goes back before the
            // context is released.
            HFONT old = SelectObject(dc, static_cast<HFONT>(SendMessage(count, WM_GETFONT, 0, 0)));
            int width = LOWORD(GetTextExtent(dc, text, static_cast<int>(std::strlen(text))));
            SelectObject(dc, old);
            ReleaseDC(count, dc);
            // Whole means that the text does not touch the left edge and spans its full measured
            // width, less 2 pixels for blank columns at its ends. A text 150 pixels wide in a
            // place of 120 can show at most 120 columns, which is below 148, so it counts as cut.
            shown.push_back(std::string(text) + (left > r.left && right - left + 1 >= width - 2 ? ", whole" : ", cut") +
                            " (" + std::to_string(right - left + 1) + " of " + std::to_string(width) + " px in " +
                            std::to_string(r.right - r.left) + ")");
            // Saves a picture for a person to look at; nothing compares it. The cases share one
            // file name, so the last one remains.
            win16::SaveWindowPng(d, (std::filesystem::path(::testing::TempDir()) / "full-text-count-past-16-bits.png").string());
        });
    }
    Step([](HWND d) { automation::Click(d, CloseButton); });
    Run();
    ASSERT_EQ(seen.size(), std::size(cases));
    auto s = seen.begin();
    for (size_t i = 0; i < std::size(cases); ++i, ++s) {
        SCOPED_TRACE(cases[i].term);
        EXPECT_EQ((*s)[Count].text, cases[i].count);
        // Compares only the part before the pixel figures, which depend on the font; they are
        // printed when the check fails.
        EXPECT_EQ(shown[i].substr(0, shown[i].find(" (")), cases[i].count + ", whole") << shown[i];
        EXPECT_TRUE((*s)[DisplayButton].enabled);
        EXPECT_TRUE((*s)[Previously].enabled);
        EXPECT_FALSE((*s)[List].items.empty());
    }
}

// The NEAR distance as a reader types it: the number is read up to the first character that
// is not a digit, so "5 words" finds what 5 finds; a text that begins with no digit is 0.
TEST_F(FullTextDialog, TheNearDistanceIsTheNumberTypedBeforeAnyWord) {
    OpenSample();
    // "5" must find the topic whose words are 5 apart and "4 words" must not, so the distance
    // typed is itself included. The entry with leading blanks shows that these are skipped before
    // the digits, and "words" gives 0, which finds nothing.
    struct Distance {
        const char *typed;
        std::vector<std::string> titles; // of the topics found, in the list's order
    } distances[] = {
        {"5", {"Near Words"}},
        {"5 words", {"Near Words"}},
        {"  5 words", {"Near Words"}},
        {"4 words", {}},
        {"7 words", {"Near Words", "Far Words"}},
        {"7", {"Near Words", "Far Words"}},
        {"words", {}},
    };
    std::list<Seen> found;
    Step([](HWND d) {
        automation::Type(d, Term1, "alpha");
        automation::Type(d, Term2, "beta");
    });
    // The operator is chosen once the typing has enabled its box.
    Step([](HWND d) {
        std::string why;
        EXPECT_TRUE(automation::Select(d, Op1, OperatorNear, &why)) << why;
    });
    for (const Distance &distance : distances) {
        const std::string typed = distance.typed;
        Step([typed](HWND d) {
            automation::Type(d, NearWords, typed);
            automation::Click(d, FindButton);
        });
        // Does nothing to the dialog; it records the result of the Find before the next distance
        // replaces it.
        Step(found.emplace_back(), [](HWND) {});
    }
    Step([](HWND d) { automation::Click(d, CloseButton); });
    Run();
    ASSERT_EQ(found.size(), std::size(distances));
    auto seen = found.begin();
    for (const Distance &distance : distances) {
        SCOPED_TRACE(std::string("typed \"") + distance.typed + "\"");
        // The box keeps the text as typed, words and blanks included; only the search reads it as
        // a number.
        EXPECT_EQ((*seen)[NearWords].text, distance.typed);
        EXPECT_EQ((*seen)[Op1].selection, OperatorNear);
        std::vector<std::string> titles;
        // A list entry is title, context and a number separated by tabs, so the title is what
        // stands before the first tab.
        for (const std::string &entry : (*seen)[List].items)
            titles.push_back(entry.substr(0, entry.find('\t')));
        EXPECT_EQ(titles, distance.titles);
        ++seen;
    }
}

TEST_F(FullTextDialog, PreviouslySearchesTheTopicsFoundBefore) {
    OpenSample();
    Seen narrowed;
    // "modem" is in the text of both Sending a Fax and Modem Setup, so these two are the topics
    // that Previously then searches for "fax".
    Step([](HWND d) { automation::Type(d, Term1, "modem"); });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step([](HWND d) {
        automation::Click(d, Previously);
        automation::Type(d, Term1, "fax");
    });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step(narrowed, [](HWND d) { automation::Click(d, CloseButton); });
    Run();
    EXPECT_EQ(narrowed[Count].text, "1 Topic Found");
    EXPECT_EQ(narrowed[List].items, std::vector<std::string>{"Sending a Fax\tfax\t26"});
}

TEST_F(FullTextDialog, CloseStoresTheOptionsAndTheNextDialogReadsThem) {
    OpenSample();
    // Each action moves an option away from its default, so the values read back below cannot be
    // defaults that were never stored.
    Step([](HWND d) {
        automation::Click(d, TitlesOnly);
        automation::Click(d, MatchCase);
        automation::Type(d, NearWords, "123");
        automation::Click(d, Indicate);
        automation::Click(d, BrowseAll);
    });
    Step([](HWND d) { automation::Click(d, CloseButton); });
    Run();
    EXPECT_EQ(Option("TO"), "1");
    EXPECT_EQ(Option("CS"), "1");
    // Only the first two characters of "123" are stored. The box itself takes longer texts, as the
    // distance test shows, so the cut belongs to storing, and the next dialog opens with "12".
    EXPECT_EQ(Option("NR"), "12");
    EXPECT_EQ(Option("SP"), "0");
    EXPECT_EQ(Option("BA"), "0");

    Seen reopened;
    Step(reopened, [](HWND d) { automation::Close(d); }); // the system menu's Close
    Run();
    EXPECT_EQ(reopened[TitlesOnly].checked, 1);
    EXPECT_EQ(reopened[AllText].checked, 0);
    EXPECT_EQ(reopened[MatchCase].checked, 1);
    EXPECT_EQ(reopened[NearWords].text, "12");
    EXPECT_EQ(reopened[Indicate].checked, 0);
    EXPECT_EQ(reopened[BrowseAll].checked, 0);
    EXPECT_EQ(Option("TO"), "1");
}

TEST_F(FullTextDialog, ATitlesOnlyValueOtherThanOneSelectsAllText) {
    OpenSample();
    for (const char *value : {"7", "-1", "yes"}) {
        SCOPED_TRACE(value);
        // Written before Run because the dialog reads its options as it opens. Escape stores them
        // again on the way out, so the odd value is replaced by "0".
        WritePrivateProfileString("Options", "TO", value, "qvnav.ini");
        Seen seen;
        Step(seen, [](HWND d) { automation::PressEscape(d); });
        Run();
        EXPECT_EQ(seen[AllText].checked, 1);
        EXPECT_EQ(seen[TitlesOnly].checked, 0);
        EXPECT_EQ(Option("TO"), "0");
    }
}

TEST_F(FullTextDialog, DisplayJumpsAndAsksForTheGaugeWhenIndicatePositionIsOn) {
    OpenSample();
    Step([](HWND d) { automation::Type(d, Term1, "common"); });
    Step([](HWND d) { automation::Click(d, FindButton); });
    Step([](HWND d) {
        // The index counts from 0, so 2 is the third entry, common03, whose topic number is 4 + 2
        // = 6. Displaying it closes the dialog, and W95stat is logged again only after the jump.
        automation::Select(d, List, 2);
        automation::Click(d, DisplayButton);
    });
    Run();
    EXPECT_EQ(MacrosAndJumps(), (std::vector<std::string>{kW95stat, Jump("common03"), "jump common03 6",
                                                          kW95stat}));
    EXPECT_EQ(instance->topicNumber(), 6);
}

TEST_F(FullTextDialog, DisplayWithoutIndicatePositionOnlyJumps) {
    OpenSample();
    Step([](HWND d) {
        // Indicate is on by default, so one click turns it off, and the log then ends with the
        // jump, without the second W95stat.
        automation::Click(d, Indicate);
        automation::Type(d, Term1, "modem");
    });
    Step([](HWND d) { automation::Click(d, FindButton); });
    // The search finds Sending a Fax at index 0 and Modem Setup at index 1; double-clicking an
    // entry displays it and closes the dialog just as the button does.
    Step([](HWND d) { automation::DoubleClick(d, List, 1); });
    Run();
    EXPECT_EQ(MacrosAndJumps(), (std::vector<std::string>{kW95stat, Jump("modem"), "jump modem 3"}));
}

TEST_F(FullTextDialog, AMissingIndexFileIsReportedAndTheDialogStaysOpen) {
    OpenSample(false);
    std::vector<automation::MessageBoxInfo> boxes;
    Seen after;
    Step([](HWND d) { automation::Type(d, Term1, "fax"); });
    Step([](HWND d) { automation::Click(d, FindButton); });
    // Added directly to the input rather than through Step, because it is the message box that
    // waits for input here, not the dialog. The box has to be answered before the following step
    // can act on the dialog.
    input.Add([&boxes] {
        HWND box = automation::FindMessageBox();
        ASSERT_NE(box, HWND{}) << "no message box is open";
        boxes.push_back(automation::ReadMessageBox(box));
        automation::Answer(box, "OK");
    });
    Step(after, [](HWND d) { automation::Click(d, CloseButton); });
    Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error: Unable to open index file.");
    EXPECT_EQ(boxes[0].caption, "Windows Help");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    // A search that could not open the index leaves the dialog as one that found nothing does,
    // with no topic to display.
    EXPECT_EQ(after[Count].text, "No Topics Found");
    EXPECT_FALSE(after[DisplayButton].enabled);
}

} // namespace
