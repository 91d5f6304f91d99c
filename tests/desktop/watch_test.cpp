// qvview --watch as an author uses it: qvview runs a script (or takes steps from a pipe) on a
// small help project while the test changes the project's files on disk, as an editor, a
// build or the author would, and the transcript and the standard error show what the author
// sees after each reload: the topic's text, the windows and dialogs, the reload in the log,
// and qvcheck's findings. The kinds of change are rows of one table: a topic file, the project
// file, the contents file, a library, a topic moved and one removed, a file made broken and
// mended again, a keyword that only the index built in memory knows, and a change while a
// dialog is open. Each change is made once the transcript shows that the script waits for it
// (its reload step); every wait has a deadline, so nothing hangs.
#include "desktop_fixture.h"
#include "processes.h"

#include <test_support.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace qvtest::desktop;

constexpr auto kDeadline = std::chrono::seconds(60);

const char kProject[] = "[OPTIONS]\nTITLE=Watch Help\nCONTENTS=first\n[FILES]\none.rtf\ntwo.rtf\n[CONFIG]\n"
                        "RegisterRoutine(\"QVNAV.DLL\", \"KLINK\", \"u=SuSS\")\n"
                        "RegisterRoutine(\"QVNAV.DLL\", \"QVTOPICS\", \"u=u\")\n"
                        "RegisterRoutine(\"QVNAV.DLL\", \"QVFULLTEXTSEARCH\", \"u=uS\")\n"
                        "RegisterRoutine(\"QVNAV.DLL\", \"W95STAT\", \"u=UUUS\")\n"
                        "ChangeButtonBinding(\"btn_contents\", \"QVTOPICS(0)\")\n"
                        "ChangeButtonBinding(\"btn_search\", \"QVFULLTEXTSEARCH(0, `')\")\n";
const char kLibraryConfig[] = "RegisterRoutine(\"WATCHLIB.DLL\", \"WATCHBUTTON\", \"u=S\")\nWATCHBUTTON(qchPath)\n";

std::string Topic(const std::string &context, const std::string &title, const std::string &keywords,
                  const std::string &text) {
    return "#{\\footnote " + context + "}${\\footnote " + title + "}" +
           (keywords.empty() ? "" : "K{\\footnote " + keywords + "}") + "\n" + text + "\\par\n";
}
std::string Rtf(const std::vector<std::string> &topics) {
    std::string rtf = "{\\rtf1\n";
    for (size_t i = 0; i < topics.size(); ++i)
        rtf += topics[i] + (i + 1 < topics.size() ? "\\page\n" : "");
    return rtf + "}\n";
}
const std::string kFirst = Topic("first", "First", "alpha", "First text.");
const std::string kSecond = Topic("second", "Second", "alpha", "Second text.");
const std::string kThird = Topic("third", "Third", "gamma", "Third text.");
// A topic taller than the window, so that it scrolls.
std::string LongTopic(const std::string &first) {
    std::string text = first;
    for (int i = 1; i <= 60; ++i)
        text += "\\par\nParagraph " + std::to_string(i) + " of the long topic.";
    return Topic("long", "Long", "long", text);
}
const std::string kOne = Rtf({kFirst, kSecond}), kTwo = Rtf({kThird, LongTopic("The long topic.")});
const std::string kContents = ":Base WATCH.HLP\n:Title Watch Help\n1 First topic=first\n1 Second topic=second\n";

std::string Renamed() {
    std::string project = kProject;
    return project.replace(project.find("TITLE=Watch Help"), 16, "TITLE=Watch Help, renamed");
}

std::string Library(const char *version) {
    return qvtest::ReadFile(qvtest::BinaryDir() / (std::string("libwatch_library_") + version + ".so"));
}

// A file written anew: in place, as most editors save, or (renamed) as a new file put in the
// old one's place, as a linker or a careful editor does.
struct Change {
    std::string file;
    std::string bytes;
    bool renamed = false;
};

