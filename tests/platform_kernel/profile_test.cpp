// Profile files: reading and writing WIN.INI and private profile files with Windows rules.
#include <test_support.h>
#include <windows.h>

#include <csignal>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test works on files in windowsDir, where a profile name without a path is looked up. The
// tests set up raw bytes, call the profile functions, then check both the answer and the bytes
// left on disk.
class ProfileTest : public qvtest::PlatformTest {
protected:
    qvtest::TempDir elsewhere; // a folder apart from the Windows directory
    void WriteIni(const std::string &name, const std::string &text) { windowsDir.Write(name, text); }
    std::string ReadIni(const std::string &name) { return qvtest::ReadFile(windowsDir / name); }
    // Answers the permission bits only; the mask drops the file type that st_mode also carries, so
    // the result compares directly with the mode given to chmod.
    mode_t ModeOf(const std::string &name) {
        struct stat st {};
        EXPECT_EQ(::stat((windowsDir / name).c_str(), &st), 0) << name;
        return st.st_mode & 07777;
    }
    // The names in the Windows directory, apart from the given one.
    std::vector<std::string> OtherFiles(const std::string &name) {
        // An empty list is how the tests show that writing left no temporary or other helper file
        // beside the profile. Names are compared exactly, case included, and subfolders are not
        // entered.
        std::vector<std::string> others;
        for (auto &entry : std::filesystem::directory_iterator(windowsDir.path()))
            if (entry.path().filename() != name)
                others.push_back(entry.path().filename().string());
        return others;
    }
};

// Runs body in a child process and answers its process id; the child ends when it is done.
template <typename Body> pid_t InChild(Body body) {
    // fork copies the whole test program, so the child must leave through _exit: a normal return
    // would run the rest of the test, and the fixture's clean-up, a second time on the same
    // folders. What the child finds out cannot reach the parent except through files or its exit
    // status.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

// Answers the raw wait status, not the exit code: 0 means the child ended by itself with code 0,
// while a child ended by a signal gives a non-zero value.
int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Each line serves a case of the tests below: blanks round the key and value, digits followed by
// letters, a negative number, one past 16 bits, an empty value, and TO in two sections. [Other]
// must stay last and end with a line end, as one test expects a new key there to be the old text
// plus one line.
const char *const kQvnavIni = "[Options]\r\n"
                              "; remembered choices\r\n"
                              "TO = 1 \r\n"
                              "cs=0\r\n"
                              "NR=12abc\r\n"
                              "SP=   7\r\n"
                              "BA=-3\r\n"
                              "Big=70000\r\n"
                              "Empty=\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "TO=other section\r\n";

TEST_F(ProfileTest, StringLookupIgnoresCaseAndFallsBackToTheDefault) {
    WriteIni("qvnav.ini", kQvnavIni);
    struct Case {
        const char *section, *key, *def;
        int size;
        const char *text;
        // The count is the length of the text stored, without its closing zero. With a size of 6,
        // "other section" becomes "other" and the count is 5; a default is cut the same way,
        // "fallback" at size 4 giving "fal" and 3.
        int count;
    } cases[] = {
        {"Options", "TO", "d", 80, "1", 1},
        {"OPTIONS", "to", "d", 80, "1", 1},
        {"options", "CS", "d", 80, "0", 1},
        {"Other", "To", "d", 80, "other section", 13},
        {"Other", "TO", "d", 6, "other", 5}, // cut to size - 1
        {"Options", "Empty", "d", 80, "", 0},
        {"Options", "Missing", "fallback", 80, "fallback", 8},
        {"Options", "Missing", "fallback", 4, "fal", 3},
        {"Options", "Missing", nullptr, 80, "", 0},
        {"NoSection", "TO", "dflt", 80, "dflt", 4},
        {"Options", "remembered choices", "d", 80, "d", 1}, // a comment is no key
    };
    for (const Case &c : cases) {
        char buf[100];
        // The filling makes a write past the stated size visible: buf[c.size] must still be '#'.
        // The largest size used is 80, so that index stays inside the 100 bytes.
        std::memset(buf, '#', sizeof buf);
        int n = GetPrivateProfileString(c.section, c.key, c.def, buf, c.size, "qvnav.ini");
        EXPECT_EQ(n, c.count) << c.section << "/" << c.key;
        EXPECT_STREQ(buf, c.text) << c.section << "/" << c.key;
        EXPECT_EQ(buf[c.size], '#');
    }
    // The file name is matched without regard to case, too.
    char buf[8];
    EXPECT_EQ(GetPrivateProfileString("Options", "TO", "", buf, sizeof buf, "QVNAV.INI"), 1);
}

TEST_F(ProfileTest, IntReadsLeadingDigitsAsUnsigned16Bit) {
    WriteIni("qvnav.ini", kQvnavIni);
    struct Case {
        const char *key;
        // The default comes back when no number can be taken: for a missing key, an empty value
        // and the negative "-3". Results are cut to 16 bits, so 70000 reads as 4464 and a default
        // of -1 as 0xFFFF.
        int def;
        UINT expected;
    } cases[] = {
        {"TO", 5, 1},       {"NR", 5, 12},      {"SP", 5, 7},     {"BA", 5, 5},
        {"Empty", 9, 9},    {"Missing", 42, 42}, {"Missing", -1, 0xFFFF},
        {"Big", 0, 70000 & 0xFFFF},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetPrivateProfileInt("options", c.key, c.def, "qvnav.ini"), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 3, "missing.ini"), 3u);
}

