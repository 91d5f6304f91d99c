// What a help file may make the viewer do beyond showing topics: where its libraries are
// taken from, and, with programs refused (qvview --no-programs), that nothing is started and
// no library but the system's own is loaded.
#include "viewer_fixture.h"

#include <win16/host.h>

#include <filesystem>

namespace viewertest {
namespace {

using viewer::Instance;

// Where a library named in RegisterRoutine is taken from, or why not.
struct LibraryCase {
    // Used both to print the case and, through TestNameOf, to name the test; googletest wants the
    // names within one suite to differ, so a new case needs its own wording.
    const char *what;
    const char *name;              // as RegisterRoutine names it; {dir} is the test's folder
    const char *placed = "";       // where a copy of the test library is put first, if anywhere
    // Read only when placed is not empty.
    bool link = false;             // placed as a link to the library folder's copy
    bool refusePrograms = false;
    // This alone picks the branch of the test: empty expects one refusal in the log, anything else
    // one load. The message is checked apart from it.
    const char *loadedFrom = "";   // "bin/FILE" (the library folder), a path below the test's
                                   // folder, or "" (refused)
    const char *message = "";      // the message box, "" for none
    const char *routine = "TESTS"; // the routine registered (with the format u=S)
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LibraryCase.
void PrintTo(const LibraryCase &c, std::ostream *os) { *os << c.what; }

class LibraryNames : public ViewerTest, public ::testing::WithParamInterface<LibraryCase> {};

// Applied to the name and to the expected message alike, so both hold the same folder. With dir
// "/tmp/t", "{dir}/libviewertest.so" becomes "/tmp/t/libviewertest.so".
std::string Filled(std::string text, const std::string &dir) {
    // Each round searches from the start again, so the loop ends only if dir does not itself
    // contain "{dir}". The 5 is the length of that mark.
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir);
    return text;
}

// Each case puts its library in place, opens a help file, runs one RegisterRoutine macro and then
// judges the outcome by three traces: the log, the list of registered routines and the message
// boxes.
TEST_P(LibraryNames, AreFoundBesideTheHelpFileAndInTheLibraryFolderOnly) {
    const LibraryCase &c = GetParam();
    const std::filesystem::path library = qvtest::BinaryDir() / "libviewertest.so";
    // The file has to be there before the macro runs, since the macro is what looks for it. The
    // parent folder is created first, as "help/sub" does not exist until a case needs it.
    if (c.placed[0] != '\0') {
        const std::filesystem::path to = files / c.placed;
        std::filesystem::create_directories(to.parent_path());
        if (c.link)
            std::filesystem::create_symlink(library, to);
        else
            std::filesystem::copy_file(library, to);
    }
    // Set before the help file opens, so that the refusal already holds for whatever opening does.
    view->programs().SetRefusePrograms(c.refusePrograms);
    Instance *i = view->Open(WriteProject({}));
    ASSERT_NE(i, nullptr);
    // Drops what opening logged; the counts below are then of the macro alone.
    view->log().Clear();
    // Arranged ahead of the macro, because the box comes up while the macro runs.
    if (c.message[0] != '\0')
        AnswerNextBox();
    const std::string name = Filled(c.name, files.path().string());
    // The C++ literal "sub\\viewertest.dll" holds a single backslash, and the log must give the
    // name back exactly as it was put in here.
    i->RunMacro("RegisterRoutine(`" + name + "', `" + c.routine + "', `u=S')");
    std::vector<viewer::LogEntry> loads = view->log().OfKind("library");
    if (c.loadedFrom[0] == '\0') {
        // The text after << is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(loads.empty()) << loads.front().Text();
        std::vector<viewer::LogEntry> refused = view->log().OfKind("refused");
        // An ASSERT, not an EXPECT, since refused[0] is read next.
        ASSERT_EQ(refused.size(), 1u) << view->log().Text();
        EXPECT_EQ(refused[0].Get("request"), "library");
        EXPECT_EQ(refused[0].Get("name"), name);
        EXPECT_TRUE(i->routines().empty());
    } else {
        ASSERT_EQ(loads.size(), 1u) << view->log().Text();
        const std::string from = c.loadedFrom;
        // rfind with position 0 tests for a prefix. "bin/libviewertest.so" loses its first 4
        // characters and is looked for in BinaryDir, while "help/sub/libviewertest.so" is taken
        // below the test's folder.
        const std::filesystem::path expected =
            from.rfind("bin/", 0) == 0 ? qvtest::BinaryDir() / from.substr(4) : files / from;
        EXPECT_EQ(std::filesystem::path(loads[0].Get("file")), std::filesystem::absolute(expected).lexically_normal());
        EXPECT_EQ(loads[0].Get("name"), name);
        EXPECT_EQ(i->routines().size(), 1u);
        // Calling the routine shows that the registration leads to working code. Other routines
        // are only registered, as the recorded call expected here is that of TESTS.
        if (std::string(c.routine) == "TESTS") {
            ClearRecords();
            EXPECT_TRUE(i->RunMacro("TESTS(`called')"));
            EXPECT_EQ(Records("call "), std::vector<std::string>{"call TESTS called"});
        }
    }
    // Checked for loads and refusals alike: a case without a message must also bring up no box.
    if (c.message[0] == '\0') {
        EXPECT_TRUE(win16::MessageBoxes().empty()) << win16::MessageBoxes()[0].text;
    } else {
        ASSERT_EQ(win16::MessageBoxes().size(), 1u);
        EXPECT_EQ(win16::MessageBoxes()[0].text, Filled(c.message, files.path().string()));
    }
}

// The library's name is written out here, so only a case whose name is exactly "viewertest.dll"
// can expect this text.
const char kNoPrograms[] = "This help file asked to load the library \"viewertest.dll\", which was refused: this "
                           "viewer starts no program and loads no library but its own (--no-programs). Further "
                           "requests are refused without a word.";

// Designated initializers must follow the order of the fields in LibraryCase. The second case and
// the last are a pair: a copy beside the help file normally wins over the library folder, but with
// programs refused the copy of qvnav is passed over for the one in "bin/". The path
// sub\..\..\help\x.dll goes into sub, back, out of the help folder and in again; it is refused
// although it ends where it began, and no file is placed for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryNames,
    ::testing::Values(
        LibraryCase{.what = "a plain name from the library folder", .name = "viewertest.dll",
                    .loadedFrom = "bin/libviewertest.so"},
        LibraryCase{.what = "a plain name beside the help file first", .name = "VIEWERTEST.DLL",
                    .placed = "help/libviewertest.so", .loadedFrom = "help/libviewertest.so"},
        LibraryCase{.what = "a name in a folder below the help file", .name = "sub\\viewertest.dll",
                    .placed = "help/sub/libviewertest.so", .loadedFrom = "help/sub/libviewertest.so"},
        LibraryCase{.what = "an absolute path", .name = "{dir}/libviewertest.so", .placed = "libviewertest.so",
                    .message = "The library {dir}/libviewertest.so is not loaded: a library is not taken by an "
                               "absolute path."},
        LibraryCase{.what = "a system library by its absolute path", .name = "/lib/x86_64-linux-gnu/libc.so.6",
                    .message = "The library /lib/x86_64-linux-gnu/libc.so.6 is not loaded: a library is not taken "
                               "by an absolute path.",
                    .routine = "system"},
        LibraryCase{.what = "a DOS drive", .name = "C:\\WINDOWS\\VIEWERTEST.DLL",
                    .message = "The library C:\\WINDOWS\\VIEWERTEST.DLL is not loaded: a library is not taken by "
                               "an absolute path."},
        LibraryCase{.what = "a path out of the help file's folder", .name = "..\\libviewertest.so",
                    .placed = "libviewertest.so",
                    .message = "The library ..\\libviewertest.so is not loaded: a library is not taken from "
                               "outside the help file's folder."},
        LibraryCase{.what = "a path out of the folder and back into it", .name = "sub\\..\\..\\help\\x.dll",
                    .message = "The library sub\\..\\..\\help\\x.dll is not loaded: a library is not taken from "
                               "outside the help file's folder."},
        LibraryCase{.what = "a link out of the help file's folder", .name = "linked.dll",
                    .placed = "help/linked.dll", .link = true,
                    .message = "The library linked.dll is not loaded: the file in the help file's folder is a link "
                               "to a file outside it."},
        LibraryCase{.what = "no programs: a library of the help file", .name = "viewertest.dll",
                    .refusePrograms = true, .message = kNoPrograms},
        LibraryCase{.what = "no programs: the system's own, not a copy beside the help file", .name = "QVNAV.DLL",
                    .placed = "help/libqvnav.so", .refusePrograms = true, .loadedFrom = "bin/libqvnav.so",
                    .routine = "ISW95"}),
    [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// With programs refused, qvnav's EXECFILE and SHORTCUT start nothing on either Windows
// version: on 3.1 the shell refuses ShellExecute and WinExec, on Windows 95 the viewer's own
// ExecFile and ShortCut, which qvnav hands them to, refuse before they start anything. Each
// request is logged; the person is told once, of the first.
struct ProgramCase {
    const char *version;
    // At most three entries, because the test pairs each with one of its three program names by
    // index.
    std::vector<std::string> functions; // of the refused requests, in order
};

void PrintTo(const ProgramCase &c, std::ostream *os) { *os << c.version; }

class RefusedPrograms : public ViewerTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(RefusedPrograms, StartNothingAndAreToldOnce) {
    // The version comes before Open, so that the help file runs under it from the start.
    ASSERT_TRUE(win16::SetWindowsVersion(GetParam().version));
    view->programs().SetRefusePrograms(true);
    // The formats match the calls below in number of arguments: four for EXECFILE, five for
    // SHORTCUT.
    Instance *i = view->Open(WriteProject({"RegisterRoutine(\"QVNAV.DLL\", \"EXECFILE\", \"u=SSuS\")",
                                           "RegisterRoutine(\"QVNAV.DLL\", \"SHORTCUT\", \"u=SSUUS\")"}));
    ASSERT_NE(i, nullptr);
    view->log().Clear();
    // One answer for three requests: the second and third must bring up no box.
    AnswerNextBox();
    // The macros run in the order written, which fixes the order of the refusals. RunMacro is
    // expected to return true although each request is refused.
    EXPECT_TRUE(i->RunMacro("EXECFILE(`touch', `made', 1, `'); SHORTCUT(`NoSuchClass', `xterm', 1, 0, `');"
                            "EXECFILE(`notepad.exe', `a.txt', 1, `')"));
    std::vector<std::string> refused;
    for (const viewer::LogEntry &e : view->log().OfKind("refused")) {
        EXPECT_EQ(e.Get("request"), "program") << e.Text();
        refused.push_back(e.Get("function") + " " + e.Get("file"));
    }
    std::vector<std::string> expected;
    // The programs are the same on both versions and only the refusing function differs: "3.10"
    // expects "ShellExecute touch", "WinExec xterm", "ShellExecute notepad.exe". For SHORTCUT the
    // file is its second argument.
    const char *programs[] = {"touch", "xterm", "notepad.exe"};
    for (size_t n = 0; n < GetParam().functions.size(); ++n)
        expected.push_back(GetParam().functions[n] + " " + programs[n]);
    // Comparing whole lists also catches a missing, extra or reordered refusal.
    EXPECT_EQ(refused, expected);
    EXPECT_TRUE(view->log().OfKind("exec").empty()); // the shell started nothing
    // Holds for an empty list too, as when the viewer refuses before the shell is asked.
    for (const win16::ShellRequest &r : win16::ShellRequests())
        EXPECT_TRUE(r.refused && !r.started) << r.file;
    ASSERT_EQ(win16::MessageBoxes().size(), 1u);
    // The box names "touch", the first request, which shows that it was not a later one that was
    // told.
    EXPECT_EQ(win16::MessageBoxes()[0].text,
              "This help file asked to start the program \"touch\", which was refused: this viewer starts no "
              "program and loads no library but its own (--no-programs). Further requests are refused without a "
              "word.");
}

INSTANTIATE_TEST_SUITE_P(Versions, RefusedPrograms,
                         ::testing::Values(ProgramCase{"3.10", {"ShellExecute", "WinExec", "ShellExecute"}},
                                           ProgramCase{"3.95", {"ExecFile", "ShortCut", "ExecFile"}}),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.version); });

} // namespace
} // namespace viewertest