struct Case {
    const char *name;
    bool library; // the project also binds the version library WATCHLIB.DLL
    std::string script;
    std::vector<std::vector<Change>> changes; // the k-th group once the k-th reload step waits
    std::vector<std::string> transcript;      // what the transcript holds
    std::vector<std::string> findings;        // what the standard error holds
    // The transcript's last two scroll bars of the topic window are the same, and not at
    // the top: the topic after the reload shows from where it was scrolled to.
    bool sameScroll = false;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case kCases[] = {
    {"a topic file", false,
     "jump second\nreload 10000\ntopic\nexpect topic 1 \"second\": Second\nexpect Second text, changed.\n",
     {{{"one.rtf", Rtf({kFirst, Topic("second", "Second", "alpha", "Second text, changed.")})}}},
     {"log: reload file=", "changed=\"one.rtf\" topic=1 context=\"second\" by=\"context\" index=\"memory\""},
     {"qvview: one.rtf changed: WATCH.HLP read again, topic 1 \"second\" shown (the same context string); the "
      "index built in memory",
      "WATCH.xqv: error: the index file does not match the project"}},
    {"a topic moved into the other topic file", false,
     "jump second\nreload 10000\ntopic\nexpect topic 2 \"second\": Second\n",
     {{{"one.rtf", Rtf({kFirst})}, {"two.rtf", Rtf({kThird, kSecond})}}},
     {"changed=\"one.rtf, two.rtf\" topic=2 context=\"second\" by=\"context\""},
     {"topic 2 \"second\" shown (the same context string)"}},
    {"the topic shown removed", false, "jump second\nreload 10000\ntopic\nexpect topic 1 \"third\": Third\n",
     {{{"one.rtf", Rtf({kFirst})}}},
     {"topic=1 context=\"third\" by=\"number\""},
     {"topic 1 \"third\" shown (the same number)"}},
    {"the project file", false,
     "reload 10000\nwindows\nexpect \"Watch Help, renamed\" class=MS_WINHELP\nshow \"Watch Help, renamed\"\n"
     "expect &Extra\n",
     {{{"WATCH.HPJ", Renamed() + "CreateButton(\"btn_extra\", \"&Extra\", \"\")\n", true}}},
     {"changed=\"WATCH.HPJ\""},
     {"qvview: WATCH.HPJ changed: WATCH.HLP read again"}},
    {"the contents file, after the dialog read it", false,
     "click \"Watch Help\" 90\nshow \"Contents: Watch Help\"\nexpect items=[\" \", \" \"] selection=-1\n"
     "key active esc\nreload 10000\nclick \"Watch Help\" 90\nshow \"Contents: Watch Help\"\n"
     "expect items=[\" \", \" \", \" \"] selection=-1\ndblclick \"Contents: Watch Help\" 101 2\n"
     "expect context=\"third\" topic=2\n",
     {{{"WATCH.cnt", kContents + "1 Third topic=third\n"}}},
     {"changed=\"WATCH.cnt\""},
     {"qvview: WATCH.cnt changed"}},
    {"a library of the help file", true,
     "show \"Watch Help\"\nexpect Library one\nreload 10000\nshow \"Watch Help\"\nexpect Library two\n",
     {{{"WATCHLIB.DLL", Library("two"), true}}},
     {"changed=\"WATCHLIB.DLL\""},
     {"qvview: WATCHLIB.DLL changed: WATCH.HLP read again"}},
    {"a topic file made broken and mended again", false,
     "reload 10000\nexpect error=\"one.rtf(2): unterminated group\ntopic\nexpect First text.\nreload 10000\n"
     "expect by=\"context\"\ntopic\nexpect First text, mended.\n",
     {{{"one.rtf", "{\\rtf1\n{\\b " + kFirst + "\\page\n" + kSecond + "}\n"}},
      {{"one.rtf", Rtf({Topic("first", "First", "alpha", "First text, mended."), kSecond})}}},
     {"changed=\"one.rtf\" error=\"one.rtf(2): unterminated group", "errors=1 warnings=0"},
     {"qvview: one.rtf changed: WATCH.HLP cannot be read; the last version read stays shown: one.rtf(2): "
      "unterminated group",
      "one.rtf(2): error: unterminated group"}},
    {"a keyword only the index built in memory knows", false,
     "reload 10000\nmacro KLINK(`beta', 0, `', `')\nshow \"Topics Found\"\nexpect Third\nkey active esc\n",
     {{{"two.rtf", Rtf({Topic("third", "Third", "beta;gamma", "Third text.")})}}},
     {"index=\"memory\""},
     {"WATCH.xqv: error: the index file does not match the project", "qvcheck: 1 error, 0 warnings"}},
    {"the topic shown, scrolled down", false,
     "jump long\nkey \"Watch Help\"/MS_WINTOPIC pagedown\nshow \"Watch Help\"/MS_WINTOPIC\nreload 10000\n"
     "show \"Watch Help\"/MS_WINTOPIC\ntopic\nexpect The long topic, changed.\n",
     {{{"two.rtf", Rtf({kThird, LongTopic("The long topic, changed.")})}}},
     {"changed=\"two.rtf\" topic=3 context=\"long\" by=\"context\""},
     {"qvview: two.rtf changed: WATCH.HLP read again"},
     true},
    {"a change while the found topics' browser is open", false,
     "click \"Watch Help\" 91\ntype \"Full Text Search\" 102 text\nclick \"Full Text Search\" 120\n"
     "dblclick \"Full Text Search\" 103 1\nwindows\nexpect \"Found Topics...\" class=#32770 visible\nreload 10000\n"
     "topic\nexpect Second text, changed.\nwindows\nexpect \"Watch Help\" class=MS_WINHELP visible\n",
     {{{"one.rtf", Rtf({kFirst, Topic("second", "Second", "alpha", "Second text, changed.")})}}},
     {"changed=\"one.rtf\" topic=1 context=\"second\" by=\"context\""},
     {"qvview: one.rtf changed: WATCH.HLP read again"}},
    {"a change while a menu is open", false,
     "menu \"Watch Help\" File\nreload 10000\nexpect waits=\"\"\nkey active esc\nkey active esc\ntopic\n"
     "expect First text, changed.\n",
     {{{"one.rtf", Rtf({Topic("first", "First", "alpha", "First text, changed."), kSecond})}}},
     {"changed=\"one.rtf\" waits=\"\"", "changed=\"one.rtf\" topic=0 context=\"first\""},
     {"qvview: one.rtf changed: WATCH.HLP is read again once the menu has closed or the mouse button has been "
      "released"}},
    {"a change while a dialog is open", false,
     "click \"Watch Help\" 90\nreload 10000\nexpect waits=\"Contents: Watch Help\"\nkey active esc\ntopic\n"
     "expect First text, changed.\n",
     {{{"one.rtf", Rtf({Topic("first", "First", "alpha", "First text, changed."), kSecond})}}},
     {"changed=\"one.rtf\" waits=\"Contents: Watch Help\"", "changed=\"one.rtf\" topic=0 context=\"first\""},
     {"qvview: one.rtf changed: WATCH.HLP is read again once the dialog \"Contents: Watch Help\" has closed"}},
};

void Apply(const std::filesystem::path &dir, const Change &c) {
    const std::filesystem::path target = dir / c.file;
    const std::filesystem::path written = c.renamed ? dir / (c.file + ".new") : target;
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << c.bytes;
    }
    if (c.renamed)
        std::filesystem::rename(written, target);
}