TEST_F(ProfileTest, NullKeyListsTheSectionsKeys) {
    WriteIni("qvnav.ini", kQvnavIni);
    char buf[64];
    std::memset(buf, '#', sizeof buf);
    int n = GetPrivateProfileString("Options", nullptr, "", buf, sizeof buf, "qvnav.ini");
    // The seven names with their zeros make 25 bytes, and the literal adds one more zero of its
    // own. The count is therefore sizeof expected - 1, while the comparison covers all 26 bytes,
    // the closing double zero included. The comment line of the section is not listed.
    const char expected[] = "TO\0cs\0NR\0SP\0BA\0Big\0Empty\0";
    ASSERT_EQ(n, static_cast<int>(sizeof expected - 1));
    EXPECT_EQ(std::memcmp(buf, expected, sizeof expected), 0);
    // A small buffer keeps only whole names and the double zero.
    std::memset(buf, '#', sizeof buf);
    n = GetPrivateProfileString("Options", nullptr, "", buf, 8, "qvnav.ini");
    // "TO" and "cs" with their zeros take 6 bytes and the closing zero a seventh. "NR" would need
    // three more, which 8 bytes cannot hold, so it is left out whole rather than cut.
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::memcmp(buf, "TO\0cs\0\0", 7), 0);
    EXPECT_EQ(buf[8], '#');
}

TEST_F(ProfileTest, WritingOneKeyKeepsEveryOtherLine) {
    WriteIni("qvnav.ini", "; settings\n[Options]\nTO=1\n; note\nCS = 0\n\n[Other]\nKeep=this\n");
    EXPECT_TRUE(WritePrivateProfileString("OPTIONS", "cs", "1", "qvnav.ini"));
    // The changed line is written anew with the caller's spelling, so "CS = 0" becomes "cs=1",
    // whereas the section's header keeps its own. The lines that ended in LF alone all come back
    // with CR LF.
    EXPECT_EQ(ReadIni("qvnav.ini"),
              "; settings\r\n[Options]\r\nTO=1\r\n; note\r\ncs=1\r\n\r\n[Other]\r\nKeep=this\r\n");
}

TEST_F(ProfileTest, NewKeyGoesToTheEndOfItsSectionAndNewSectionToTheEndOfTheFile) {
    WriteIni("qvnav.ini", "[Options]\r\nTO=1\r\n\r\n[Other]\r\nKeep=this\r\n");
    EXPECT_TRUE(WritePrivateProfileString("Options", "POS", "3", "qvnav.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Fresh", "A", "b c", "qvnav.ini"));
    // The new key goes in front of the blank line that closes its section, so the gap before
    // [Other] survives. The new section gets a blank line ahead of it.
    EXPECT_EQ(ReadIni("qvnav.ini"), "[Options]\r\nTO=1\r\nPOS=3\r\n\r\n[Other]\r\nKeep=this\r\n"
                                    "\r\n[Fresh]\r\nA=b c\r\n");
    char buf[16];
    GetPrivateProfileString("fresh", "a", "", buf, sizeof buf, "qvnav.ini");
    EXPECT_STREQ(buf, "b c");
}

