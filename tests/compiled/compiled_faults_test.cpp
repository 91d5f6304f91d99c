// Broken compiled files are refused with "FILE: problem at offset N", never read past their
// end and never hang: each case breaks one thing of a good file the tests compile; then every
// cut of a small file and many changed bytes are read without harm.
#include "file_system.h"
#include "hlp_writer.h"

#include <compiled_help.h>
#include <help_project.h>
#include <test_support.h>

#include <gtest/gtest.h>

#include <functional>

namespace compiledtest {
namespace {

using hlpwriter::Command;
using hlpwriter::Text;
using Kind = hlpwriter::Piece::Kind;

void Set16(std::string &s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Set32(std::string &s, size_t at, uint32_t v) {
    Set16(s, at, v & 0xFFFF);
    Set16(s, at + 2, v >> 16);
}

// A good file: two topics with text, a jump, keywords; phrases and pictures where asked.
hlpwriter::HelpFile GoodFile() {
    hlpwriter::HelpFile file;
    file.title = "Good";
    for (int t = 0; t < 2; ++t) {
        hlpwriter::Topic topic;
        topic.title = "Topic " + std::to_string(t);
        topic.contexts = {"t" + std::to_string(t)};
        topic.keywords = {"key"};
        hlpwriter::Record r;
        r.pieces = {Text("The printer prints on paper. ")};
        for (const auto &p : hlpwriter::Hotspot(Kind::Jump, "t0", "Back"))
            r.pieces.push_back(p);
        r.pieces.push_back(Command(Kind::ParagraphEnd));
        topic.records.push_back(r);
        file.topics.push_back(topic);
    }
    return file;
}

// Where an internal file's content lies in the file.
size_t ContentAt(const std::string &bytes, const char *name) {
    const compiledhelp::FileSystem fs(bytes);
    const compiledhelp::InternalFile *f = fs.Find(name);
    return f == nullptr ? 0 : static_cast<size_t>(f->offset);
}

struct FaultCase {
    const char *name;
    std::function<hlpwriter::HelpFile()> file; // the good file to break
    std::function<void(std::string &)> breakIt;
    const char *problem;          // in the error's text
    std::function<size_t(const std::string &)> from, to; // the offset lies in [from, to)
};

size_t Zero(const std::string &) { return 0; }
size_t End(const std::string &s) { return s.size(); }

// The first topic link (TOPICPOS 12) is at the start of |TOPIC's first block's data.
size_t FirstLink(const std::string &s) { return ContentAt(s, "|TOPIC") + 12; }

const FaultCase kCases[] = {
    {"CutShort", GoodFile, [](std::string &s) { s.resize(s.size() / 2); }, "the file is cut short",
     [](const std::string &) { return size_t{12}; }, [](const std::string &) { return size_t{13}; }},
    {"NotCompiled", GoodFile, [](std::string &s) { s[1] = 'X'; }, "is not a compiled help file", Zero,
     [](const std::string &) { return size_t{1}; }},
    {"DirectoryOutside", GoodFile, [](std::string &s) { Set32(s, 4, static_cast<uint32_t>(s.size()) + 100); },
     "the header places the directory at", [](const std::string &) { return size_t{4}; },
     [](const std::string &) { return size_t{5}; }},
    {"InternalFileOutside", GoodFile,
     [](std::string &s) { Set32(s, ContentAt(s, "|FONT") - 5, 0x7FFFFFFF); }, "past the end of the file",
     [](const std::string &s) { return ContentAt(s, "|FONT") - 9; }, [](const std::string &s) { return ContentAt(s, "|FONT"); }},
    {"DirectoryLoops", GoodFile,
     [](std::string &s) {
         // The directory's only leaf (page 0) names itself as the next leaf.
         uint32_t directory = 0;
         for (int i = 0; i < 4; ++i)
             directory |= uint32_t(static_cast<uint8_t>(s[4 + i])) << (8 * i);
         Set16(s, directory + 9 + 38 + 6, 0);
     },
     "loops: its leaf page 0 comes again", Zero, End},
    {"TreePageOutside", GoodFile,
     [](std::string &s) { Set16(s, ContentAt(s, "|CONTEXT") + 26, 99); }, "which is not one of its",
     [](const std::string &s) { return ContentAt(s, "|CONTEXT"); }, End},
    {"TopicLinksLoop", GoodFile,
     [](std::string &s) { Set32(s, FirstLink(s) + 12, 12); }, "topic links loop",
     [](const std::string &s) { return ContentAt(s, "|TOPIC"); }, End},
    {"TopicLinkOutside", GoodFile,
     [](std::string &s) { Set32(s, FirstLink(s) + 12, 0x00FFFFFF); }, "lies outside its topic blocks",
     [](const std::string &s) { return ContentAt(s, "|TOPIC"); }, End},
    {"TopicLinkPastItsEnd", GoodFile,
     [](std::string &s) { Set32(s, FirstLink(s), 0x00FFFFFF); }, "runs past the end of |TOPIC",
     [](const std::string &s) { return ContentAt(s, "|TOPIC"); }, End},
    {"UnknownCommand", [] {
         hlpwriter::HelpFile f = GoodFile();
         hlpwriter::Piece raw;
         raw.kind = Kind::Raw;
         raw.text = "\x99";
         f.topics[1].records[0].pieces.insert(f.topics[1].records[0].pieces.begin(), raw);
         return f;
     },
     [](std::string &) {}, "the formatting command 0x99", [](const std::string &s) { return ContentAt(s, "|TOPIC"); },
     End},
    {"Lz77BeforeItsStart", [] {
         hlpwriter::HelpFile f = GoodFile();
         f.lz77 = true;
         return f;
     },
     // The first block's first flag byte made to say "reference" for its first item.
     [](std::string &s) { s[FirstLink(s)] = static_cast<char>(s[FirstLink(s)] | 1); },
     "before the start of its output", [](const std::string &s) { return ContentAt(s, "|TOPIC"); }, End},
    {"PhraseIndexPastItsTable", [] {
         hlpwriter::HelpFile f = GoodFile();
         f.phraseKind = hlpwriter::HelpFile::Phrases::Old;
         f.phrases = {"printer", "paper"};
         return f;
     },
     // The end of the last phrase moved past the phrase text.
     [](std::string &s) { Set16(s, ContentAt(s, "|Phrases") + 8 + 4, 0x7000); }, "points past its phrase text",
     [](const std::string &s) { return ContentAt(s, "|Phrases"); }, End},
    {"HallIndexPastItsLengths", [] {
         hlpwriter::HelpFile f = GoodFile();
         f.minor = 33;
         f.phraseKind = hlpwriter::HelpFile::Phrases::Hall;
         f.phrases = {"printer", "paper"};
         return f;
     },
     [](std::string &s) { Set32(s, ContentAt(s, "|PhrIndex") + 4, 100000); }, "more than its",
     [](const std::string &s) { return ContentAt(s, "|PhrIndex"); }, End},
    {"PhrasesWithoutTable", [] {
         hlpwriter::HelpFile f = GoodFile();
         f.phraseKind = hlpwriter::HelpFile::Phrases::Old;
         f.phrases = {"printer", "paper"};
         return f;
     },
     // The directory's name of the phrase table changed, so the file has none.
     [](std::string &s) { s[s.find("|Phrases") + 7] = 'z'; }, "and the file has no phrase table",
     [](const std::string &s) { return ContentAt(s, "|TOPIC"); }, End},
    {"PictureLargerThanItsData", [] {
         hlpwriter::HelpFile f = GoodFile();
         f.pictures[1] = hlpwriter::PictureBytes(true, 100, 100, 24, std::string(600, 'x'), 0);
         return f;
     },
     [](std::string &) {}, "the picture is larger than its data", [](const std::string &s) { return ContentAt(s, "|bm1"); },
     End},
    {"PictureOfHugeSize", [] {
         hlpwriter::HelpFile f = GoodFile();
         f.pictures[1] = hlpwriter::PictureBytes(true, 30000, 30000, 24, std::string(600, 'x'), 2);
         return f;
     },
     [](std::string &) {}, "more than 67108864 are read", [](const std::string &s) { return ContentAt(s, "|bm1"); }, End},
    {"NoSystemFile", GoodFile, [](std::string &s) { s[s.find("|SYSTEM") + 1] = 's'; },
     "has no internal file |SYSTEM", Zero, End},
};

class BrokenFile : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BrokenFile, IsRefusedWithItsProblemAndWhereItStands) {
    const FaultCase &c = GetParam();
    const std::string original = hlpwriter::Write(c.file());
    std::string bytes = original;
    const size_t from = c.from(bytes), to = c.to(bytes);
    c.breakIt(bytes);
    if (bytes != original) {
        // What was broken read before (some cases are compiled broken).
        const compiledhelp::ReadResult good = compiledhelp::ReadCompiledHelp(original, "doc.hlp");
        ASSERT_TRUE(good.ok()) << good.error.Text();
    }
    const compiledhelp::ReadResult r = compiledhelp::ReadCompiledHelp(bytes, "doc.hlp");
    ASSERT_FALSE(r.ok()) << "the broken file was read";
    const std::string text = r.error.Text();
    EXPECT_EQ(text.rfind("doc.hlp: ", 0), 0u) << text;
    EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    EXPECT_NE(text.find(" at offset " + std::to_string(r.error.offset)), std::string::npos) << text;
    EXPECT_GE(r.error.offset, from) << text;
    EXPECT_LT(r.error.offset, std::max(to, from + 1)) << text;
    // Through the entry everyone uses: the same text.
    qvtest::TempDir dir;
    helpproject::ProjectResult p = helpproject::ReadHelpFile(dir.Write("doc.hlp", bytes).string());
    ASSERT_FALSE(p.ok());
    if (std::string(c.name) != "NotCompiled") {
        EXPECT_EQ(p.error.Text(), text);
    } else {
        EXPECT_NE(p.error.Text().find("it is not a compiled help file"), std::string::npos) << p.error.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

// Every cut of a small file, and every byte of it changed in three ways: each read ends with
// the file or a refusal within the file (the sanitizers catch a read past the bytes).
TEST(BrokenFiles, EveryCutAndChangedByteIsReadWithoutHarm) {
    hlpwriter::HelpFile file = GoodFile();
    file.lz77 = true;
    file.phraseKind = hlpwriter::HelpFile::Phrases::Old;
    file.phrases = {"printer", "paper"};
    file.pictures[0] = hlpwriter::PictureBytes(true, 4, 2, 8, std::string(8, '\1'), 3, std::vector<uint32_t>(256, 0));
    const std::string good = hlpwriter::Write(file);
    ASSERT_TRUE(compiledhelp::ReadCompiledHelp(good, "doc.hlp").ok());
    size_t refused = 0, reads = 0;
    auto check = [&](const std::string &bytes) {
        ++reads;
        const compiledhelp::ReadResult r = compiledhelp::ReadCompiledHelp(bytes, "doc.hlp");
        if (!r.ok()) {
            ++refused;
            ASSERT_LE(r.error.offset, bytes.size()) << r.error.Text();
            ASSERT_FALSE(r.error.problem.empty());
        }
    };
    for (size_t n = 0; n < good.size(); ++n)
        check(good.substr(0, n));
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t change : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(static_cast<uint8_t>(bytes[at]) == change ? change ^ 0x01 : change);
            check(bytes);
        }
    EXPECT_EQ(reads, good.size() * 4);
    EXPECT_GE(refused, good.size()) << "every cut at least should be refused";
}

} // namespace
} // namespace compiledtest
