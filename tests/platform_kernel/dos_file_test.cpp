// The DOS run-time's text-mode and binary file reading.
#include <test_support.h>
#include <windows.h>

#include <win16/host.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos = win16::dos;

namespace {

class DosFileTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        if (!win16::VectorWidthAvailable(win16::GetSettings().vectorWidth))
            GTEST_SKIP() << "the processor has no vectors of " << win16::GetSettings().vectorWidth << " bytes";
    }
    std::string Path(const std::string &name) { return (windowsDir / name).string(); }

    // Everything fgets hands out, lines separated by '|'.
    std::string Lines(const std::string &bytes, int bufferSize = 256) {
        windowsDir.Write("f.txt", bytes);
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // string does not allow.
        dos::File *f = dos::fopen(Path("f.txt").c_str(), "r");
        EXPECT_NE(f, nullptr);
        std::string out;
        std::vector<char> buf(static_cast<size_t>(bufferSize));
        // A last line without LF is still handed out, so "one\ntwo" gives "one\n|two|". Only the
        // call after it returns null, and by then the end of file must be set.
        while (dos::fgets(buf.data(), bufferSize, f) != nullptr)
            out += std::string(buf.data()) + "|";
        EXPECT_TRUE(dos::feof(f));
        dos::fclose(f);
        return out;
    }
};

TEST_F(DosFileTest, TextModeTranslatesLineEndsAndStopsAtCtrlZ) {
    struct Case {
        const char *name;
        std::string bytes;
        std::string lines;
    } cases[] = {
        {"CR LF reads as LF", "one\r\ntwo\r\n", "one\n|two\n|"},
        {"LF alone", "one\ntwo", "one\n|two|"},
        {"lone CR reads as itself", "a\rb\r\nc", "a\rb\n|c|"},
        {"CR CR LF", "a\r\r\nb", "a\r\n|b|"},
        {"CR at the end", "a\r", "a\r|"},
        {"0x1A ends the file", "one\r\ntw\x1Ao\r\nthree\r\n", "one\n|tw|"},
        {"0x1A at the start", "\x1A" "rest", ""},
        {"empty file", "", ""},
    };
    // Only a CR directly before an LF is dropped. In "a\r\r\nb" the first CR is followed by
    // another CR and stays, while the second joins the LF, which gives "a\r\n|b|".
    for (const Case &c : cases)
        EXPECT_EQ(Lines(c.bytes), c.lines) << c.name;
}

TEST_F(DosFileTest, FgetsReadsAtMostNMinusOneCharacters) {
    // A buffer of 4 holds three characters and the NUL, so "abcdefg" comes out as "abc", "def" and
    // "g\n".
    EXPECT_EQ(Lines("abcdefg\r\nhi\r\n", 4), "abc|def|g\n|hi\n|");
    // A CR LF split by the buffer limit still reads as one LF.
    EXPECT_EQ(Lines("abc\r\nd", 4), "abc|\n|d|");
}