size_t Count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class WatchTest : public qvtest::DesktopTest {
protected:
    // The project in help/, its index built by qvindex.
    void WriteProject(bool library) {
        folder.Write("help/WATCH.HPJ", std::string(kProject) + (library ? kLibraryConfig : ""));
        folder.Write("help/one.rtf", kOne);
        folder.Write("help/two.rtf", kTwo);
        folder.Write("help/WATCH.cnt", kContents);
        if (library)
            folder.Write("help/WATCHLIB.DLL", Library("one"));
        std::string output;
        ASSERT_EQ(qvtest::RunQvindex(folder / "help/WATCH.HPJ", output), 0) << output;
    }

    qvtest::TempDir folder;
};

class WatchScript : public WatchTest, public ::testing::WithParamInterface<std::tuple<Case, const char *>> {};

TEST_P(WatchScript, TheAuthorSeesTheChangeAndWhatQvcheckSaysOfIt) {
    const Case &c = std::get<0>(GetParam());
    const std::string mode = std::get<1>(GetParam());
    WriteProject(c.library);
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path help = folder / "help";
    const std::string index = qvtest::ReadFile(help / "WATCH.xqv");
    const auto indexTime = std::filesystem::last_write_time(help / "WATCH.xqv");
    folder.Write("steps.script", c.script);
    const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
    pid_t qvview = Spawn({(qvtest::BinaryDir() / "qvview").string(), "--watch", "--windows-dir",
                          (folder / "win").string(), "--script", (folder / "steps.script").string(),
                          (help / "WATCH.HLP").string()},
                         {"QV_WATCH=" + mode, "QV_WINDOWS_VERSION=3.10", "NO_COLOR=1"}, out, -1, err);
    ASSERT_NE(qvview, 0);
    const Clock::time_point deadline = Clock::now() + kDeadline;
    for (size_t k = 0; k < c.changes.size(); ++k) {
        ASSERT_TRUE(Eventually([&] { return Count(qvtest::ReadFile(out), "> reload") > k || Ended(qvview); }, deadline))
            << qvtest::ReadFile(out) << qvtest::ReadFile(err);
        ASSERT_FALSE(Ended(qvview)) << qvtest::ReadFile(out) << qvtest::ReadFile(err);
        for (const Change &change : c.changes[k])
            Apply(help, change);
    }
    EXPECT_EQ(WaitFor(qvview, deadline), 0) << qvtest::ReadFile(out) << "\nstandard error:\n" << qvtest::ReadFile(err);
    const std::string transcript = qvtest::ReadFile(out), findings = qvtest::ReadFile(err);
    for (const std::string &t : c.transcript)
        EXPECT_NE(transcript.find(t), std::string::npos) << t << "\n" << transcript;
    for (const std::string &f : c.findings)
        EXPECT_NE(findings.find(f), std::string::npos) << f << "\n" << findings;
    if (c.sameScroll) {
        std::vector<std::string> bars;
        for (size_t at = transcript.find("vertical scroll bar "); at != std::string::npos;
             at = transcript.find("vertical scroll bar ", at + 1))
            bars.push_back(transcript.substr(at, transcript.find('\n', at) - at));
        ASSERT_GE(bars.size(), 2u) << transcript;
        EXPECT_EQ(bars.back(), bars[bars.size() - 2]);
        EXPECT_EQ(bars.back().find(" at 0"), std::string::npos) << bars.back();
    }
    // At the start: what qvcheck says of the project as it was (clean, its index up to date).
    EXPECT_NE(transcript.find("log: watch file=\"" + (help / "WATCH.HLP").string() + "\" files="), std::string::npos)
        << transcript;
    EXPECT_EQ(findings.rfind("qvview: watching WATCH.HLP (", 0), 0u) << findings;
    EXPECT_NE(findings.find("qvcheck: 0 errors, 0 warnings"), std::string::npos) << findings;
    // The author's index file is as qvindex wrote it.
    EXPECT_EQ(qvtest::ReadFile(help / "WATCH.xqv"), index);
    EXPECT_EQ(std::filesystem::last_write_time(help / "WATCH.xqv"), indexTime);
}