TEST_F(ProfileTest, NullValueDeletesTheKeyAndNullKeyTheSection) {
    WriteIni("qvnav.ini", "[Options]\r\nTO=1\r\nCS=0\r\n[Other]\r\nKeep=this\r\n[Last]\r\nX=1\r\n");
    EXPECT_TRUE(WritePrivateProfileString("Options", "to", nullptr, "qvnav.ini"));
    EXPECT_EQ(ReadIni("qvnav.ini"), "[Options]\r\nCS=0\r\n[Other]\r\nKeep=this\r\n[Last]\r\nX=1\r\n");
    // With a null key the header goes along with its lines, and the section after it must stay
    // untouched. The name is matched without regard to case here too.
    EXPECT_TRUE(WritePrivateProfileString("other", nullptr, nullptr, "qvnav.ini"));
    EXPECT_EQ(ReadIni("qvnav.ini"), "[Options]\r\nCS=0\r\n[Last]\r\nX=1\r\n");
}

TEST_F(ProfileTest, WinIniLivesInTheWindowsDirectory) {
    EXPECT_TRUE(WriteProfileString("Windows Help", "M_WindowPosition", "[10,20,300,400,0]"));
    EXPECT_EQ(ReadIni("WIN.INI"), "[Windows Help]\r\nM_WindowPosition=[10,20,300,400,0]\r\n");
    char buf[49];
    EXPECT_EQ(GetProfileString("windows help", "m_windowposition", "", buf, sizeof buf), 17);
    EXPECT_STREQ(buf, "[10,20,300,400,0]");
    WriteProfileString("Windows Help", "Count", "  33 items");
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 33 items" gives 33.
    EXPECT_EQ(GetProfileInt("Windows Help", "Count", 0), 33);
    // A negative default comes back as -4 here, where GetPrivateProfileInt above answers a default
    // of -1 as 0xFFFF.
    EXPECT_EQ(GetProfileInt("Windows Help", "Missing", -4), -4);
    // A lower-case win.ini that is already there is the one used.
    std::filesystem::remove(windowsDir / "WIN.INI");
    WriteIni("win.ini", "[Windows Help]\nX=1\n");
    EXPECT_EQ(GetProfileInt("Windows Help", "X", 0), 1);
}

TEST_F(ProfileTest, PathNamesAreTakenAsTheyStandAndNoTemporaryFileRemains) {
    // Hides the fixture's member of the same name. The folder starts empty, so the count of 1
    // below means the profile alone is in it.
    qvtest::TempDir elsewhere;
    std::string path = (elsewhere / "custom.ini").string();
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "V", path.c_str()));
    EXPECT_EQ(qvtest::ReadFile(path), "[S]\r\nK=V\r\n");
    int files = 0;
    for (auto &entry : std::filesystem::directory_iterator(elsewhere.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(std::filesystem::exists(windowsDir / "custom.ini"));
}

TEST_F(ProfileTest, WritingKeepsTheFilesMode) {
    // A writer that puts a new file in place of the old one has to carry the mode over. 0664 shows
    // this best: under the common umask of 022 a freshly made file would not get the group's write
    // bit.
    for (mode_t mode : {0600, 0640, 0644, 0664}) {
        WriteIni("qvnav.ini", kQvnavIni);
        ASSERT_EQ(::chmod((windowsDir / "qvnav.ini").c_str(), mode), 0);
        EXPECT_TRUE(WritePrivateProfileString("Options", "TO", "0", "qvnav.ini"));
        EXPECT_EQ(ModeOf("qvnav.ini"), mode) << std::oct << mode;
        // The default of 9 tells a value really written and read, 0, from a read that failed.
        EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 0u);
    }
}

