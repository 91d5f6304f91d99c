// Automation scripts against the sample help project, run as qvview --script runs them.
#include <script.h>
#include <test_support.h>
#include <viewer.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace {

// Fixture for scripts run inside the test process. Each call of Run makes its own viewer, so no
// open help file carries over to the next call, while transcript belongs to the fixture and keeps
// growing until a test empties it.
class Scripts : public qvtest::PlatformTest {
protected:
    // The system's libraries are not looked for in an empty library folder, so the sample
    // behaves the same whichever libraries are built.
    bool Run(const std::vector<std::string> &lines) {
        // The runner works on the view, so the view is declared first and destroyed last.
        viewer::Viewer view(noLibraries.path());
        viewer::ScriptRunner runner(view, transcript);
        runner.SetLines(lines);
        bool ok = runner.Run();
        // Kept in the fixture because the runner is gone when Run returns, and the tests read the
        // reason afterwards.
        failure = runner.failure();
        return ok;
    }
    std::string Sample() const { return (qvtest::SourceDir() / "examples/printer/PRINTER.HLP").string(); }

    // Stays empty of libraries for the whole test, which is what makes QVNAV.DLL not found. The
    // first test also has its page.png written here, which does not change that.
    qvtest::TempDir noLibraries;
    std::ostringstream transcript;
    std::string failure;
};

// One viewer serves the whole list, so each step starts from what the steps before it left. The
// box about the missing library is answered before the topic is asked for, and the ini step looks
// for M_WindowPosition only after the help window has been closed.
TEST_F(Scripts, DriveTheSampleProject) {
    bool ok = Run({
        "# open the sample; its navigation library is not there",
        "open " + Sample(),
        "answer OK",
        "expect Cannot find the library QVNAV.DLL.",
        "topic",
        "expect topic 0 \"contents\": Printer Help Contents",
        "expect hotspot \"Clearing a Paper Jam\" -> paper_jam",
        "hotspot Loading Paper",
        "expect context=\"loading_paper\" topic=4",
        "topic",
        "expect window QVBTN of QVNAV.DLL \"Paper topics|KLINK(`paper', 0, `', `')\" not created",
        "jump paper_jam",
        "expect context=\"paper_jam\" topic=10",
        "# a message box takes the steps that follow while it is open",
        "macro Nonsense()",
        "show active",
        "expect text \"Unknown help macro \"Nonsense\".\"",
        "key active enter",
        "windows",
        "expect \"Printer Help\" class=MS_WINHELP visible",
        "macro Print()",
        "expect log: print file=",
        "page " + (noLibraries.path() / "page.png").string(),
        "expect saved",
        "windows",
        "expect \"Printer Help\" class=MS_WINHELP visible",
        "show \"Printer Help\"",
        "expect Button \"&Contents\" enabled visible",
        "expect Button \"&Search\"",
        "click \"Printer Help\" 90",
        "answer OK",
        "expect Unknown help macro \"QVTOPICS\".",
        "close \"Printer Help\"",
        "windows",
        "ini WIN.INI \"Windows Help\" M_WindowPosition",
        "expect M_WindowPosition=[40,30,440,400,0]",
        "log",
        "expect jump file=",
    });
    EXPECT_TRUE(ok) << failure << "\n" << transcript.str();
    EXPECT_NE(transcript.str().find("> jump paper_jam\n"), std::string::npos);
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the letters are read from
    // index 1.
    EXPECT_EQ(qvtest::ReadFile(noLibraries.path() / "page.png").substr(1, 3), "PNG");
    // Enter answered the message box: only the help window is left.
    EXPECT_NE(transcript.str().find("> key active enter\nthe viewer reported a problem with the macro\n"
                                    "> windows\n\"Printer Help\" class=MS_WINHELP visible\n> expect"),
              std::string::npos)
        << transcript.str();
    // Closed, the help window is gone.
    EXPECT_NE(transcript.str().find("> windows\n> ini"), std::string::npos) << transcript.str();
}

