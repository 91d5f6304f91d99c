// The viewer with the test extension library: notifications, routine calls, HE_API macros,
// jumps, embedded windows, the window position record and the Windows version's macros.
#include "viewer_fixture.h"

#include <win16/automation.h>

#include <algorithm>
#include <cstdio>
#include <windows.h>

namespace viewertest {
namespace {

using viewer::Instance;

// One [CONFIG] macro that registers the routine TESTS with a single text argument. A project
// holding it loads the test library while it opens; a project written with no macros does not
// refer to the library until a topic with an embedded window is shown.
const char *const kRegister = "RegisterRoutine(\"viewertest.dll\", \"TESTS\", \"u=S\")";

// One row of the notification test: the answer given to WHATMSG and the exact records, in order,
// that one open, one jump and one close must then leave.
struct Sequence {
    const char *name;
    long answer;
    std::vector<std::string> notifications;
};

// googletest finds this overload through the argument's namespace, so it has to stay beside the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const Sequence &s, std::ostream *os) { *os << s.name; }

class Notifications : public ViewerTest, public ::testing::WithParamInterface<Sequence> {};

// Open (the library loads for RegisterRoutine, then the contents topic shows), jump once,
// close: each library hears only what its answer asked for.
TEST_P(Notifications, FollowTheAnswerToWhatMsg) {
    // The answer must be set before Open, because the library is loaded and asked WHATMSG while
    // the project's [CONFIG] macros run.
    SetAnswer(GetParam().answer);
    Instance *i = view->Open(WriteProject({kRegister}));
    ASSERT_NE(i, nullptr);
    // The topic "plain" has number 3, which is where "ENDJUMP p1=3" in the expected lists comes
    // from; "p1=0" belongs to the contents topic shown by Open.
    ASSERT_TRUE(i->Jump("", "", "plain"));
    // Closing comes before the records are read, since TERM is sent only then. The comparison is
    // of whole lists, so an extra, missing or misplaced notification fails as well.
    i->Close();
    EXPECT_EQ(Records("notify "), GetParam().notifications);
}

// WHATMSG heads each list, even with the answer 0, because it is the question that settles what
// else is sent. The lambda passes the name on unchanged as part of the test's name, so a new row
// needs a unique name of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Answers, Notifications,
    ::testing::Values(
        Sequence{"Nothing", 0, {"notify WHATMSG"}},
        Sequence{"Callbacks", DC_CALLBACKS, {"notify WHATMSG", "notify CALLBACKS api=set"}},
        Sequence{"InitTerm", DC_INITTERM, {"notify WHATMSG", "notify INIT", "notify TERM"}},
        Sequence{"Jump", DC_JUMP,
                 {"notify WHATMSG", "notify STARTJUMP", "notify ENDJUMP p1=0", "notify STARTJUMP",
                  "notify ENDJUMP p1=3"}},
        Sequence{"Navigation", 0x17,
                 {"notify WHATMSG", "notify CALLBACKS api=set", "notify INIT", "notify STARTJUMP",
                  "notify ENDJUMP p1=0", "notify STARTJUMP", "notify ENDJUMP p1=3", "notify TERM"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Runs the same window changes twice, once for a library that asked for DC_MINMAX and once for one
// that asked for three other groups. The second pass must see no MINMAX and no SIZE.
TEST_F(ViewerTest, SizeAndMaximizeReachOnlyLibrariesThatAsked) {
    for (long answer : {long(DC_MINMAX), long(DC_INITTERM | DC_JUMP | DC_CALLBACKS)}) {
        SetAnswer(answer);
        // Records outlive an instance, so without this the second pass would still count the
        // MINMAX lines of the first and its expected 0 would fail.
        ClearRecords();
        Instance *i = view->Open(WriteProject({kRegister}));
        ASSERT_NE(i, nullptr);
        {
            // The inner block ends the scope before Close, so just the three window calls run
            // under the instance's task.
            win16::TaskScope scope(i->task());
            ShowWindow(i->app(), SW_SHOWMAXIMIZED);
            ShowWindow(i->app(), SW_RESTORE);
            MoveWindow(i->app(), 30, 40, 500, 350, TRUE);
        }
        i->Close();
        std::vector<std::string> seen = Records("notify ");
        auto count = [&](const std::string &r) { return std::count(seen.begin(), seen.end(), r); };
        int expected = answer == DC_MINMAX ? 1 : 0;
        // The p1 values are those of SIZE_MAXIMIZED (2) and SIZE_RESTORED (0), one for each
        // ShowWindow call. The move and resize that follows must not add another p1=0, hence an
        // exact count.
        EXPECT_EQ(count("notify MINMAX p1=2"), expected) << ::testing::PrintToString(seen);
        EXPECT_EQ(count("notify MINMAX p1=0"), expected) << ::testing::PrintToString(seen);
        // For SIZE only the presence is compared, not the number, as several of the calls above
        // change the window's size.
        EXPECT_EQ(count("notify SIZE") > 0, answer == DC_MINMAX) << ::testing::PrintToString(seen);
    }
}

TEST_F(ViewerTest, ActivationReachesOnlyLibrariesThatAsked) {
    for (long answer : {long(DC_ACTIVATE), 0x17L}) {
        SetAnswer(answer);
        Instance *first = view->Open(WriteProject({kRegister}, "one"));
        Instance *second = view->Open(WriteProject({kRegister}, "two"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Opening the second instance already moves the activation, so the records are cleared
        // after both are open and hold nothing but the effect of SetActiveWindow below.
        ClearRecords();
        {
            win16::TaskScope scope(first->task());
            SetActiveWindow(first->app());
        }
        std::vector<std::string> seen = Records("notify ");
        if (answer == DC_ACTIVATE) {
            // The window that was active hears p1=0 before the newly active one hears p1=1. The
            // two instances write to the same records and a line does not name its instance, so
            // the order is what tells the two apart.
            EXPECT_EQ(seen, (std::vector<std::string>{"notify ACTIVATE p1=0", "notify ACTIVATE p1=1"}));
        } else {
            EXPECT_TRUE(seen.empty()) << ::testing::PrintToString(seen);
        }
        first->Close();
        second->Close();
        // Drops the closed instances before the next pass writes the same two projects again. The
        // pointers first and second are not used after this call.
        view->Collect();
    }
}

// Registers routines whose signatures differ in argument width, then calls them with values at or
// past the edges of those widths. The registrations also mix RR with RegisterRoutine and spell the
// library's name in three ways, which must all lead to one loaded library.
TEST_F(ViewerTest, RoutinesGetTheirArgumentsWithTheDeclaredWidths) {
    SetAnswer(0x17);
    Instance *i = view->Open(WriteProject({
        "RegisterRoutine(\"viewertest.dll\", \"TESTU\", \"u=u\")",
        "RegisterRoutine(\"viewertest.dll\", \"TESTI\", \"u=i\")",
        "RR(\"viewertest.dll\", \"TESTBIGU\", \"u=U\")",
        "RR(\"VIEWERTEST.DLL\", \"TESTBIGI\", \"u=I\")",
        kRegister,
        "RegisterRoutine(\"viewertest\", \"TESTV\", \"\")",
        "RegisterRoutine(\"viewertest.dll\", \"TESTMIX\", \"u=uISiU\")",
    }));
    ASSERT_NE(i, nullptr);
    // 4000000000 fits 32 bits only without a sign and -70000 does not fit 16 bits, so a wrong
    // width would show in the record. TESTU(65537) keeps the low 16 bits: 65537 - 65536 = 1. The
    // string also checks that "testi" finds TESTI, that ':' separates macros like ';', and that
    // double quotes survive inside the ` and ' quotes.
    ASSERT_TRUE(i->RunMacro("TESTU(65535); testi(-2): TESTBIGU(4000000000); TESTBIGI(-70000);"
                            "TESTS(`a \"quoted\" text'); TESTV(); TESTU(65537)"));
    EXPECT_EQ(Records("call "), (std::vector<std::string>{"call TESTU 65535", "call TESTI -2",
                                                          "call TESTBIGU 4000000000", "call TESTBIGI -70000",
                                                          "call TESTS a \"quoted\" text", "call TESTV",
                                                          "call TESTU 1"}));
    // The library was loaded once for all its routines.
    EXPECT_EQ(i->libraries().size(), 1u);
    // WHATMSG is asked once per load, so a second load under another spelling of the name would
    // show up here as a second record.
    EXPECT_EQ(Records("notify WHATMSG").size(), 1u);
    ClearRecords();
    // The viewer's own variables are passed by name. By the signature uISiU they arrive as the
    // topic window in 16 bits, -5, the help file's path, the topic number (0, as no jump was made
    // since opening) and the application window.
    ASSERT_TRUE(i->RunMacro("TESTMIX(hwndContext, -5, qchPath, lTopicNo, hwndApp)"));
    EXPECT_EQ(Records("call "),
              std::vector<std::string>{"call TESTMIX " + std::to_string(static_cast<WORD>(i->topicWindow())) +
                                       " -5 " + i->helpFile() + " 0 " +
                                       std::to_string(static_cast<WORD>(i->app()))});
}

// Checks both ways a call can disagree with the signature "u=S": a number where a text belongs,
// and two arguments instead of one. Either one makes RunMacro answer false before the routine is
// entered.
TEST_F(ViewerTest, WrongArgumentsAreReportedAndTheRoutineIsNotCalled) {
    SetAnswer(0);
    Instance *i = view->Open(WriteProject({kRegister}));
    ASSERT_NE(i, nullptr);
    // The message box runs a modal loop inside RunMacro, so its answer has to be queued before the
    // macro runs. One queued answer serves one box, hence the second call further down.
    AnswerNextBox();
    EXPECT_FALSE(i->RunMacro("TESTS(5)"));
    AnswerNextBox();
    EXPECT_FALSE(i->RunMacro("TESTS(\"a\", \"b\")"));
    EXPECT_TRUE(Records("call ").empty());
    // The list of boxes grows over the whole test, so index 0 belongs to the first macro and index
    // 1 to the second. Only the telling part of each text is compared.
    ASSERT_EQ(win16::MessageBoxes().size(), 2u);
    EXPECT_NE(win16::MessageBoxes()[0].text.find("must be a text"), std::string::npos);
    EXPECT_NE(win16::MessageBoxes()[1].text.find("takes 1 argument, given 2"), std::string::npos);
}

// TESTSEND records "send begin" and "send end" around its call into the viewer, so the place of
// "call TESTS" among the records tells whether the macro ran inside that call or after it.
TEST_F(ViewerTest, HelpApiRunsMacrosAtOnceOrDeferred) {
    SetAnswer(0x17);
    Instance *i = view->Open(WriteProject(
        {kRegister, "RegisterRoutine(\"viewertest.dll\", \"TESTSEND\", \"u=SS\")"}));
    ASSERT_NE(i, nullptr);
    // Records() without a prefix returns everything, so the notifications sent while opening have
    // to go first.
    ClearRecords();
    ASSERT_TRUE(i->RunMacro("TESTSEND(\"X.HLP\", \"TESTS(`at once')\")"));
    EXPECT_EQ(Records(), (std::vector<std::string>{"send begin", "call TESTS at once", "send end"}));

    ClearRecords();
    view->SetDeferredMacros(true);
    // In deferred mode the call returns with the macro still waiting, which leaves only the begin
    // and end records. It runs when the instance's task handles its messages, as the pump below
    // shows.
    ASSERT_TRUE(i->RunMacro("TESTSEND(\"\", \"TESTS(`later')\")"));
    EXPECT_EQ(Records(), (std::vector<std::string>{"send begin", "send end"}));
    win16::PumpMessages(i->task());
    EXPECT_EQ(Records(), (std::vector<std::string>{"send begin", "send end", "call TESTS later"}));

    // The log holds both macros the library sent, with the file name as it was given, even an
    // empty one. The count of 2 also shows that macros started with RunMacro or from [CONFIG] are
    // not logged under this kind.
    auto macros = view->log().OfKind("macro");
    ASSERT_EQ(macros.size(), 2u);
    EXPECT_EQ(macros[0].Text(), "macro file=\"X.HLP\" text=\"TESTS(`at once')\"");
    EXPECT_EQ(macros[1].Get("file"), "");
    EXPECT_EQ(macros[1].Get("text"), "TESTS(`later')");
}

// Two instances use the same library at the same time, and a macro sent from a routine must act on
// the instance whose macro called the routine. The first instance staying on topic 0 is the half
// that would break if the viewer picked any open instance.
TEST_F(ViewerTest, HelpApiRunsTheMacroInTheCallersInstance) {
    SetAnswer(0x17);
    std::vector<std::string> config = {"RegisterRoutine(\"viewertest.dll\", \"TESTSEND\", \"u=SS\")"};
    Instance *first = view->Open(WriteProject(config, "one"));
    Instance *second = view->Open(WriteProject(config, "two"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->task(), second->task());
    // The inner macro uses ` and ' quotes so that it can stand inside the double-quoted argument.
    // Its empty first argument means the current help file.
    ASSERT_TRUE(second->RunMacro("TESTSEND(\"\", \"JI(`', `plain')\")"));
    EXPECT_EQ(second->topicNumber(), 3);
    EXPECT_EQ(first->topicNumber(), 0);
    // Each instance loaded the library and announced itself with its own task.
    EXPECT_EQ(Records("notify CALLBACKS").size(), 2u);
}

TEST_F(ViewerTest, JumpsShowTheTopicRunItsEntryMacrosAndAreLogged) {
    SetAnswer(DC_JUMP);
    Instance *i = view->Open(WriteProject({kRegister}));
    ASSERT_NE(i, nullptr);
    ClearRecords();
    ASSERT_TRUE(i->RunMacro("JumpID(\"\", \"THIRD\")"));
    EXPECT_EQ(i->topicNumber(), 2);
    // The order is the point: the entry macros of a topic run after ENDJUMP, so a library that
    // hears of the jump first can rely on the topic being shown when they call it.
    EXPECT_EQ(Records(), (std::vector<std::string>{"notify STARTJUMP", "notify ENDJUMP p1=2",
                                                   "call TESTS entered third"}));
    auto jumps = view->log().OfKind("jump");
    ASSERT_EQ(jumps.size(), 2u); // the contents topic at open, then this one
    // The log keeps the context as the macro wrote it and adds the number of the topic it led to.
    EXPECT_EQ(jumps[1].Text(), "jump file=\"" + i->helpFile() + "\" window=\"\" context=\"THIRD\" topic=2");
    char title[64] = "";
    GetWindowText(i->topicWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Third");

    // The first argument carries a window name after '>' with no file before it, so the jump stays
    // in this file and is logged with window "note". Print then runs from the same macro string
    // and has to print the topic just reached, number 0.
    ASSERT_TRUE(i->RunMacro("JI(`>note', `start'); Print()"));
    jumps = view->log().OfKind("jump");
    EXPECT_EQ(jumps.back().Get("window"), "note");
    EXPECT_EQ(jumps.back().Get("topic"), "0");
    auto prints = view->log().OfKind("print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].Get("topic"), "0");
}

// The context is looked up before anything is sent or changed: although the library asked for jump
// notifications, it hears neither STARTJUMP nor ENDJUMP, and the topic shown stays 0.
TEST_F(ViewerTest, AJumpToAnUnknownContextIsReportedAndChangesNothing) {
    SetAnswer(DC_JUMP);
    Instance *i = view->Open(WriteProject({kRegister}));
    ASSERT_NE(i, nullptr);
    ClearRecords();
    AnswerNextBox();
    EXPECT_FALSE(i->Jump("", "", "nowhere"));
    EXPECT_EQ(i->topicNumber(), 0);
    EXPECT_TRUE(Records().empty());
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16::MessageBoxes()[0].text, "The topic \"nowhere\" does not exist in TEST.HLP.");
    // The box belongs to the application window, not to the topic window inside it.
    EXPECT_EQ(win16::MessageBoxes()[0].owner, i->app());
}

// JumpID's context is a context string as it stands: a file, window or macro written into
// it is part of the name looked for, as the help viewer reads it.
TEST_F(ViewerTest, AJumpsContextIsAContextStringAndNothingElse) {
    SetAnswer(DC_JUMP);
    Instance *i = view->Open(WriteProject({kRegister}));
    ASSERT_NE(i, nullptr);
    std::string other = WriteProject({}, "other");
    // Each string contains the context "second", which exists, so reading any of them as file,
    // window, macro or padded name would end in a successful jump. The third also holds quotes
    // within quotes; the whole of it must reach the message unbroken.
    const std::string contexts[] = {"second@" + other, "second>note", "!JI(`', `second')", " second"};
    for (const std::string &context : contexts) {
        SCOPED_TRACE(context);
        // Boxes and log are emptied on each pass so that the counts below speak of one context
        // only.
        win16::MessageBoxes().clear();
        view->log().Clear();
        AnswerNextBox();
        EXPECT_FALSE(i->RunMacro("JI(`', `" + context + "')"));
        EXPECT_TRUE(view->log().OfKind("jump").empty());
        EXPECT_EQ(i->topicNumber(), 0);
        ASSERT_EQ(win16::MessageBoxes().size(), 1u);
        EXPECT_EQ(win16::MessageBoxes()[0].text, "The topic \"" + context + "\" does not exist in TEST.HLP.");
    }
}

TEST_F(ViewerTest, AJumpToAnotherHelpFileChangesTheFile) {
    SetAnswer(DC_JUMP);
    Instance *i = view->Open(WriteProject({kRegister}));
    ASSERT_NE(i, nullptr);
    // The other project gets no [CONFIG] macros and is written before the records are cleared, so
    // what follows comes from the jump alone.
    std::string other = WriteProject({}, "other");
    ClearRecords();
    ASSERT_TRUE(i->RunMacro("JI(`" + other + "', `second')"));
    EXPECT_EQ(i->helpFile(), other);
    EXPECT_EQ(i->topicNumber(), 1);
    auto seen = Records("notify ");
    // Only the ends are fixed: the jump starts, the change of file is announced before the new
    // topic, and ENDJUMP comes last. Using "at least 3" leaves room for other notifications
    // between them. CHGFILE arrives although the library asked only for DC_JUMP.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "notify STARTJUMP");
    EXPECT_EQ(seen[1], "notify CHGFILE file=" + other);
    EXPECT_EQ(seen.back(), "notify ENDJUMP p1=1");
}

// Follows one embedded window through its life: the jump to its topic loads the library, creates
// the window and asks its size once, and the jump away destroys it.
TEST_F(ViewerTest, EmbeddedWindowsAreCreatedWithTheRecordSizedAndDestroyed) {
    SetAnswer(0x17);
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->libraries().empty()); // nothing refers to the library yet
    ASSERT_TRUE(i->Jump("", "", "second"));
    ASSERT_EQ(i->embeddedWindows().size(), 1u);
    // The handle is copied because the list is empty after the next jump, and IsWindow needs it to
    // show that the window itself is gone and not merely forgotten.
    HWND ew = i->embeddedWindows()[0].hwnd;
    EXPECT_EQ(Records("create"), std::vector<std::string>{"create class=VTWIN major=3 minor=10 file=" +
                                                          i->helpFile() + " data=hello|world parent=MS_WINTOPIC"});
    EXPECT_EQ(Records("querysize").size(), 1u);
    EXPECT_EQ(GetParent(ew), i->topicWindow());
    RECT r;
    GetClientRect(ew, &r);
    // The client area is measured, not the whole window, so a border would not count toward the
    // 120 x 30.
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 30);
    EXPECT_EQ(Records("notify WHATMSG").size(), 1u); // loaded for the window

    ASSERT_TRUE(i->Jump("", "", "start"));
    EXPECT_FALSE(IsWindow(ew));
    EXPECT_TRUE(i->embeddedWindows().empty());
    EXPECT_EQ(Records("destroy").size(), 1u);
}

TEST_F(ViewerTest, TheCreationRecordCarriesTheWindowsVersion) {
    // The version is set before the window is created and then split at the dot: "3.95" reaches
    // the library as major 3 and minor 95, where the test above sees 3 and 10.
    win16::SetWindowsVersion("3.95");
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->Jump("", "", "second"));
    auto created = Records("create");
    ASSERT_EQ(created.size(), 1u);
    // The blanks around the searched text make sure the numbers match whole, so minor=950 would
    // not pass.
    EXPECT_NE(created[0].find(" major=3 minor=95 "), std::string::npos) << created[0];
}

// The record reads [x,y,width,height,maximized]. Opening applies it without altering it, each move
// or resize rewrites it at once, and closing writes it a final time.
TEST_F(ViewerTest, KeepsItsWindowPositionInWinIni) {
    WriteProfileString("Windows Help", "M_WindowPosition", "[10,20,300,200,0]");
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    RECT r;
    GetWindowRect(i->app(), &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_EQ(Profile("Windows Help", "M_WindowPosition"), "[10,20,300,200,0]");

    win16::automation::Move(i->app(), 50, 60);
    EXPECT_EQ(Profile("Windows Help", "M_WindowPosition"), "[50,60,300,200,0]");
    // A resize must keep the position from the move before it, so 50,60 stays and only the last
    // two numbers change, to 320,240.
    win16::automation::Resize(i->app(), 320, 240);
    EXPECT_EQ(Profile("Windows Help", "M_WindowPosition"), "[50,60,320,240,0]");

    // Someone else writes the record; closing writes the viewer's own again.
    WriteProfileString("Windows Help", "M_WindowPosition", "[1,1,1,1,0]");
    win16::automation::Close(i->app());
    // A closed instance can still be asked for its state until Collect removes it, so this check
    // has to stand before that call.
    EXPECT_TRUE(i->closed());
    EXPECT_EQ(Profile("Windows Help", "M_WindowPosition"), "[50,60,320,240,0]");
    view->Collect();
    EXPECT_TRUE(view->Instances().empty());
}

// An embedded window written after the topic's last text, with blank paragraphs or spaces
// around it, stands below that text like any other (the blanks at a topic's end are dropped).
TEST_F(ViewerTest, AWindowAfterTheLastTextIsPlacedBelowIt) {
    // The rows place the window with blank paragraphs before it, with spaces around it, and in its
    // centered form. In the RTF the braces of the embedded window command are escaped, so they
    // reach the viewer as text and not as an RTF group.
    struct Case {
        const char *what;
        const char *topic; // the RTF of the topic
    } cases[] = {
        {"after blank paragraphs", "Last text.\\par\\par\\par \\{ewl viewertest.dll, VTWIN, a|b\\}\\par\\par\n"},
        {"after spaces", "Last text.\\par   \\{ewl viewertest.dll, VTWIN, a|b\\}   \n"},
        {"between blank paragraphs", "Last text.\\par\\par \\{ewc viewertest.dll, VTWIN, a|b\\}\\par\\par\\par\n"},
    };
    for (const Case &c : cases) {
        // Each pass overwrites the same project, which is why the instance is closed and collected
        // at the end of the loop.
        files.Write("end/END.HPJ", "[FILES]\ntopics.rtf\n");
        files.Write("end/topics.rtf", std::string("{\\rtf1\n#{\\footnote start}${\\footnote Start}\n") +
                                          c.topic + "}\n");
        std::string error;
        Instance *i = view->Open((files / "end/END.HLP").string(), &error);
        ASSERT_NE(i, nullptr) << error;
        ASSERT_EQ(i->embeddedWindows().size(), 1u) << c.what;
        // embeddedWindows lists the windows created and layout().windows the places given to them.
        // A window can be in the first and lack a place in the second, so both are counted.
        ASSERT_EQ(i->layout().windows.size(), 1u) << c.what << ": the window was never placed";
        ASSERT_FALSE(i->layout().runs.empty());
        // The last run is the lowest text, so its top plus its height is the line the window may
        // not rise above.
        const int textBottom = i->layout().runs.back().y + i->layout().runs.back().height;
        RECT r;
        GetWindowRect(i->embeddedWindows()[0].hwnd, &r);
        // GetWindowRect answers in screen coordinates while the layout counts from the topic
        // window's client area, so the corner is converted before the two are compared.
        POINT corner{r.left, r.top};
        ScreenToClient(i->topicWindow(), &corner);
        EXPECT_GE(corner.y, textBottom) << c.what << ": the window stands over the text";
        EXPECT_EQ(corner.y, i->layout().windows[0].y) << c.what;
        win16::automation::Close(i->app());
        view->Collect();
    }
}

// A record found in WIN.INI, the window rectangle it must lead to, and the record left after
// closing. The two results differ only for a maximized window, whose rectangle covers the screen
// while the record keeps its restored place.
struct PlaceCase {
    const char *record; // WIN.INI's M_WindowPosition before the viewer opens
    int x, y, width, height;
    const char *saved; // written back when the viewer closes
};

void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.record; }

class WindowPlaceTest : public ViewerTest, public ::testing::WithParamInterface<PlaceCase> {};

// The screen is 640 x 480. The default place is (40, 30), 440 x 400.
const PlaceCase kPlaceCases[] = {
    {"[10,20,300,200,0]", 10, 20, 300, 200, "[10,20,300,200,0]"},
    {" [ 10 , 20 , 300 , 200 , 0 ] ", 10, 20, 300, 200, "[10,20,300,200,0]"},
    // Trailing junk, an extra number or a missing bracket after the fifth number.
    {"[10,20,300,200,0]junk", 10, 20, 300, 200, "[10,20,300,200,0]"},
    {"[10,20,300,200,0,99]", 10, 20, 300, 200, "[10,20,300,200,0]"},
    {"[10,20,300,200,0", 10, 20, 300, 200, "[10,20,300,200,0]"},
    // Values beyond 16 bits count as the nearer end, never wrapped (65546 is 10 in 16 bits).
    {"[2147483647,0,100,100,0]", 540, 0, 100, 100, "[540,0,100,100,0]"},
    {"[65546,20,300,200,0]", 340, 20, 300, 200, "[340,20,300,200,0]"},
    {"[-2147483648,-70000,300,200,0]", 0, 0, 300, 200, "[0,0,300,200,0]"},
    {"[10,20,65836,200,0]", 0, 20, 640, 200, "[0,20,640,200,0]"},
    {"[99999999999999999999,0,100,100,0]", 540, 0, 100, 100, "[540,0,100,100,0]"},
    // Off the screen, or partly: moved onto it.
    {"[600,450,300,200,0]", 340, 280, 300, 200, "[340,280,300,200,0]"},
    {"[-100,-50,300,200,0]", 0, 0, 300, 200, "[0,0,300,200,0]"},
    {"[0,0,2000,2000,0]", 0, 0, 640, 480, "[0,0,640,480,0]"},
    // Unusable records give the default place.
    {"[10,20,0,200,0]", 40, 30, 440, 400, "[40,30,440,400,0]"},
    {"[10,20,300,-200,0]", 40, 30, 440, 400, "[40,30,440,400,0]"},
    {"[10,20,300]", 40, 30, 440, 400, "[40,30,440,400,0]"},
    {"[10,,20,300,200,0]", 40, 30, 440, 400, "[40,30,440,400,0]"},
    {"10,20,300,200,0", 40, 30, 440, 400, "[40,30,440,400,0]"},
    {"", 40, 30, 440, 400, "[40,30,440,400,0]"},
    // Maximized: the window fills the screen, its sizing frame just outside it; its restored
    // place is kept, clamped, with 1.
    {"[-100,20,300,200,7]", -4, -4, 648, 488, "[0,20,300,200,1]"},
};

// Numbers are first held to 16 bits, then the size to the screen, then the position to the room
// left. For x=65546 and width 300 that is 32767, then 640 - 300 = 340; wrapping would have given
// 10. For width 65836 it is 32767, then 640, which leaves only x = 0.
TEST_P(WindowPlaceTest, OpensOnTheScreenAndSavesThePlaceItHad) {
    const PlaceCase &c = GetParam();
    WriteProfileString("Windows Help", "M_WindowPosition", c.record);
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    RECT r;
    // For a maximized window this includes the frame of 4 pixels on each side that lies outside
    // the screen: -4,-4 and 640 + 8 by 480 + 8.
    GetWindowRect(i->app(), &r);
    EXPECT_EQ(r.left, c.x);
    EXPECT_EQ(r.top, c.y);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
    win16::automation::Close(i->app());
    EXPECT_TRUE(i->closed());
    // The window is not moved in this test, so the saved record is the corrected form of the one
    // read. A maximized flag of 7 comes back as 1.
    EXPECT_EQ(Profile("Windows Help", "M_WindowPosition"), c.saved);
}

// No name function is given, so the cases are numbered, and PrintTo supplies the record that
// identifies a failing one.
INSTANTIATE_TEST_SUITE_P(Records, WindowPlaceTest, ::testing::ValuesIn(kPlaceCases));

// One macro with what it must log and show. The same row also serves the 3.10 half of the test,
// where each macro has to be unknown.
struct VersionMacro {
    const char *macro;
    const char *logged; // on a Windows 95 viewer
    // What the Windows 95 viewer then shows, closed as a person would: a message box with
    // this text, or a window with this caption (Esc), or nothing ("").
    enum { Nothing, Box, Window } shows;
    // The text or caption read while the box or window was open; empty when shows is Nothing.
    const char *seen;
    bool ranToTheEnd = true; // false when it went wrong (a jump to no topic), as JumpID does
};

void PrintTo(const VersionMacro &m, std::ostream *os) { *os << m.macro; }

class Windows95Macros : public ViewerTest, public ::testing::WithParamInterface<VersionMacro> {};

TEST_P(Windows95Macros, AreTheViewersOwnOn395AndUnknownOn310) {
    const VersionMacro &m = GetParam();
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    // The version changes while the instance stays open, so the macro's name has to be judged
    // against the version at the time it runs and not at the time the file was opened.
    win16::SetWindowsVersion("3.10");
    AnswerNextBox();
    EXPECT_FALSE(i->RunMacro(m.macro));
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16::MessageBoxes()[0].caption, "Windows Help");
    EXPECT_NE(win16::MessageBoxes()[0].text.find("Unknown help macro"), std::string::npos);

    win16::SetWindowsVersion("3.95");
    // The box of the 3.10 half and what it logged are removed, so that the checks below see only
    // the second run.
    win16::MessageBoxes().clear();
    view->log().Clear();
    // The queued input writes here by reference, so the variable is declared outside the block
    // that queues it and lives until the macro has finished.
    std::string seen;
    // The macro blocks in a modal loop while its box or window is open, so the step that reads and
    // closes it is queued beforehand. Rows that show nothing queue nothing.
    if (m.shows != VersionMacro::Nothing)
        input.Add([&seen, shows = m.shows] {
            if (shows == VersionMacro::Box) {
                HWND box = win16::automation::FindMessageBox();
                // Inside the lambda a failed ASSERT leaves only the lambda, not the test.
                ASSERT_NE(box, HWND{}) << "no message box is open";
                // The text is read before the answer is given, because answering closes the box.
                seen = win16::automation::ReadMessageBox(box).text;
                win16::automation::Answer(box, "OK");
            } else {
                seen = win16::automation::Describe(win16::automation::Active()).caption;
                win16::automation::PressEscape(win16::automation::Active());
            }
        });
    EXPECT_EQ(i->RunMacro(m.macro), m.ranToTheEnd);
    // A step still waiting means the expected box or window never opened.
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(seen, m.seen);
    std::vector<std::string> logged;
    // The whole log is searched because a box the macro shows is logged too, so the macro's own
    // entry need not be the only one.
    for (const auto &entry : view->log().Entries())
        logged.push_back(entry.Text());
    EXPECT_NE(std::find(logged.begin(), logged.end(), m.logged), logged.end()) << ::testing::PrintToString(logged);
}

// The KL row names a topic that does not exist, so it logs its call, shows the box and ends false.
// KLink with one argument shows the defaults: type 0 and no topic or window. ShortCut's 65537 must
// be logged in full, not cut to 16 bits. The tests are named by index because the macros contain
// characters a test name cannot have.
INSTANTIATE_TEST_SUITE_P(
    Macros, Windows95Macros,
    ::testing::Values(
        VersionMacro{"KL(\"a;b\",1,\"T\",\"W\")", "klink keywords=\"a;b\" type=1 topic=\"T\" window=\"W\"",
                     VersionMacro::Box, "The topic \"T\" does not exist in TEST.HLP.", false},
        VersionMacro{"KLink(`print')", "klink keywords=\"print\" type=0 topic=\"\" window=\"\"", VersionMacro::Box,
                     "There is no topic with the keyword \"print\"."},
        VersionMacro{"EF(\"notepad.exe\",\"a.txt\",1,\"t\")",
                     "execfile program=\"notepad.exe\" arguments=\"a.txt\" show=1 topic=\"t\"", VersionMacro::Nothing,
                     ""},
        VersionMacro{"ShortCut(\"Cls\",\"prog.exe\",65537,-2,\"x\")",
                     "shortcut class=\"Cls\" program=\"prog.exe\" wparam=65537 lparam=-2 topic=\"x\"",
                     VersionMacro::Nothing, ""},
        VersionMacro{"Find()", "find", VersionMacro::Window, "Help Topics: Test Help"}),
    [](const auto &info) { return "Macro" + std::to_string(info.index); });

TEST_F(ViewerTest, AMissingLibraryIsReportedOnceAndTheHelpFileGoesOn) {
    // Only one answer is queued for two registrations from the missing library. The names differ
    // in case alone, so they count as the same library, and the message uses the spelling met
    // first.
    AnswerNextBox();
    Instance *i = view->Open(WriteProject({
        "RegisterRoutine(\"nosuch.dll\", \"ONE\", \"u=u\")",
        "RegisterRoutine(\"NOSUCH.DLL\", \"TWO\", \"u=u\")",
        "CreateButton(\"btn_plain\", \"&Plain\", \"JI(`', `plain')\")",
    }));
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16::MessageBoxes()[0].text, "Cannot find the library nosuch.dll.");
    // The help file's button is there, the first of the author's ids, and runs its macro
    // when clicked.
    const viewer::BarButton *plain = i->bar().Find("btn_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->controlId, viewer::kFirstAuthorButtonId);
    // Clicking by control id takes the route a person's click takes: the button's macro runs and
    // jumps to "plain", topic 3.
    win16::automation::Click(i->app(), plain->controlId);
    EXPECT_EQ(i->topicNumber(), 3);
    auto button = win16::automation::Control(i->app(), viewer::kFirstAuthorButtonId);
    EXPECT_EQ(button.text, "&Plain");
}

// A first topic without a context string is still the one the help file opens with, and
// JumpContents comes back to it.
TEST_F(ViewerTest, AContentsTopicWithoutAContextStringIsShown) {
    // In the first topic only the title footnote ($) is written; the context footnote (#) appears
    // in the second topic alone. The first topic can therefore be reached by its position but not
    // by a name.
    files.Write("nc/TEST.HPJ", "[FILES]\nt.rtf\n");
    files.Write("nc/t.rtf", "{\\rtf1\n${\\footnote Welcome}\nHello\\par\n\\page\n"
                            "#{\\footnote other}${\\footnote Other}\nThere\\par\n}");
    // Only the project TEST.HPJ was written, yet TEST.HLP is opened: the viewer reads the project
    // beside the named help file.
    Instance *i = view->Open((files / "nc" / "TEST.HLP").string());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->topicNumber(), 0);
    char title[64] = "";
    GetWindowText(i->topicWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Welcome");
    ASSERT_TRUE(i->RunMacro("JI(`', `other')"));
    EXPECT_EQ(i->topicNumber(), 1);
    ASSERT_TRUE(i->RunMacro("JumpContents()"));
    EXPECT_EQ(i->topicNumber(), 0);
    auto jumps = view->log().OfKind("jump");
    // The three entries are the opening, the jump to "other" and JumpContents. The last is logged
    // with an empty context, as its topic has none, and is identified by its number.
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_EQ(jumps[2].Get("context"), "");
    EXPECT_EQ(jumps[2].Get("topic"), "0");
}

TEST_F(ViewerTest, AProjectThatCannotBeReadOpensNothing) {
    files.Write("bad/TEST.HPJ", "[FILES]\nmissing.rtf\n");
    std::string error;
    EXPECT_EQ(view->Open((files / "bad" / "TEST.HLP").string(), &error), nullptr);
    EXPECT_EQ(error, "TEST.HPJ(2): topic file 'missing.rtf' not found");
    // A failed open must leave nothing behind, neither an entry in the instance list nor a window
    // already made.
    EXPECT_TRUE(view->Instances().empty());
    EXPECT_TRUE(win16::automation::Windows().empty());
}

} // namespace
} // namespace viewertest

namespace viewertest {
namespace {

TEST_F(ViewerTest, HotspotsJumpShowPopupsOrRunTheirMacro) {
    SetAnswer(0);
    files.Write("hot/HOT.HPJ", "[FILES]\nhot.rtf\n[CONFIG]\n" + std::string(kRegister) + "\n");
    // The hotspots are numbered in the order of the text: Go is 0, a jump; Note is 1, a popup; Run
    // is 2, a macro marked by '!'; Lost is 3, a jump to a context that does not exist.
    files.Write("hot/hot.rtf", "{\\rtf1 #{\\footnote home}${\\footnote Home}\n"
                               "{\\uldb Go}{\\v target} {\\ul Note}{\\v target} {\\strike Run}{\\v !TESTS(`run')}"
                               " {\\uldb Lost}{\\v nowhere}\\page\n#{\\footnote target}${\\footnote Target} T}");
    Instance *i = view->Open((files / "hot" / "HOT.HLP").string());
    ASSERT_NE(i, nullptr);
    ASSERT_EQ(i->topic()->hotspots.size(), 4u);

    // The jump, hotspot 0, is left for last because the numbers belong to the topic shown, and
    // after the jump they would refer to the target topic. A popup is logged but leaves the topic
    // number alone.
    ASSERT_TRUE(i->FollowHotspot(1)); // the popup
    EXPECT_EQ(i->topicNumber(), 0);
    EXPECT_EQ(view->log().Entries().back().Text(),
              "popup file=\"" + i->helpFile() + "\" context=\"target\" topic=1");
    ASSERT_TRUE(i->FollowHotspot(2)); // the macro
    EXPECT_EQ(Records("call "), std::vector<std::string>{"call TESTS run"});
    AnswerNextBox();
    EXPECT_FALSE(i->FollowHotspot(3)); // a context that is not there
    EXPECT_EQ(win16::MessageBoxes().size(), 1u);
    EXPECT_FALSE(i->FollowHotspot(4)); // no such hotspot
    ASSERT_TRUE(i->FollowHotspot(0)); // the jump
    EXPECT_EQ(i->topicNumber(), 1);
}

} // namespace
} // namespace viewertest

namespace viewertest {
namespace {

TEST_F(ViewerTest, AClickOnAHotspotInTheTopicWindowFollowsIt) {
    files.Write("click/CLICK.HPJ", "[FILES]\nclick.rtf\n");
    files.Write("click/click.rtf", "{\\rtf1 #{\\footnote home}${\\footnote Home}\n"
                                   "Read {\\uldb the next topic}{\\v next} now.\\page\n"
                                   "#{\\footnote next}${\\footnote Next} Next.}");
    Instance *i = view->Open((files / "click" / "CLICK.HLP").string());
    ASSERT_NE(i, nullptr);
    const viewer::TextRun *hot = nullptr, *plain = nullptr;
    // The conditional picks which of the two pointers receives the address, so each ends at the
    // last run of its sort. The plain one is therefore a word after the hotspot, not one before
    // it.
    for (const auto &r : i->layout().runs)
        (r.hotspot == 0 ? hot : plain) = &r;
    ASSERT_NE(hot, nullptr);
    ASSERT_NE(plain, nullptr);
    // One pixel in from the corner lies inside the run, so this click lands on the word itself and
    // not on a gap beside it.
    win16::automation::ClickAt(i->topicWindow(), plain->x + 1, plain->y + 1);
    EXPECT_EQ(i->topicNumber(), 0);
    win16::automation::ClickAt(i->topicWindow(), hot->x + hot->width / 2, hot->y + hot->height / 2);
    EXPECT_EQ(i->topicNumber(), 1);
    EXPECT_EQ(view->log().OfKind("jump").back().Get("context"), "next");
}

} // namespace
} // namespace viewertest

#include <win16/gdi_host.h>

namespace viewertest {
namespace {

// Each hotspot is drawn where its text stands, and only there: the words of a hotspot are
// underlined in green (a jump's solid, a popup's dotted: every other pixel), every other word
// is not, and a click follows a hotspot only on its
// own words.
struct HotspotPaintCase {
    // One topic body with the words its layout must give. Each word is a run of its own, so the
    // hotspot "a jump" appears as "a* jump*" and counts as 2, and the full stop after it is a
    // separate plain run.
    const char *what;
    const char *body;  // the topic's RTF after its footnote
    const char *words; // each word laid out, "word" plain or "word*" of a hotspot
    int hotspotRuns;
};

void PrintTo(const HotspotPaintCase &c, std::ostream *os) { *os << c.what; }

class HotspotPaint : public ViewerTest, public ::testing::WithParamInterface<HotspotPaintCase> {};

TEST_P(HotspotPaint, TheTopicWindowShowsHotspotsUnderlinedInGreen) {
    const HotspotPaintCase &c = GetParam();
    files.Write("paint/PAINT.HPJ", "[FILES]\npaint.rtf\n");
    files.Write("paint/paint.rtf", std::string("{\\rtf1 #{\\footnote home} ") + c.body +
                                       "\\page #{\\footnote next} Next.}");
    Instance *i = view->Open((files / "paint" / "PAINT.HLP").string());
    ASSERT_NE(i, nullptr);
    // The screen is drawn before its pixels are read; what the window shows is judged from the
    // raster and not from the layout.
    win16::RedrawScreen();
    const win16::Raster &screen = win16::ScreenRaster();
    // The color is converted to the raster's own pixel form, so that it can be compared with what
    // At returns.
    const DWORD green = win16::ToPixel(RGB(0, 128, 0));
    int hotspotRuns = 0;
    std::string words;
    for (const auto &r : i->layout().runs) {
        words += (words.empty() ? "" : " ") + r.text + (r.hotspot >= 0 ? "*" : "");
        // The underline runs one pixel below the baseline. Only this row is counted, from the
        // run's left edge over its width, which ties the green to the word's place and length.
        POINT p{static_cast<int16_t>(r.x), static_cast<int16_t>(r.baseline + 1)}; // where the underline runs
        ClientToScreen(i->topicWindow(), &p);
        int greenPixels = 0;
        for (int x = p.x; x < p.x + r.width; ++x)
            if (screen.Contains(x, p.y) && screen.At(x, p.y) == green)
                ++greenPixels;
        if (r.hotspot >= 0) {
            ++hotspotRuns;
            // A dotted line starts with a pixel and skips every second one, so an odd width rounds
            // up: a width of 7 has pixels 0, 2, 4 and 6, which is (7 + 1) / 2 = 4.
            if (i->topic()->hotspots.at(static_cast<size_t>(r.hotspot)).popup)
                EXPECT_EQ(greenPixels, (r.width + 1) / 2) << r.text; // a popup's dotted underline
            else
                EXPECT_EQ(greenPixels, r.width) << r.text; // a jump's underline
        } else {
            EXPECT_EQ(greenPixels, 0) << r.text;
        }
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(hotspotRuns, c.hotspotRuns);
    // A click on each plain word changes nothing; one on the last hotspot word jumps.
    const viewer::TextRun *lastHot = nullptr;
    // The clicks wait for a second pass because the pixels above belong to the untouched topic.
    // The ASSERT inside leaves the test as soon as a plain word jumps, before the loop would go on
    // over the layout of another topic.
    for (const auto &r : i->layout().runs) {
        if (r.hotspot >= 0) {
            lastHot = &r;
            continue;
        }
        win16::automation::ClickAt(i->topicWindow(), r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_EQ(i->topicNumber(), 0) << "a click on the plain word " << r.text;
    }
    ASSERT_NE(lastHot, nullptr);
    // This works for rows whose last hotspot is a jump to "next", topic 1. A new row ending in a
    // popup would stay on topic 0 and fail here.
    win16::automation::ClickAt(i->topicWindow(), lastHot->x + lastHot->width / 2, lastHot->y + lastHot->height / 2);
    EXPECT_EQ(i->topicNumber(), 1);
}

// The second and third rows repeat the hotspot's text as plain text, before it and after it.
// Finding the hotspot by searching for its words would then underline the wrong ones.
INSTANTIATE_TEST_SUITE_P(
    Topics, HotspotPaint,
    ::testing::Values(
        HotspotPaintCase{"a jump after plain words", "Plain words and {\\uldb a jump}{\\v next}.",
                         "Plain words and a* jump* .", 2},
        HotspotPaintCase{"its text written before it as plain text", "Paper first, then {\\uldb Paper}{\\v next}",
                         "Paper first, then Paper*", 1},
        HotspotPaintCase{"two hotspots of one text", "{\\ul Paper}{\\v next} or {\\uldb Paper}{\\v next} and Paper",
                         "Paper* or Paper* and Paper", 2}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
} // namespace viewertest

namespace viewertest {
namespace {

TEST_F(ViewerTest, PrintingRendersThePageWithTheEmbeddedWindowsPictures) {
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->Jump("", "", "second"));
    // Counted after the jump, so the objects the topic and its window hold on screen are in both
    // numbers and only what printing leaves behind would make a difference.
    int objectsBefore = win16::LiveGdiObjects();
    ASSERT_TRUE(i->RunMacro("Print()"));
    EXPECT_EQ(win16::LiveGdiObjects(), objectsBefore); // the picture was released

    // The size is asked once for the screen at 96 dpi and once more for the page at 100 dpi, so
    // the printed size is not taken over from the screen.
    EXPECT_EQ(Records("querysize"), (std::vector<std::string>{"querysize dpi=96", "querysize dpi=100"}));
    auto renders = Records("render");
    ASSERT_EQ(renders.size(), 1u);
    // The window stands on its own line below "A window:", a half-inch margin at 100 dpi.
    int left = 0, top = 0, right = 0, bottom = 0;
    // sscanf answers the number of fields it filled; the fixed text before them, with its format,
    // must match before any can be read.
    ASSERT_EQ(std::sscanf(renders[0].c_str(), "render format=2 rect=%d,%d,%d,%d dpi=100", &left, &top,
                          &right, &bottom), 4)
        << renders[0];
    // Half an inch at 100 dpi is 50 pixels. The top must be greater than that because the line "A
    // window:" stands between the margin and the picture.
    EXPECT_EQ(left, 50);
    EXPECT_GT(top, 50);
    EXPECT_EQ(right - left, 120);
    EXPECT_EQ(bottom - top, 30);

    const win16::Raster &page = i->printedPage();
    ASSERT_EQ(page.width, 850); // 8.5 inches
    const DWORD red = win16::ToPixel(RGB(255, 0, 0));
    // The rectangle's right and bottom edges lie outside it, so the last red pixel is at right -
    // 1, bottom - 1, and the one at right, bottom must already be something else.
    EXPECT_EQ(page.At(left, top), red);
    EXPECT_EQ(page.At(right - 1, bottom - 1), red);
    EXPECT_NE(page.At(right, bottom), red);
    auto prints = view->log().OfKind("print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].Get("pictures"), "1");
}

} // namespace
} // namespace viewertest

namespace viewertest {
namespace {

TEST_F(ViewerTest, TheLogMergesMessageBoxesAndProgramsInOrder) {
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    // Removes the entry for the contents topic shown at opening, so that the list of kinds starts
    // with the test's own jump.
    view->log().Clear();
    ASSERT_TRUE(i->Jump("", "", "plain"));
    {
        win16::TaskScope scope(i->task());
        ShellExecute(HWND{}, nullptr, "notepad.exe", "readme.txt", nullptr, SW_SHOWNORMAL); // as a library does
    }
    AnswerNextBox();
    EXPECT_FALSE(i->RunMacro("NoSuchMacro()"));
    ASSERT_TRUE(i->Print());
    std::vector<std::string> kinds;
    for (const auto &e : view->log().Entries())
        kinds.push_back(e.kind);
    // The four steps are logged through different routes, among them a program start and a message
    // box that the viewer's macros did not log themselves. The list has to keep the order in which
    // they happened.
    EXPECT_EQ(kinds, (std::vector<std::string>{"jump", "exec", "messagebox", "print"}));
    auto exec = view->log().OfKind("exec");
    ASSERT_EQ(exec.size(), 1u);
    EXPECT_EQ(exec[0].Text(), "exec function=\"ShellExecute\" file=\"notepad.exe\" args=\"readme.txt\" show=1");
    // Quotes within a logged value are written with a backslash, which keeps the end of the value
    // recognizable.
    EXPECT_EQ(view->log().OfKind("messagebox")[0].Text(),
              "messagebox caption=\"Windows Help\" text=\"Unknown help macro \\\"NoSuchMacro\\\".\"");
}

} // namespace
} // namespace viewertest

namespace viewertest {
namespace {

// A help file names another one relative to itself (beside it, in a folder below it) or to
// the working folder: a jump, a popup and JumpContents, by macro and by a click on a hotspot,
// all find it by the same rule, and a file that is not there is reported as missing by each.
struct OtherFileCase {
    // One way to name another help file and what must be seen afterwards. Rows that fail keep file
    // and title at the home topic of MAIN.HLP and fill in problem.
    const char *what;
    const char *macro;   // run as a macro; nullptr: click hotspot `hotspot` of the home topic
    int hotspot;
    const char *file;    // the help file shown afterwards, below the test's folder
    const char *title;   // the topic shown afterwards
    const char *popup;   // the popup logged ("file topic"), or ""
    const char *problem; // the message box, or ""
};

void PrintTo(const OtherFileCase &c, std::ostream *os) { *os << c.what; }

class OtherHelpFiles : public ViewerTest, public ::testing::WithParamInterface<OtherFileCase> {
protected:
    // OTHER, DEEP and FAR share the topics first, there and deep, numbered 0 to 2, but DEEP and
    // FAR set their own contents topic. The title shown thus tells JumpContents from a jump to the
    // first topic. FAR lies beside the folder rel, so it cannot be found from MAIN.HLP and only
    // the working folder leads to it.
    void WriteFiles() {
        files.Write("rel/MAIN.HPJ", "[FILES]\nmain.rtf\n");
        files.Write("rel/main.rtf", "{\\rtf1 #{\\footnote home}${\\footnote Home}\n"
                                    "{\\uldb Far}{\\v there@OTHER.HLP} {\\ul Near}{\\v there@other.hlp} "
                                    "{\\uldb Deep}{\\v deep@sub\\\\DEEP.HLP} {\\ul Lost}{\\v there@NONE.HLP} "
                                    "{\\uldb Gone}{\\v there@NONE.HLP}\\par}");
        const char *other = "{\\rtf1 #{\\footnote first}${\\footnote Other Contents} One\\page\n"
                            "#{\\footnote there}${\\footnote There} Two\\page\n"
                            "#{\\footnote deep}${\\footnote Deep} Three}";
        files.Write("rel/OTHER.HPJ", "[FILES]\nother.rtf\n");
        files.Write("rel/other.rtf", other);
        files.Write("rel/sub/DEEP.HPJ", "[OPTIONS]\nCONTENTS=deep\n[FILES]\nother.rtf\n");
        files.Write("rel/sub/other.rtf", other);
        files.Write("cwd/FAR.HPJ", "[OPTIONS]\nCONTENTS=there\n[FILES]\nother.rtf\n");
        files.Write("cwd/other.rtf", other);
    }
    // A click at the middle of the first word of a hotspot of the topic shown.
    void ClickHotspot(Instance *i, int hotspot) {
        // Returns after the first matching word, both to click once and because the click may
        // replace the layout the loop is walking.
        for (const auto &r : i->layout().runs)
            if (r.hotspot == hotspot) {
                win16::automation::ClickAt(i->topicWindow(), r.x + r.width / 2, r.y + r.height / 2);
                return;
            }
        FAIL() << "hotspot " << hotspot << " is not laid out";
    }
};

TEST_P(OtherHelpFiles, AreFoundFromTheCurrentFileThenAsGiven) {
    const OtherFileCase &c = GetParam();
    WriteFiles();
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so the old one is remembered above and set
    // back once the step under test is done.
    std::filesystem::current_path(files.path()); // "as given" is from here
    Instance *i = view->Open((files / "rel/MAIN.HLP").string());
    ASSERT_NE(i, nullptr);
    view->log().Clear();
    if (*c.problem)
        AnswerNextBox();
    if (c.macro)
        i->RunMacro(c.macro);
    else
        ClickHotspot(i, c.hotspot);
    // Set back before the results are checked, so that a failed ASSERT among them does not leave
    // later tests in this test's folder.
    std::filesystem::current_path(before);
    EXPECT_EQ(i->helpFile(), (files / c.file).lexically_normal().string());
    char title[64] = "";
    GetWindowText(i->topicWindow(), title, sizeof title);
    EXPECT_STREQ(title, c.title);
    auto popups = view->log().OfKind("popup");
    if (*c.popup) {
        ASSERT_EQ(popups.size(), 1u);
        // The expected text is built as a path with the topic number at its end, as in
        // "rel/other.hlp 1". The name stays in the lower case the hotspot uses, though the project
        // is OTHER.HPJ, so the file is found whatever its case.
        EXPECT_EQ(popups[0].Get("file") + " " + popups[0].Get("topic"), (files / c.popup).string());
    } else {
        EXPECT_TRUE(popups.empty());
    }
    if (*c.problem) {
        ASSERT_EQ(win16::MessageBoxes().size(), 1u);
        EXPECT_EQ(win16::MessageBoxes()[0].text, c.problem);
    } else {
        // The message is built only when the check fails, and then the list has at least one
        // entry, so reading index 0 is in range.
        EXPECT_TRUE(win16::MessageBoxes().empty()) << win16::MessageBoxes()[0].text;
    }
}

// The same text is expected from jumps, popups and JumpContents, by macro or by click, so a change
// to one route's message shows up as a failing row.
const char *const kNoneMissing =
    "NONE.HLP: cannot open this help file: there is no such file, and no help project beside it (NONE.HPJ)";

// The hotspot number counts only where macro is nullptr; the macro rows carry a 0 that is not
// read. Numbers 0 to 4 follow the order in main.rtf: Far, Near, Deep, Lost, Gone. The paths are
// written with both '/' and '\' and must be found either way.
INSTANTIATE_TEST_SUITE_P(
    Names, OtherHelpFiles,
    ::testing::Values(
        OtherFileCase{"JumpID beside", "JI(`OTHER.HLP', `there')", 0, "rel/OTHER.HLP", "There", "", ""},
        OtherFileCase{"JumpID below", "JI(`sub\\DEEP.HLP', `first')", 0, "rel/sub/DEEP.HLP", "Other Contents", "", ""},
        OtherFileCase{"JumpID as given", "JI(`cwd/FAR.HLP', `deep')", 0, "cwd/FAR.HLP", "Deep", "", ""},
        OtherFileCase{"JumpContents beside", "JumpContents(`OTHER.HLP')", 0, "rel/OTHER.HLP", "Other Contents", "", ""},
        OtherFileCase{"JumpContents below", "JC(`sub\\DEEP.HLP')", 0, "rel/sub/DEEP.HLP", "Deep", "", ""},
        OtherFileCase{"JumpContents as given", "JC(`cwd\\FAR.HLP')", 0, "cwd/FAR.HLP", "There", "", ""},
        OtherFileCase{"a jump hotspot", nullptr, 0, "rel/OTHER.HLP", "There", "", ""},
        OtherFileCase{"a popup hotspot", nullptr, 1, "rel/MAIN.HLP", "Home", "rel/other.hlp 1", ""},
        OtherFileCase{"a jump hotspot below", nullptr, 2, "rel/sub/DEEP.HLP", "Deep", "", ""},
        OtherFileCase{"a popup into a missing file", nullptr, 3, "rel/MAIN.HLP", "Home", "", kNoneMissing},
        OtherFileCase{"a jump into a missing file", nullptr, 4, "rel/MAIN.HLP", "Home", "", kNoneMissing},
        OtherFileCase{"JumpID into a missing file", "JI(`NONE.HLP', `there')", 0, "rel/MAIN.HLP", "Home", "",
                      kNoneMissing},
        OtherFileCase{"JumpContents of a missing file", "JC(`NONE.HLP')", 0, "rel/MAIN.HLP", "Home", "",
                      kNoneMissing}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

} // namespace
} // namespace viewertest