TEST_F(ProfileTest, ReadOnlyFilesAreNotWritten) {
    struct Case {
        const char *file;
        mode_t mode;
        bool winIni; // written through WriteProfileString
    } cases[] = {
        {"qvnav.ini", 0444, false},
        {"qvnav.ini", 0400, false},
        {"WIN.INI", 0444, true},
    };
    for (const Case &c : cases) {
        WriteIni(c.file, kQvnavIni);
        ASSERT_EQ(::chmod((windowsDir / c.file).c_str(), c.mode), 0);
        BOOL written = c.winIni ? WriteProfileString("Options", "TO", "0")
                                : WritePrivateProfileString("Options", "TO", "0", c.file);
        EXPECT_FALSE(written) << c.file << " " << std::oct << c.mode;
        // Deleting a key or a section is refused the same way.
        EXPECT_FALSE(WritePrivateProfileString("Options", nullptr, nullptr, c.file));
        // A refused write must leave the file as it was byte for byte, not merely with the same
        // values.
        EXPECT_EQ(ReadIni(c.file), kQvnavIni) << c.file;
        EXPECT_EQ(ModeOf(c.file), c.mode);
        EXPECT_TRUE(OtherFiles(c.file).empty());
        ::chmod((windowsDir / c.file).c_str(), 0644);
        // The next row needs a clean folder: a qvnav.ini left here would be counted by OtherFiles
        // in the WIN.INI row.
        std::filesystem::remove(windowsDir / c.file);
    }
}

TEST_F(ProfileTest, TemporaryFileOfAKilledWriterIsReplaced) {
    struct Case {
        const char *what;
        const char *stale; // contents of the left-over temporary file
        mode_t mode;
    } cases[] = {
        {"half a file", "[Options]\r\nTO=", 0644},
        {"an unwritable one", "junk", 0444},
        {"an empty one", "", 0600},
    };
    for (const Case &c : cases) {
        WriteIni("qvnav.ini", kQvnavIni);
        // The left-over stands under the profile's name with ".tmp" added. In the 0444 row it
        // cannot simply be opened for writing by an ordinary user, yet the write must still
        // succeed and leave nothing behind.
        WriteIni("qvnav.ini.tmp", c.stale);
        ::chmod((windowsDir / "qvnav.ini.tmp").c_str(), c.mode);
        EXPECT_TRUE(WritePrivateProfileString("Other", "NEW", "1", "qvnav.ini")) << c.what;
        EXPECT_EQ(ReadIni("qvnav.ini"), std::string(kQvnavIni) + "NEW=1\r\n") << c.what;
        EXPECT_TRUE(OtherFiles("qvnav.ini").empty()) << c.what;
    }

    // Writers killed at any moment leave the file whole: the old text or the new one.
    WriteIni("qvnav.ini", kQvnavIni);
    // The wait before the kill grows from 500 to 13,800 microseconds over the 20 rounds, so that
    // the signal hits the writer at different points of its work.
    for (int kill = 0; kill < 20; ++kill) {
        pid_t writer = InChild([] {
            // This loop has no end, so the child never reaches _exit; only the signal stops it.
            for (int i = 0;; ++i)
                WritePrivateProfileString("Other", "N", std::to_string(i).c_str(), "qvnav.ini");
        });
        ::usleep(static_cast<useconds_t>(500 + 700 * kill));
        ::kill(writer, SIGKILL);
        // The dead writer is waited for before the file is read, so nothing can change the profile
        // during the checks.
        WaitFor(writer);
        char buf[40];
        // "other section" has 13 characters and stands in the section being rewritten, near the
        // end of the file, where a cut would show first; SP checks the first section.
        EXPECT_EQ(GetPrivateProfileString("Other", "TO", "", buf, sizeof buf, "qvnav.ini"), 13);
        EXPECT_EQ(GetPrivateProfileInt("Options", "SP", 0, "qvnav.ini"), 7u);
    }
    // One more write after all the kills must go through, and it clears away whatever temporary
    // file the last killed writer left.
    EXPECT_TRUE(WritePrivateProfileString("Other", "N", "done", "qvnav.ini"));
    EXPECT_TRUE(OtherFiles("qvnav.ini").empty());
}