TEST_F(DosFileTest, BinaryModeReadsBytesUnchanged) {
    // The literal is split after \x1A because the hex escape would otherwise take in the following
    // "c". The explicit length covers all 8 bytes.
    std::string bytes = std::string("a\r\nb\x1A" "c\rd", 8);
    windowsDir.Write("b.bin", bytes);
    dos::File *f = dos::fopen(Path("b.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    // Asking for 16 bytes when the file has 8 runs into the end, so the end of file is set
    // afterwards. The 0x1A in the middle must not stop a binary read.
    EXPECT_EQ(dos::fread(buf, 1, sizeof buf, f), bytes.size());
    EXPECT_EQ(std::string(buf, bytes.size()), bytes);
    EXPECT_TRUE(dos::feof(f));
    dos::fclose(f);
}

TEST_F(DosFileTest, FreadInTextModeTranslatesAndCountsWholeItems) {
    windowsDir.Write("t.txt", "ab\r\ncd\r\ne");
    dos::File *f = dos::fopen(Path("t.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(dos::fread(buf, 2, 4, f), 3u); // "ab\ncd\ne": 7 characters, 3 whole pairs
    // The odd seventh character is stored although it is not counted. The zeroed buffer supplies
    // the NUL for the comparison.
    EXPECT_EQ(std::string(buf), "ab\ncd\ne");
    dos::fclose(f);
}

TEST_F(DosFileTest, SeekAndTellUseByteOffsetsInTheFile) {
    windowsDir.Write("s.txt", "line1\r\nline2\r\nline3\r\n");
    dos::File *f = dos::fopen(Path("s.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[32];
    ASSERT_NE(dos::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_EQ(dos::ftell(f), 7); // past "line1\r\n", not the 6 characters handed out
    // Each line takes 7 bytes in the file, so offset 14 is the start of the third.
    EXPECT_EQ(dos::fseek(f, 14, SEEK_SET), 0);
    ASSERT_NE(dos::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "line3\n");
    EXPECT_EQ(dos::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_TRUE(dos::feof(f));
    // The file has 21 bytes and the position is at its end, so going back 7 lands on the "l" of
    // "line3".
    EXPECT_EQ(dos::fseek(f, -7, SEEK_CUR), 0); // a seek clears the end of file
    EXPECT_FALSE(dos::feof(f));
    EXPECT_EQ(dos::fgetc(f), 'l');
    EXPECT_EQ(dos::fseek(f, -2, SEEK_END), 0);
    EXPECT_EQ(dos::fgetc(f), '\n'); // the CR LF at offset 19 reads as one LF
    // Reading that one LF consumed two bytes, from 19 to 21.
    EXPECT_EQ(dos::ftell(f), 21);
    // A target before the start of the file and an unknown origin are both refused with -1.
    EXPECT_EQ(dos::fseek(f, -1, SEEK_SET), -1);
    EXPECT_EQ(dos::fseek(f, 0, 99), -1);
    dos::fclose(f);
}

TEST_F(DosFileTest, FileNamesMatchWithoutRegardToCase) {
    windowsDir.Write("Help/PRINTER.CNT", ":Base printer.hlp\r\n");
    char resolved[512];
    std::string asked = Path("help/printer.cnt");
    // Both the directory and the file name differ in case from what is on disk, so every part of
    // the path has to be matched.
    EXPECT_TRUE(dos::ResolvePathCase(asked.c_str(), resolved, sizeof resolved));
    EXPECT_EQ(std::string(resolved), Path("Help/PRINTER.CNT"));
    dos::File *f = dos::fopen(asked.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[64];
    EXPECT_STREQ(dos::fgets(buf, sizeof buf, f), ":Base printer.hlp\n");
    dos::fclose(f);

    std::string missing = Path("help/none.cnt");
    // When nothing matches, the result is false but the buffer still receives the path as it was
    // asked for.
    EXPECT_FALSE(dos::ResolvePathCase(missing.c_str(), resolved, sizeof resolved));
    EXPECT_EQ(std::string(resolved), missing);
    EXPECT_EQ(dos::fopen(missing.c_str(), "r"), nullptr);
    char tiny[4];
    // The real path does not fit into 4 bytes: the call fails, yet leaves a string of 3 characters
    // with its NUL.
    EXPECT_FALSE(dos::ResolvePathCase(asked.c_str(), tiny, sizeof tiny));
    EXPECT_EQ(std::strlen(tiny), 3u);
}

TEST_F(DosFileTest, BadArgumentsAreRefused) {
    windowsDir.Write("x.txt", "x");
    // The file exists, so it is the mode that is refused.
    EXPECT_EQ(dos::fopen(Path("x.txt").c_str(), "w"), nullptr);
    EXPECT_EQ(dos::fopen(windowsDir.path().c_str(), "r"), nullptr); // a directory
    EXPECT_EQ(dos::fopen(nullptr, "r"), nullptr);
    EXPECT_EQ(dos::fclose(nullptr), EOF);
    EXPECT_EQ(dos::fgetc(nullptr), EOF);
    dos::File *f = dos::fopen(Path("x.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[4];
    // A size of 0 leaves no room even for the NUL.
    EXPECT_EQ(dos::fgets(buf, 0, f), nullptr);
    dos::fclose(f);
}

TEST_F(DosFileTest, OnlyRegularFilesOpenAndNothingBlocks) {
    // A FIFO without a writer would block a plain open for good; a device reads without end.
    std::string fifo = Path("pipe.xqv");
    // The owner may read and write the pipe, so permissions are not what keeps it from opening.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A directory whose name looks like that of a contents file.
    std::filesystem::create_directory(windowsDir / "APP.cnt");
    windowsDir.Write("plain.txt", "text\n");
    struct Case {
        std::string path;
        bool opens;
    } cases[] = {{fifo, false}, {Path("APP.cnt"), false}, {"/dev/zero", false},
                 {"/dev/null", false}, {Path("plain.txt"), true}};
    for (const Case &c : cases) {
        for (const char *mode : {"r", "rb"}) {
            dos::File *f = dos::fopen(c.path.c_str(), mode);
            EXPECT_EQ(f != nullptr, c.opens) << c.path << " " << mode;
            if (f != nullptr)
                dos::fclose(f);
        }
    }
}

// Reads the file with ReadLine and with fgets side by side, buffers of n bytes: each line
// of ReadLine, NULs included, and what fgets hands out (its text up to the first NUL) must
// agree, and both must end together.
void ExpectReadLineAsFgets(const std::string &path, int n, const std::string &what) {
    // Two handles on one file, so that each reader keeps its own position.
    dos::File *a = dos::fopen(path.c_str(), "r");
    dos::File *b = dos::fopen(path.c_str(), "r");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::vector<char> bufA(static_cast<size_t>(n)), bufB(static_cast<size_t>(n));
    int lines = 0;
    for (;; ++lines) {
        size_t length = 0, textLength = 0;
        const char *line = dos::ReadLine(a, bufA.data(), n, &length, &textLength);
        char *expected = dos::fgets(bufB.data(), n, b);
        ASSERT_EQ(line != nullptr, expected != nullptr) << what << ", line " << lines;
        if (line == nullptr)
            break;
        // fgets marks the end of its text with a NUL, so a NUL inside the line cuts it short. For
        // "a\0b\n" length is 4 and textLength is 1, and the strings compared are both "a".
        ASSERT_EQ(std::string(line, textLength), std::string(expected)) << what << ", line " << lines;
        ASSERT_GE(length, textLength);
        ASSERT_LE(length, static_cast<size_t>(n - 1));
        // Equal positions show that both consumed the same bytes, including those behind a NUL
        // that the comparison of the text cannot see.
        ASSERT_EQ(dos::ftell(a), dos::ftell(b)) << what << ", line " << lines;
    }
    EXPECT_TRUE(dos::feof(a));
    dos::fclose(a);
    dos::fclose(b);
}

TEST_F(DosFileTest, ReadLineReadsWhatFgetsReads) {
    std::string longLine(300000, 'x');                 // longer than the reading block
    // The letters fill offsets 0 to 262142, so with "\r\n" appended the CR is at 262143 and the LF
    // at 262144, the first byte after 256 KB.
    std::string nearBoundary(256 * 1024 - 1, 'y');     // a CR LF split by the block's end
    std::string mixed;
    // Line lengths run from 0 to 96 and start over, and every third line ends in CR LF instead of
    // LF.
    for (int i = 0; i < 5000; ++i)
        mixed += std::string(static_cast<size_t>(i % 97), 'a' + i % 26) + (i % 3 ? "\n" : "\r\n");
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"CR LF, lone CR, a last line without LF", "one\r\ntwo\rthree\nfour"},
        {"NULs inside a line", std::string("a\0b\nc\0\0\n\0", 9)},
        {"0x1A ends the file", "one\ntwo\x1A" "three\n"},
        {"a CR before 0x1A", "one\r\x1A\n"},
        {"a line longer than the block", longLine + "\nend\n"},
        {"a CR LF across the block's end", nearBoundary + "\r\nnext\r\n"},
        {"many lines of every length", mixed},
        {"an empty file", ""},
    };
    for (const Case &c : cases) {
        windowsDir.Write("r.txt", c.bytes);
        // The sizes go from one character a call, with n = 2, to a buffer that holds the longest
        // line of 300,000 characters whole.
        for (int n : {2, 7, 5000, 31001, 1 << 20})
            ExpectReadLineAsFgets(Path("r.txt"), n, std::string(c.what) + ", n " + std::to_string(n));
    }
}

TEST_F(DosFileTest, LinesAcrossTheReadBlockBoundaryStayWhole) {
    // 70,000 lines of "nnnnn\r\n" cross several 64 KB blocks, some CR LF pairs split.
    std::string text;
    // Five digits are enough up to 69999, so each line takes exactly 7 bytes. As 7 does not divide
    // 65536, block ends fall at different places in a line: offset 196608 is 7 * 28086 + 6, the LF
    // of a line whose CR ends the block before.
    for (int i = 0; i < 70000; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%05d\r\n", i);
        text += line;
    }
    windowsDir.Write("big.txt", text);
    dos::File *f = dos::fopen(Path("big.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[16];
    int count = 0;
    bool allRight = true;
    while (dos::fgets(buf, sizeof buf, f) != nullptr) {
        char want[16];
        std::snprintf(want, sizeof want, "%05d\n", count++);
        // One flag gathers the result, so a fault that shifts the lines is reported once and not
        // for each line after it.
        allRight = allRight && std::strcmp(buf, want) == 0;
    }
    // A line cut in two at a block's end would raise this count, and a lost one would lower it.
    EXPECT_EQ(count, 70000);
    EXPECT_TRUE(allRight);
    dos::fclose(f);
}

// A file that another program cuts while it is read reads as the shorter file it became:
// the lines read before the cut as they were, then what the cut file holds from the same
// place on, as a reading of it would give, and never a fault. The file is mapped for this
// (the reading of a file where mapping pays), and read once with ReadLine and once with
// fgets and the PeekBytes of a scanning reader; it is cut at a line's middle or end, in the
// window being read or past it, or to nothing.
TEST_F(DosFileTest, AFileCutWhileItIsReadReadsAsTheShorterFile) {
    std::string text;
    for (int i = 0; text.size() < 700 * 1024; ++i)
        text += "line " + std::to_string(i) + " " + std::string(static_cast<size_t>(20 + i % 50), 'a' + i % 26) +
                (i % 5 ? "\n" : "\r\n");
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t lineEnd = text.find('\n', 300 * 1024) + 1;
    struct Case {
        const char *what;
        size_t readFirst; // the bytes read before the cut (whole lines)
        size_t cutTo;
    } cases[] = {
        {"mid-line, past the window being read", text.find('\n', 10000) + 1, 500 * 1024 + 7},
        {"at a line's end, past the window", text.find('\n', 10000) + 1, lineEnd},
        {"mid-line in the window being read", text.find('\n', 10000) + 1, 20000 + 3},
        {"at a page's end", text.find('\n', 10000) + 1, 40 * page},
        {"to nothing", text.find('\n', 100) + 1, 0},
        {"behind the place read to", text.find('\n', 300000) + 1, 200000},
    };
    win16::GetSettings().fileMapping = win16::Settings::FileMapping::Always;
    for (const Case &c : cases) {
        for (int way = 0; way < 3; ++way) {
            const std::string what = std::string(c.what) + (way == 0 ? ", ReadLine" : way == 1 ? ", fgets" : ", PeekBytes");
            windowsDir.Write("cut.txt", text);
            const std::string path = Path("cut.txt");
            std::string expectedBefore;
            {
                dos::File *whole = dos::fopen(path.c_str(), "r");
                ASSERT_NE(whole, nullptr) << what;
                std::vector<char> line(5000);
                while (static_cast<size_t>(dos::ftell(whole)) < c.readFirst &&
                       dos::fgets(line.data(), 5000, whole) != nullptr)
                    expectedBefore += line.data();
                dos::fclose(whole);
            }
            dos::File *f = dos::fopen(path.c_str(), "r");
            ASSERT_NE(f, nullptr) << what;
            std::vector<char> buffer(5000);
            std::string before;
            while (static_cast<size_t>(dos::ftell(f)) < c.readFirst) {
                size_t length = 0;
                const char *line = dos::ReadLine(f, buffer.data(), 5000, &length, nullptr);
                ASSERT_NE(line, nullptr) << what;
                before.append(line, length);
            }
            const long at = dos::ftell(f);
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.cutTo)), 0) << what;
            std::string after;
            if (way == 2) {
                // A scanning reader passes over whole lines it finds in the bytes in place.
                for (;;) {
                    size_t length = 0;
                    const char *bytes = dos::PeekBytes(f, 1, &length);
                    if (bytes == nullptr)
                        break;
                    const void *lf = memrchr(bytes, '\n', length);
                    size_t whole = lf == nullptr ? 0 : static_cast<size_t>(static_cast<const char *>(lf) - bytes) + 1;
                    if (whole == 0) {
                        size_t n = 0;
                        const char *line = dos::ReadLine(f, buffer.data(), 5000, &n, nullptr);
                        if (line == nullptr)
                            break;
                        after.append(line, n);
                        continue;
                    }
                    after.append(bytes, whole);
                    dos::SkipBytes(f, whole);
                }
            } else {
                for (;;) {
                    size_t length = 0;
                    const char *line = way == 0 ? dos::ReadLine(f, buffer.data(), 5000, &length, nullptr)
                                                : dos::fgets(buffer.data(), 5000, f);
                    if (line == nullptr)
                        break;
                    after += way == 0 ? std::string(line, length) : std::string(line);
                }
            }
            EXPECT_TRUE(dos::feof(f) || way == 2) << what;
            dos::fclose(f);

            // What a reading of the cut file gives from the same place on.
            std::string expected;
            dos::File *cut = dos::fopen(path.c_str(), "r");
            ASSERT_NE(cut, nullptr) << what;
            ASSERT_EQ(dos::fseek(cut, at, SEEK_SET), 0);
            while (dos::fgets(buffer.data(), 5000, cut) != nullptr)
                expected += buffer.data();
            dos::fclose(cut);
            if (way == 2) {
                // The scanning reader saw the bytes before text-mode rules: CR LF as it stands.
                std::string raw = c.cutTo > static_cast<size_t>(at) ? text.substr(static_cast<size_t>(at), c.cutTo - static_cast<size_t>(at)) : "";
                size_t lastLf = raw.rfind('\n');
                std::string tail = lastLf == std::string::npos ? raw : raw.substr(lastLf + 1);
                std::string tailRead;
                for (size_t i = 0; i < tail.size(); ++i)
                    if (!(tail[i] == '\r' && i + 1 < tail.size() && tail[i + 1] == '\n'))
                        tailRead += tail[i];
                expected = (lastLf == std::string::npos ? "" : raw.substr(0, lastLf + 1)) + tailRead;
            }
            EXPECT_TRUE(before == expectedBefore) << what;
            EXPECT_EQ(after.size(), expected.size()) << what;
            EXPECT_TRUE(after == expected) << what;
        }
    }
}

// A file the host holds in memory reads in place of the file of that name, in any case
// and with the rules of text mode, whether a file stands there or not; the disk's file is
// never touched, and once the bytes are forgotten (or the stand-in reset) it reads again.
TEST_F(DosFileTest, AFileHeldInMemoryReadsInPlaceOfTheFileOfItsName) {
    struct Case {
        const char *what;
        const char *onDisk; // nullptr: no file there
        const char *named;  // the name the reader opens
    } cases[] = {
        {"a file stands there", "disk line\r\n", "APP.xqv"},
        {"no file stands there", nullptr, "APP.xqv"},
        {"named in another case", "disk line\r\n", "app.XQV"},
    };
    const std::string held = "held line\r\nsecond\x1A never read";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Path("APP.xqv"));
        if (c.onDisk)
            windowsDir.Write("APP.xqv", c.onDisk);
        const auto stamp = c.onDisk ? std::filesystem::last_write_time(Path("APP.xqv")) : std::filesystem::file_time_type{};
        ASSERT_TRUE(win16::HoldFileInMemory(Path("APP.xqv"), held));
        EXPECT_TRUE(win16::FileHeldInMemory(Path(c.named)));
        EXPECT_EQ(Lines("other\r\n"), "other\n|") << "another file of the folder reads as it is";
        dos::File *f = dos::fopen(Path(c.named).c_str(), "r");
        ASSERT_NE(f, nullptr);
        char buf[64];
        EXPECT_STREQ(dos::fgets(buf, sizeof buf, f), "held line\n");
        EXPECT_STREQ(dos::fgets(buf, sizeof buf, f), "second");
        EXPECT_EQ(dos::fgets(buf, sizeof buf, f), nullptr);
        EXPECT_EQ(dos::fseek(f, 5, SEEK_SET), 0);
        EXPECT_STREQ(dos::fgets(buf, sizeof buf, f), "line\n");
        dos::fclose(f);
        if (c.onDisk) {
            EXPECT_EQ(qvtest::ReadFile(Path("APP.xqv")), c.onDisk);
            EXPECT_EQ(std::filesystem::last_write_time(Path("APP.xqv")), stamp);
        } else {
            EXPECT_FALSE(std::filesystem::exists(Path("APP.xqv")));
        }

        win16::ForgetFileInMemory(Path(c.named));
        EXPECT_FALSE(win16::FileHeldInMemory(Path("APP.xqv")));
        f = dos::fopen(Path(c.named).c_str(), "r");
        if (!c.onDisk) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(dos::fgets(buf, sizeof buf, f), "disk line\n");
        dos::fclose(f);
    }
    // Held again, then the stand-in reset: nothing stays held.
    ASSERT_TRUE(win16::HoldFileInMemory(Path("APP.xqv"), held));
    win16::Reset();
    EXPECT_FALSE(win16::FileHeldInMemory(Path("APP.xqv")));
}

// The reading's guard against faults in its mappings leaves every other bus error alone: a
// fault in a mapping of the program's own still ends the program.
TEST_F(DosFileTest, ABusErrorOutsideTheReadersMappingsStillEndsTheProgram) {
    win16::GetSettings().fileMapping = win16::Settings::FileMapping::Always;
    windowsDir.Write("guarded.txt", std::string(100000, 'g') + "\n");
    windowsDir.Write("own.bin", std::string(3 * static_cast<size_t>(sysconf(_SC_PAGESIZE)), 'o'));
    dos::File *guarded = dos::fopen(Path("guarded.txt").c_str(), "r");
    ASSERT_NE(guarded, nullptr);
    const std::string own = Path("own.bin");
    EXPECT_DEATH(
        {
            int fd = ::open(own.c_str(), O_RDONLY);
            size_t size = 3 * static_cast<size_t>(sysconf(_SC_PAGESIZE));
            auto *bytes = static_cast<volatile const char *>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
            if (::truncate(own.c_str(), 0) != 0)
                std::abort();
            std::printf("%d", bytes[2 * size / 3]);
        },
        "");
    dos::fclose(guarded);
}

} // namespace