TEST_F(Scripts, AFailedStepSaysWhyAndEndsTheRun) {
    struct Case {
        std::vector<std::string> lines;
        const char *why;
    } cases[] = {
        {{"open nowhere/NOHELP.HLP"}, "line 1: NOHELP.HLP: cannot open this help file"},
        {{"version 9.x"}, "line 1: \"9.x\" is no Windows version"},
        {{"frobnicate"}, "line 1: unknown step \"frobnicate\""},
        {{"version 3.10", "expect 3.95"}, "line 2: expected \"3.95\""},
        {{"show \"No Such Window\""}, "line 1: no window \"No Such Window\" is open"},
        {{"jump intro"}, "line 1: no help file is open"},
    };
    for (const auto &c : cases) {
        // The transcript outlives each Run, so without this the text of an earlier case could
        // satisfy or spoil the checks of the next one.
        transcript.str("");
        std::vector<std::string> lines = c.lines;
        lines.push_back("version 3.95"); // never reached
        EXPECT_FALSE(Run(lines)) << c.why;
        EXPECT_NE(failure.find(c.why), std::string::npos) << failure;
        EXPECT_NE(transcript.str().find("FAILED: " + failure), std::string::npos) << transcript.str();
        // A step that runs is echoed after "> ", so a missing echo shows that the run ended
        // earlier. The case that expects 3.95 is echoed as "> expect 3.95" and does not match this
        // text.
        EXPECT_EQ(transcript.str().find("> version 3.95"), std::string::npos) << transcript.str();
    }
}

// No step fails here. The run is turned into a failure at its end, because a window still waits
// for input once the lines are used up.
TEST_F(Scripts, AScriptThatLeavesADialogWaitingFails) {
    // The message box about the missing library waits for an answer that never comes.
    EXPECT_FALSE(Run({"open " + Sample()}));
    EXPECT_NE(failure.find("the script ended while a window waits for input"), std::string::npos) << failure;
}

// The version step comes before open, so the help file is opened as on Windows 95. The macros are
// written by their short names, KL and EF, while the log is searched for klink and execfile;
// type=1 is the second argument given to KL.
TEST_F(Scripts, WindowsNinetyFiveMacrosAreRecordedInTheLog) {
    bool ok = Run({
        "version 3.95",
        "open " + Sample(),
        "answer OK",
        "macro KL(`paper', 1, `', `'); EF(`notepad.exe', `', 1, `')",
        // The viewer's own Topics Found for the topics with the K keyword paper.
        "key \"Topics Found\" esc",
        "expect log: klink keywords=\"paper\" type=1",
        "expect log: execfile program=\"notepad.exe\"",
    });
    EXPECT_TRUE(ok) << failure << "\n" << transcript.str();
}

} // namespace

