// The index file as the readers see it: its name, its header, its lines.
#include "index_fixture.h"
#include "search/keyword_scan.h"

#include <cstring>

using namespace searchtest;
using indexwriter::IndexSections;
using indexwriter::LineEnd;

namespace {

// One help file path and the index file path that must come out of it, compared letter for letter.
struct PathCase {
    const char *help;
    const char *index;
};

class IndexFilePathTest : public ::testing::TestWithParam<PathCase> {};

// ASSERT on the result comes first because the path is worth comparing only when the call reports
// success.
TEST_P(IndexFilePathTest, ReplacesTheExtension) {
    char path[IndexPathSize];
    ASSERT_TRUE(IndexFilePath(GetParam().help, path, sizeof path));
    EXPECT_STREQ(path, GetParam().index);
}

// The cases pin down which "." counts: only the last one, and only when it comes after the last
// separator, "\" or "/". So MY.APP.HLP loses just .HLP, while HELP.V2\APP keeps its directory
// whole and has .xqv appended. The new extension is lower case whatever the case of the old one.
INSTANTIATE_TEST_SUITE_P(
    Paths, IndexFilePathTest,
    ::testing::Values(PathCase{"D:\\HELP\\APP.HLP", "D:\\HELP\\APP.xqv"},
                      PathCase{"D:\\HELP\\MY.APP.HLP", "D:\\HELP\\MY.APP.xqv"},
                      // no extension: the last "." lies in a directory name, or nowhere
                      PathCase{"D:\\HELP.V2\\APP", "D:\\HELP.V2\\APP.xqv"},
                      PathCase{"/srv/help.d/app", "/srv/help.d/app.xqv"},
                      PathCase{"APP", "APP.xqv"},
                      PathCase{"/srv/help/printer.hlp", "/srv/help/printer.xqv"}));

// Checks both sides of the limit. With 252 letters, 252 + 4 + 1 is 257 bytes, one more than the
// buffer holds; with 251 the result is 255 characters and its zero takes the last byte.
TEST(IndexFilePath, RefusesAPathThatDoesNotFit) {
    std::string help(IndexPathSize - 4, 'a'); // + ".xqv" and the zero would need 257 bytes
    char path[IndexPathSize];
    EXPECT_FALSE(IndexFilePath(help.c_str(), path, sizeof path));
    // A refusal leaves an empty string in the buffer, not a truncated path that might name some
    // other file.
    EXPECT_STREQ(path, "");
    help.pop_back();
    EXPECT_TRUE(IndexFilePath(help.c_str(), path, sizeof path));
    EXPECT_EQ(std::strlen(path), static_cast<size_t>(IndexPathSize - 1));
}

// The line is changed in place and must end in a zero. The count takes in the line feed too: the
// 18 characters of plain give 19.
TEST(DescrambleLine, CombinesEveryByteWithTheMaskAndCounts) {
    std::string plain = "IDH_A\tTitle\tprint;";
    std::string scrambled = indexwriter::ScrambleText(plain) + "\n"; // as on disk
    std::vector<char> line(scrambled.begin(), scrambled.end());
    line.push_back('\0');
    EXPECT_EQ(DescrambleLine(line.data()), static_cast<int>(plain.size() + 1));
    EXPECT_EQ(std::string(line.data()), AsRead(plain));
}

class IndexReading : public qvtest::PlatformTest {
protected:
    // Googletest builds a new fixture object for each test, so no test finds an index file that
    // another one wrote.
    qvtest::TempDir dir;
};

TEST_F(IndexReading, CrLfAndLfFilesReadAlike) {
    IndexSections sections;
    sections.aKeywordLines = {{Line("IDH_A", "A", "alpha;"), IndexEndMarker}};
    sections.kKeywordLines = {{Line("IDH_A", "A", "print;"), Line("IDH_B", "B", ""), IndexEndMarker}};
    sections.fullTextLines = {Line("IDH_A", "A", "Some text."), Line("IDH_B", "B", "More.")};
    std::string lf = WriteIndex(dir, Assemble(sections), "LF");
    sections.lineEnd = LineEnd::CRLF;
    std::string crlfBytes = Assemble(sections);
    // Guards the comparison below: if the writer ignored lineEnd, two LF files would be compared
    // and the test would pass without trying CRLF.
    ASSERT_NE(crlfBytes.find("\r\n"), std::string::npos);
    std::string crlf = WriteIndex(dir, crlfBytes, "CRLF");

    for (IndexSection section :
         {IndexSection::AKeywords, IndexSection::KKeywords, IndexSection::FullText})
        EXPECT_EQ(ReadSection(lf, section), ReadSection(crlf, section));
    // Equal results alone would also come from two files misread in the same way, so the contents
    // are checked once as well.
    EXPECT_EQ(ReadSection(crlf, IndexSection::FullText),
              (std::vector<std::string>{AsRead(Line("IDH_A", "A", "Some text.")),
                                        AsRead(Line("IDH_B", "B", "More."))}));
}

// The byte is put in after scrambling, so the reader meets a raw 0x1A in the file. It replaces the
// first byte of the second line: the first line is already complete and is kept, the second and
// third are gone.
TEST_F(IndexReading, AByte1AEndsTheFile) {
    IndexSections sections;
    sections.fullTextLines = {Line("IDH_A", "A", "one"), Line("IDH_B", "B", "two"),
                              Line("IDH_C", "C", "three")};
    std::string bytes = Assemble(sections);
    size_t second = bytes.find(indexwriter::ScrambleText("IDH_B"));
    ASSERT_NE(second, std::string::npos);
    bytes[second] = 0x1A;
    std::string help = WriteIndex(dir, bytes);
    EXPECT_EQ(ReadSection(help, IndexSection::FullText),
              std::vector<std::string>{AsRead(Line("IDH_A", "A", "one"))});
}

// aKeywordLines is left unset, so opening that section gives null. That must not affect the K
// section, which is found through its own header field.
TEST_F(IndexReading, AMissingAKeywordSectionLeavesTheKSectionWorking) {
    IndexSections sections;
    sections.kKeywordLines = {{Line("IDH_A", "A", "print;"), IndexEndMarker}};
    sections.fullTextLines = {Line("IDH_A", "A", "text")};
    std::string help = WriteIndex(dir, Assemble(sections));
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::AKeywords), nullptr);
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords),
              (std::vector<std::string>{AsRead(Line("IDH_A", "A", "print;")),
                                        AsRead(IndexEndMarker)}));
}