INSTANTIATE_TEST_SUITE_P(Changes, WatchScript, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values("inotify")),
                         [](const auto &info) { return qvtest::TestNameOf(std::get<0>(info.param).name); });
// The look at every file in turn, where inotify is not used, sees the same changes.
INSTANTIATE_TEST_SUITE_P(Polling, WatchScript, ::testing::Combine(::testing::Values(kCases[0], kCases[5]), ::testing::Values("poll")),
                         [](const auto &info) { return qvtest::TestNameOf(std::get<0>(info.param).name); });

// The text mode takes its steps from standard input: a change is read in while qvview waits
// there for the next step, and the transcript says so before that step comes.
TEST_F(WatchTest, TheTextModeReadsAChangeWhileItWaitsForTheNextStep) {
    std::signal(SIGPIPE, SIG_IGN); // a qvview that ended early fails the test, not ends it
    WriteProject(false);
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path help = folder / "help";
    int steps[2];
    ASSERT_EQ(pipe2(steps, O_CLOEXEC), 0);
    const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
    pid_t qvview = Spawn({(qvtest::BinaryDir() / "qvview").string(), "--watch", "--no-window", "--windows-dir",
                          (folder / "win").string(), (help / "WATCH.HLP").string()},
                         {"QV_WINDOWS_VERSION=3.10", "NO_COLOR=1"}, out, -1, err, steps[0]);
    close(steps[0]);
    ASSERT_NE(qvview, 0);
    const Clock::time_point deadline = Clock::now() + kDeadline;
    auto send = [&](const std::string &line) { return write(steps[1], line.data(), line.size()) == ssize_t(line.size()); };
    ASSERT_TRUE(send("jump second\n"));
    ASSERT_TRUE(Eventually([&] { return qvtest::ReadFile(out).find("context=\"second\" topic=1") != std::string::npos; },
                           deadline))
        << qvtest::ReadFile(out) << qvtest::ReadFile(err);
    Apply(help, {"one.rtf", Rtf({kFirst, Topic("second", "Second", "alpha", "Second text, typed.")})});
    EXPECT_TRUE(Eventually([&] { return qvtest::ReadFile(out).find("log: reload file=") != std::string::npos; }, deadline))
        << "no reload while the next step is waited for:\n" << qvtest::ReadFile(out);
    ASSERT_TRUE(send("topic\n"));
    close(steps[1]);
    EXPECT_EQ(WaitFor(qvview, deadline), 0) << qvtest::ReadFile(err);
    const std::string transcript = qvtest::ReadFile(out);
    size_t reload = transcript.find("log: reload file="), topic = transcript.find("> topic", reload);
    ASSERT_NE(reload, std::string::npos) << transcript;
    ASSERT_NE(topic, std::string::npos) << transcript;
    EXPECT_NE(transcript.find("topic 1 \"second\": Second", topic), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("Second text, typed.", topic), std::string::npos) << transcript;
    EXPECT_NE(qvtest::ReadFile(err).find("qvview: one.rtf changed: WATCH.HLP read again"), std::string::npos);
}

} // namespace