TEST_F(ProfileTest, WritersInTwoProcessesLoseNoKey) {
    WriteIni("qvnav.ini", kQvnavIni);
    constexpr int kKeys = 150;
    auto writer = [](const char *prefix) {
        // The prefix is captured by value because the returned function outlives the call that
        // made it.
        return [prefix] {
            for (int i = 0; i < kKeys; ++i) {
                std::string key = prefix + std::to_string(i);
                // Every write reads the profile, changes one line and stores the whole text. If
                // the two processes could overlap in that, one would store a text read before the
                // other's key was added, and that key would be lost.
                WritePrivateProfileString("Options", key.c_str(), key.c_str(), "qvnav.ini");
            }
        };
    };
    pid_t a = InChild(writer("A"));
    pid_t b = InChild(writer("B"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // Status 0 says only that the child ran to its end; whether its writes took effect is checked
    // by reading all 300 keys below.
    EXPECT_EQ(WaitFor(a), 0);
    EXPECT_EQ(WaitFor(b), 0);
    for (const char *prefix : {"A", "B"}) {
        for (int i = 0; i < kKeys; ++i) {
            std::string key = prefix + std::to_string(i);
            char buf[16] = "";
            GetPrivateProfileString("Options", key.c_str(), "", buf, sizeof buf, "qvnav.ini");
            EXPECT_EQ(std::string(buf), key);
        }
    }
    // Every line that was there before is kept.
    char buf[40];
    EXPECT_EQ(GetPrivateProfileString("Other", "TO", "", buf, sizeof buf, "qvnav.ini"), 13);
    EXPECT_TRUE(OtherFiles("qvnav.ini").empty());
}

// Profiles that are not plain files of a sensible size, as WIN.INI and as a private profile:
// reading answers at once (a FIFO with no writer would block an ordinary open for good, a
// link to /dev/zero read without end) and sees what a regular file shows of them; writing
// goes through a link to its target and refuses what it could not write without loss.
TEST_F(ProfileTest, ProfilesThatAreNoPlainFileAnswerAtOnce) {
    ::alarm(60); // a read that blocks ends the test
    // The comment line of 71,680 characters pushes NR past the first 64 KB while TO stays within
    // them. TO therefore reads as 1 and NR as the default. A write is refused, since storing only
    // the part that was read would cut the file.
    const std::string big = std::string("[Options]\r\nTO=1\r\n") + std::string(70 * 1024, ';') + "\r\nNR=5\r\n";
    struct Case {
        const char *what;
        std::function<void(const std::filesystem::path &)> make;
        const char *to; // TO of [Options] as read, "d" the default
        const char *nr;
        bool written;    // whether a write is taken
        // A refused write leaves the earlier answer, "d" or "1"; only the link to a regular file
        // takes the write and reads 2 afterwards.
        const char *kept; // after a write: TO read again
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "d", "d", false,
         "d"},
        {"a link to /dev/zero", [](const std::filesystem::path &p) { std::filesystem::create_symlink("/dev/zero", p); },
         "d", "d", false, "d"},
        {"a folder", [](const std::filesystem::path &p) { std::filesystem::create_directory(p); }, "d", "d", false, "d"},
        {"a file past 64 KB",
         [&](const std::filesystem::path &p) { std::ofstream(p, std::ios::binary) << big; }, "1", "d", false, "1"},
        {"a link to a profile elsewhere",
         [this](const std::filesystem::path &p) {
             // The target is written afresh each time, so the second round starts from TO=1 again
             // and not from the 2 stored by the first.
             elsewhere.Write("kept.ini", "[Options]\r\nTO=1\r\nNR=5\r\n");
             std::filesystem::create_symlink(elsewhere / "kept.ini", p);
         },
         "1", "5", true, "2"},
    };
    for (bool winIni : {true, false}) {
        for (const Case &c : cases) {
            const std::string name = winIni ? "WIN.INI" : "qvnav.ini";
            const std::string what = std::string(c.what) + " as " + name;
            // Both names are cleared, as the second round would otherwise find the last WIN.INI
            // among the other files. remove_all deletes a link itself and not what it points to.
            for (const char *old : {"WIN.INI", "qvnav.ini"})
                std::filesystem::remove_all(windowsDir / old);
            c.make(windowsDir / name);
            auto read = [&](const char *key) {
                char value[16] = "";
                if (winIni)
                    GetProfileString("Options", key, "d", value, sizeof value);
                else
                    GetPrivateProfileString("Options", key, "d", value, sizeof value, name.c_str());
                return std::string(value);
            };
            EXPECT_EQ(read("TO"), c.to) << what;
            EXPECT_EQ(read("NR"), c.nr) << what;
            BOOL written = winIni ? WriteProfileString("Options", "TO", "2")
                                  : WritePrivateProfileString("Options", "TO", "2", name.c_str());
            EXPECT_EQ(written != FALSE, c.written) << what;
            EXPECT_EQ(read("TO"), c.kept) << what;
            // rfind from position 0 asks whether the case's name begins with "a link". Replacing
            // the link by a regular file would make the write look successful while the target
            // kept its old text.
            EXPECT_EQ(std::filesystem::is_symlink(windowsDir / name),
                      std::string(c.what).rfind("a link", 0) == 0) << what << ": the link stays a link";
            if (std::string(c.what) == "a file past 64 KB") {
                // Only this case is read back directly; opening the FIFO in this way would block.
                EXPECT_EQ(ReadIni(name), big) << what << " is not cut";
            }
            EXPECT_TRUE(OtherFiles(name).empty()) << what;
        }
    }
    // The link case comes last in the list, so this sees the target after the write as a private
    // profile: TO changed, the other line kept.
    EXPECT_EQ(qvtest::ReadFile(elsewhere / "kept.ini"), "[Options]\r\nTO=2\r\nNR=5\r\n");
    ::alarm(0);
}

// A profile read again and again is read from disk only when it changed: an edit by another
// program, in place or by a new file, shows at the next read.
TEST_F(ProfileTest, AChangedProfileIsReadAgain) {
    WriteIni("qvnav.ini", "[Options]\r\nTO=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 1u);
    // The second read of an unchanged file may be answered from memory and must agree with the
    // first.
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 1u);
    {
        // In place, as an editor that writes over the file does, to the same size.
        FILE *f = std::fopen((windowsDir / "qvnav.ini").c_str(), "r+");
        ASSERT_NE(f, nullptr);
        // The mode "r+" does not empty the file, and the new text has the same 17 bytes as the
        // old. Neither the file's identity nor its size tells of this edit, so a check resting on
        // those two alone would still answer 1.
        std::fputs("[Options]\r\nTO=3\r\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 3u);
    WriteIni("qvnav.ini", "[Options]\r\nTO=4\r\nCS=1\r\n");
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 4u);
    std::filesystem::remove(windowsDir / "qvnav.ini");
    // Text remembered from a file must not outlive it: once the file is gone, the default is the
    // answer.
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 9u);
    EXPECT_TRUE(WritePrivateProfileString("Options", "TO", "5", "qvnav.ini"));
    EXPECT_EQ(GetPrivateProfileInt("Options", "TO", 9, "qvnav.ini"), 5u);
}

TEST_F(ProfileTest, BadArgumentsAreRefusedWithoutWriting) {
    char buf[4] = "abc";
    // With a size of 0 there is no room even for the closing zero, so the buffer must stay as it
    // was.
    EXPECT_EQ(GetPrivateProfileString("S", "K", "d", buf, 0, "x.ini"), 0);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(GetPrivateProfileString("S", "K", "d", nullptr, 10, "x.ini"), 0);
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", ""));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "K", "V", "x.ini"));
    // Neither the reads nor the write refused for its null section may create the file.
    EXPECT_FALSE(std::filesystem::exists(windowsDir / "x.ini"));
}

} // namespace