// PRINTER.HLP leads to the name PRINTER.xqv, which differs in case from printer.XQV both before
// and after the dot. On a file system that tells case apart, opening that exact name would fail.
TEST_F(IndexReading, TheFileMatchesTheHelpFileNameWithoutRegardToCase) {
    IndexSections sections;
    sections.fullTextLines = {Line("IDH_A", "A", "text")};
    dir.Write("printer.XQV", Assemble(sections));
    std::string help = (dir / "PRINTER.HLP").string();
    EXPECT_EQ(ReadSection(help, IndexSection::FullText).size(), 1u);
}

TEST_F(IndexReading, AMissingFileCannotBeOpened) {
    std::string help = (dir / "NONE.HLP").string();
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::FullText), nullptr);
}

// A header cut short: the fields up to the wanted one must be there.
TEST_F(IndexReading, AShortHeaderCannotBeOpenedForTheFieldsItLacks) {
    // Six bytes hold the whole A offset, 32, and only half of the K offset. The length is passed
    // because the bytes contain zeros.
    std::string help = WriteIndex(dir, std::string("\x20\x00\x00\x00\x20\x00", 6));
    win16::dos::File *a = OpenIndexFileSection(help.c_str(), IndexSection::AKeywords);
    EXPECT_NE(a, nullptr); // its offset lies past the end: an empty section
    char line[KeywordLineCapacity + 2];
    // -1 is the end of the section, so a reader sees this one as having no lines at all.
    EXPECT_EQ(ReadIndexLine(a, line, KeywordLineCapacity), -1);
    CloseIndexFile(a);
    // Two of the four bytes of the K offset are there, and none of the full text offset; a partly
    // present field counts as lacking.
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::KKeywords), nullptr);
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::FullText), nullptr);
}

TEST_F(IndexReading, AnOffsetIntoTheHeaderMeansNoSection) {
    // A: 0, K: 5 (inside the header), full text: 0.
    std::string header("\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00 ", 13);
    // A real line follows the 13 header bytes, so the null results come from the offsets and not
    // from a lack of text.
    std::string help = WriteIndex(dir, header + indexwriter::ScrambleText("ID\tT\tx;") + "\n");
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::AKeywords), nullptr);
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::KKeywords), nullptr);
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::FullText), nullptr);
}

TEST_F(IndexReading, AnOffsetPastTheEndIsAnEmptySection) {
    // The full text offset is 0x1000, or 4096, in a file of 13 bytes. Unlike offset 0, this opens
    // and reads as empty. Without the explicit length the string would stop at its first zero
    // byte.
    std::string header("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x10\x00\x00 ", 13);
    std::string help = WriteIndex(dir, header);
    EXPECT_TRUE(ReadSection(help, IndexSection::FullText).empty());
}