namespace {

// The qvview program itself: its options, the transcript on standard output, the exit status.
int RunQvview(const std::string &arguments, std::string &output) {
    // The arguments go into the command line as they stand, with no quotes added. The result is
    // what the tests compare with the exit status: 0 for a script that succeeded, 1 for one that
    // failed, 2 for options that were not accepted.
    return qvtest::RunCommand((qvtest::BinaryDir() / "qvview").string() + " " + arguments, output);
}

TEST(Qvview, RunsAScriptAndExitsWithItsOutcome) {
    qvtest::TempDir dir, windows;
    dir.Write("MINI.HPJ", "[OPTIONS]\nTITLE=Mini Help\n[FILES]\nmini.rtf\n");
    dir.Write("mini.rtf", "{\\rtf1 #{\\footnote one}${\\footnote One} First.\\page #{\\footnote two}${\\footnote Two} Second.}");
    dir.Write("good.script", "jump two\nexpect topic=1\nversion 3.95\nmacro Find()\nkey active esc\nexpect log: find\n");
    dir.Write("bad.script", "jump two\nexpect topic=0\nlog\n");
    std::string common = "--windows-dir " + windows.path().string() + " --script ";
    // Only MINI.HPJ and mini.rtf are written to the folder. The program is given the name of the
    // help file, MINI.HLP, and has to get its topics from the project beside it.
    std::string help = " " + (dir / "MINI.HLP").string();

    std::string output;
    EXPECT_EQ(RunQvview(common + (dir / "good.script").string() + help, output), 0) << output;
    EXPECT_NE(output.find("> jump two\nlog: jump file="), std::string::npos) << output;

    // Emptied before each run, so that text of the run before cannot satisfy the checks that
    // follow.
    output.clear();
    EXPECT_EQ(RunQvview(common + (dir / "bad.script").string() + help, output), 1) << output;
    EXPECT_NE(output.find("FAILED: line 2: expected \"topic=0\""), std::string::npos) << output;
    EXPECT_EQ(output.find("> log"), std::string::npos) << output;

    output.clear();
    EXPECT_EQ(RunQvview("--windows-version 7.x", output), 2);
    EXPECT_NE(output.find("no Windows version"), std::string::npos) << output;
}

// A help file that asks, as it opens, for a program (qvnav's EXECFILE) and for the C library
// by its absolute path, opened with --no-programs: nothing is started, the library is not
// loaded, the person is told, and the log holds each refusal.
TEST(Qvview, NoProgramsStartsNothingAHelpFileAsksFor) {
    qvtest::TempDir dir, windows;
    // The file that touch would create. Nothing else in the test makes it, so its absence at the
    // end shows that the program was not started, whatever the log says.
    const std::string made = (dir / "made").string();
    dir.Write("ASK.HPJ", "[OPTIONS]\nTITLE=Ask\n[FILES]\nask.rtf\n[CONFIG]\n"
                         "RegisterRoutine(\"QVNAV.DLL\", \"EXECFILE\", \"u=SSuS\")\n"
                         "EXECFILE(`touch', `" + made + "', 1, `')\n"
                         "RegisterRoutine(\"/lib/x86_64-linux-gnu/libc.so.6\", \"system\", \"i=s\")\n");
    dir.Write("ask.rtf", "{\\rtf1 #{\\footnote one}${\\footnote One} Asks.}");
    // One answer for each of the two message boxes, the first about the refused program and the
    // second about the refused library. With one fewer, a box would be left waiting.
    dir.Write("open.script", "answer OK\nanswer OK\nlog\n");
    std::string output;
    ASSERT_EQ(qvtest::RunQvviewScript(dir / "open.script", (dir / "ASK.HLP").string(), windows.path(), output, {},
                                      "--no-programs"),
              0)
        << output;
    // The list holds std::string throughout: a loop over a braced list needs one type for all its
    // elements. Its last entry shows that QVNAV.DLL itself was loaded, so the refusal met the call
    // that EXECFILE made and not a missing routine.
    for (const std::string &line :
         {"refused request=\"program\" function=\"ShellExecute\" file=\"touch\" args=\"" + made + "\"",
          std::string("messagebox caption=\"Windows Help\" text=\"This help file asked to start the program "
                      "\\\"touch\\\", which was refused"),
          std::string("refused request=\"library\" name=\"/lib/x86_64-linux-gnu/libc.so.6\""),
          std::string("messagebox caption=\"Windows Help\" text=\"The library /lib/x86_64-linux-gnu/libc.so.6 is "
                      "not loaded: a library is not taken by an absolute path.\""),
          std::string("library name=\"QVNAV.DLL\" file=\"") + (qvtest::BinaryDir() / "libqvnav.so").string()})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    EXPECT_EQ(output.find("exec function="), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(Qvview, HelpDescribesEveryOptionAndStepAndVersionAnswers) {
    std::string output;
    ASSERT_EQ(RunQvview("--help", output), 0) << output;
    EXPECT_NE(output.find("A help file is a program."), std::string::npos) << output;
    // Each option is looked for at the start of a line, after two blanks and before another blank,
    // so a mention of it inside a sentence does not count.
    for (const char *option : {"--script FILE", "--windows-version V", "--windows-dir DIR", "--no-window",
                               "--no-programs", "--log FILE", "--help", "--version"})
        EXPECT_NE(output.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << output;
    // Every step a script can take is listed, after the options.
    const size_t steps = output.find("Script steps:");
    ASSERT_NE(steps, std::string::npos) << output;
    // The search starts at the heading, since words such as "open" or "log" may stand in the text
    // above it. The blanks on both sides keep "click" from being found in "clickat".
    for (const char *step : {"open", "use", "version", "macro", "jump", "topic", "windows", "show", "hotspot", "click",
                             "clickat", "select", "dblclick", "type", "key", "move", "close", "answer", "expect",
                             "log", "ini", "deferred", "pump", "screenshot", "page"})
        EXPECT_NE(output.find(" " + std::string(step) + " ", steps), std::string::npos) << step << "\n" << output;
    output.clear();
    ASSERT_EQ(RunQvview("--version", output), 0);
    EXPECT_EQ(output, std::string("qvview ") + QV_VERSION + "\n");
    output.clear();
    EXPECT_EQ(RunQvview("--bogus", output), 2);
    EXPECT_NE(output.find("usage: qvview"), std::string::npos) << output;
}

} // namespace

#include <script_steps.h>

namespace {

// The steps are one list: the table the runner reads, the help step's and qvview --help's
// list, and the table of viewer/README.md, row for row.
TEST_F(Scripts, TheTableTheHelpStepQvviewHelpAndTheReadmeAreOneList) {
    std::vector<std::string> table;
    // An entry reads "open FILE = " and then the description. A step without arguments has an
    // empty args string, not a null one, and gets no blank after its name.
    for (const viewer::script::ScriptStep &step : viewer::script::ScriptSteps())
        table.push_back(std::string(step.name) + (*step.args ? " " : "") + step.args + " = " + step.what);
    // Two empty lists would compare equal below, and table.back() needs at least one entry.
    ASSERT_FALSE(table.empty());

    // README: "| `open FILE` | open a help file ... |", '|' in a cell written "\|".
    const std::string readme = qvtest::ReadFile(qvtest::SourceDir() / "viewer/README.md");
    const size_t head = readme.find("| Step | What it does |\n|---|---|\n");
    ASSERT_NE(head, std::string::npos);
    std::istringstream rows(readme.substr(head + std::string("| Step | What it does |\n|---|---|\n").size()));
    std::vector<std::string> documented;
    // The table ends at the first line that does not start with a bar, a blank and a backtick, or
    // at the end of the file.
    for (std::string row; std::getline(rows, row) && row.rfind("| `", 0) == 0;) {
        std::string cells;
        for (size_t i = 0; i < row.size(); ++i) {
            // The escaped bar becomes the byte 1 for now, so that the search for " | " finds only
            // the border between the cells. It is turned back into a bar once the row has been
            // cut.
            if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
                cells += '\x01'; // an escaped bar is part of a cell
                ++i;
            } else {
                cells += row[i];
            }
        }
        // In a row that starts "| `open FILE` | open", the name begins at index 3, tick is 12 and
        // bar is 13, so the description begins at 16. The 5 taken off its length are the 3
        // characters of the border and the closing " |". Without a second backtick tick is npos,
        // and then bar is npos too, so the one assertion covers both.
        size_t tick = cells.find('`', 3), bar = cells.find(" | ", tick);
        ASSERT_NE(bar, std::string::npos) << row;
        std::string entry = cells.substr(3, tick - 3) + " = " + cells.substr(bar + 3, cells.size() - bar - 5);
        for (char &c : entry)
            if (c == '\x01')
                c = '|';
        documented.push_back(entry);
    }
    // The vectors are compared entry by entry, so a row missing from the README or standing in
    // another order fails as well as a changed word.
    EXPECT_EQ(documented, table);

    // The help step prints the list, the same as qvview --help.
    const std::string list = viewer::ScriptStepsHelp();
    // Only the description, which follows the " = ", is looked for, so the help may lay out names
    // and arguments in its own way.
    for (const std::string &row : table)
        EXPECT_NE(list.find(row.substr(row.find(" = ") + 3)), std::string::npos) << row;
    EXPECT_TRUE(Run({"help", "expect " + table.back().substr(table.back().find(" = ") + 3)})) << transcript.str();
    // The whole list has to follow the echoed step directly, which the expect line above, looking
    // for the last description alone, would not show.
    EXPECT_NE(transcript.str().find("> help\n" + list), std::string::npos) << transcript.str();
    std::string help;
    ASSERT_EQ(RunQvview("--help", help), 0) << help;
    EXPECT_NE(help.find("Script steps:\n" + list), std::string::npos) << help;
}

} // namespace