// A line longer than the capacity is read in pieces, each handled as a line of its own.
TEST_F(IndexReading, ALongLineIsReadInPieces) {
    // The first entry is padded to exactly MaxKeywordLineLength, so the next piece begins at the
    // first byte of second and reads as a complete entry.
    std::string first = Line("IDH_A", "A", "");
    first += std::string(MaxKeywordLineLength - first.size(), 'x'); // fills the first piece
    std::string second = Line("IDH_B", "B", "print;");
    IndexSections sections;
    sections.kKeywordLines = {{first + second, IndexEndMarker}};
    sections.fullTextLines = {Line("IDH_A", "A", "")};
    std::string help = WriteIndex(dir, Assemble(sections));
    // The first piece is compared without AsRead because it stops before any line end; the second
    // piece reaches the line end and is compared like a normal line.
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords),
              (std::vector<std::string>{first, AsRead(second), AsRead(IndexEndMarker)}));
}

// The marker counts even in the middle of a keyword field, and its case matters.
TEST(IsEndMarkerLine, FindsTheMarkerAnywhereInTheLine) {
    EXPECT_TRUE(IsEndMarkerLine("***qvnav End***"));
    EXPECT_TRUE(IsEndMarkerLine("ID\tT\tprint;***qvnav End***print;"));
    EXPECT_FALSE(IsEndMarkerLine("***qvnav end***"));
    EXPECT_FALSE(IsEndMarkerLine("ID\tT\tprint;"));
}

// The keyword section scan: numbering, skipped lines, the end marker.
class KeywordSectionScan : public IndexReading {
protected:
    // Runs the scan over an index holding these K lines and returns the reported entries in order.
    // The line numbered currentTopic is left out; -1 matches no line, so nothing is.
    std::vector<std::string> Scan(const std::vector<std::string> &kLines, long currentTopic,
                                  const std::string &keywords = "print;") {
        IndexSections sections;
        sections.kKeywordLines = kLines;
        sections.fullTextLines = {Line("IDH_A", "A", "")};
        std::string help = WriteIndex(dir, Assemble(sections));
        win16::dos::File *file = OpenIndexFileSection(help.c_str(), IndexSection::KKeywords);
        EXPECT_NE(file, nullptr);
        std::vector<std::string> found;
        ScanKeywordSection(file, keywords, currentTopic,
                           [](const char *entry, void *context) {
                               // The entry is copied into a string here, so the results do not
                               // depend on the scan's memory after the callback returns.
                               static_cast<std::vector<std::string> *>(context)->push_back(entry);
                           },
                           &found);
        CloseIndexFile(file);
        return found;
    }
};

TEST_F(KeywordSectionScan, LinesWithoutATabAreNotNumberedLinesWithOneTabAre) {
    std::vector<std::string> lines = {"a line without a tab",   Line("IDH_A", "A", "print;"),
                                      "IDH_X\tone tab print;", Line("IDH_B", "B", "print;"),
                                      IndexEndMarker};
    // Entries come back as title, tab, context, the reverse of their order in the index line. The
    // one-tab line contains "print;" too but is never reported.
    EXPECT_EQ(Scan(lines, -1), (std::vector<std::string>{"A\tIDH_A", "B\tIDH_B"}));
    // IDH_A is line 0, the one-tab line is 1, IDH_B is 2.
    EXPECT_EQ(Scan(lines, 0), std::vector<std::string>{"B\tIDH_B"});
    EXPECT_EQ(Scan(lines, 1), (std::vector<std::string>{"A\tIDH_A", "B\tIDH_B"}));
    EXPECT_EQ(Scan(lines, 2), std::vector<std::string>{"A\tIDH_A"});
}

// IDH_M has a matching keyword before the marker on the same line and is still not reported; IDH_B
// comes after the end and is not reached.
TEST_F(KeywordSectionScan, TheEndMarkerLineEndsTheSectionAndIsNotSearched) {
    std::vector<std::string> lines = {Line("IDH_A", "A", "print;"),
                                      Line("IDH_M", "M", std::string("print;") + IndexEndMarker),
                                      Line("IDH_B", "B", "print;")};
    EXPECT_EQ(Scan(lines, -1), std::vector<std::string>{"A\tIDH_A"});
}

// A topic is reported once for each keyword that matches, so the same entry comes twice here;
// "fax;" adds nothing. Whoever needs each topic once has to drop the repeats.
TEST_F(KeywordSectionScan, ReportsEachMatchingKeywordOfALine) {
    std::vector<std::string> lines = {Line("IDH_A", "A", "print;printer;"), IndexEndMarker};
    EXPECT_EQ(Scan(lines, -1, "print;printer;fax;"),
              (std::vector<std::string>{"A\tIDH_A", "A\tIDH_A"}));
}

} // namespace
