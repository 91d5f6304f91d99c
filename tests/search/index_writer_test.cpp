// The index file writer: what it writes reads back through the readers, and what the
// readers would misread it refuses or repairs, saying so.
#include "index_fixture.h"

using namespace searchtest;
using indexwriter::Diagnostic;
using indexwriter::IndexSections;
using indexwriter::IndexTopic;

namespace {

// Topics whose full-text section fills several blocks of 64 bytes.
std::vector<IndexTopic> SummarisedTopics() {
    std::vector<IndexTopic> topics;
    // Each line is longer than one block of 64 bytes: for i = 0 it is "IDH_0", tab, "Topic 0", tab
    // (14 characters), 57 of text and the line feed, 72 in all. The keywords repeat, key0 to key2,
    // so each is carried by four topics.
    for (int i = 0; i < 12; ++i)
        topics.push_back({"IDH_" + std::to_string(i), "Topic " + std::to_string(i), {"key" + std::to_string(i % 3)}, {},
                          "The printer number " + std::to_string(i) + " prints pages of paper and envelopes."});
    return topics;
}

// Options under which a small section gets a block summary.
indexwriter::IndexWriteOptions SmallBlocks(indexwriter::LineEnd lineEnd = indexwriter::LineEnd::LF) {
    indexwriter::IndexWriteOptions options;
    options.lineEnd = lineEnd;
    options.summary.blockBytes = 64;
    // A single block is enough for a summary here; with a higher minimum these twelve short lines
    // could go without one, and the cases marked as summarised would fail.
    options.summary.minBlocks = 1;
    return options;
}

// The severity must match exactly but the text only in part, so a test can name the piece of a
// message it depends on. An error with the right words does not pass for a warning, nor the
// reverse.
bool HasDiagnostic(const std::vector<Diagnostic> &diagnostics, bool error, const std::string &text) {
    for (const Diagnostic &d : diagnostics)
        if (d.error == error && d.message.find(text) != std::string::npos)
            return true;
    return false;
}

class IndexWriter : public qvtest::PlatformTest {
protected:
    // Both results are cleared first, so after each call they describe that build alone and a test
    // may call this in a loop. The options default to those of the writer, which write every
    // section.
    bool Build(const std::vector<IndexTopic> &topics, indexwriter::IndexWriteOptions options = {}) {
        diagnostics.clear();
        bytes.clear();
        return indexwriter::BuildIndexFile(topics, options, bytes, diagnostics);
    }

    // Writing an index again under the same base name replaces the earlier one here, so a loop has
    // to read its file back before it builds the next.
    qvtest::TempDir dir;
    std::string bytes;
    std::vector<Diagnostic> diagnostics;
};

TEST_F(IndexWriter, TopicsReadBackThroughTheReaders) {
    std::vector<IndexTopic> topics = {
        {"IDH_PRINT", "Printing a document", {"print", "printer", " printing "}, {"a_print"},
         "To print,\nchoose Print.\n"},
        {"IDH_FAX", "Sending a fax", {}, {}, "Faxes\tgo out."},
    };
    ASSERT_TRUE(Build(topics));
    EXPECT_TRUE(diagnostics.empty());
    std::string help = WriteIndex(dir, bytes);
    // Keywords lose the blanks around them and each gets its own ";", so " printing " reads back
    // as "printing;". A topic without keywords still has a line, with an empty third field.
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords),
              (std::vector<std::string>{
                  AsRead(Line("IDH_PRINT", "Printing a document", "print;printer;printing;")),
                  AsRead(Line("IDH_FAX", "Sending a fax", "")), AsRead(IndexEndMarker)}));
    EXPECT_EQ(ReadSection(help, IndexSection::AKeywords),
              (std::vector<std::string>{AsRead(Line("IDH_PRINT", "Printing a document", "a_print;")),
                                        AsRead(Line("IDH_FAX", "Sending a fax", "")),
                                        AsRead(IndexEndMarker)}));
    // Line feeds and tabs in a text become spaces, since a line feed would end the line and a tab
    // would look like a field separator. The text's last line feed is turned as well, which leaves
    // the space after "Print.". No end marker follows: this section ends with the file.
    EXPECT_EQ(ReadSection(help, IndexSection::FullText, FullTextLineCapacity),
              (std::vector<std::string>{
                  AsRead(Line("IDH_PRINT", "Printing a document", "To print, choose Print. ")),
                  AsRead(Line("IDH_FAX", "Sending a fax", "Faxes go out."))}));
}

TEST_F(IndexWriter, CanLeaveOutAKeywordSectionThatNoTopicUses) {
    std::vector<IndexTopic> topics = {{"IDH_A", "A", {"print"}, {}, "text"}};
    indexwriter::IndexWriteOptions options;
    options.omitEmptyKeywordSections = true;
    ASSERT_TRUE(Build(topics, options));
    std::string help = WriteIndex(dir, bytes);
    EXPECT_EQ(OpenIndexFileSection(help.c_str(), IndexSection::AKeywords), nullptr);
    // The topic's line and the end marker line.
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords).size(), 2u);

    ASSERT_TRUE(Build(topics)); // by default every section is written
    help = WriteIndex(dir, bytes, "ALL");
    EXPECT_EQ(ReadSection(help, IndexSection::AKeywords),
              (std::vector<std::string>{AsRead(Line("IDH_A", "A", "")), AsRead(IndexEndMarker)}));
}

TEST_F(IndexWriter, RefusesAContextStringOver39Characters) {
    std::string id39(MaxTopicIdLength, 'C');
    EXPECT_TRUE(Build({{id39, "T", {}, {}, ""}}));
    // One character more than the longest context string allowed, 40 against 39.
    EXPECT_FALSE(Build({{id39 + "X", "T", {}, {}, ""}}));
    EXPECT_TRUE(HasDiagnostic(diagnostics, true, "40 characters; at most 39"));
    // Build emptied the string beforehand, so this shows that a refused build puts nothing into
    // it.
    EXPECT_TRUE(bytes.empty());
}

TEST_F(IndexWriter, RefusesWhatTheReadersWouldMisread) {
    struct Case {
        IndexTopic topic;
        const char *message;
    };
    // The 5010 of the keyword cases is the whole line: "IDH_A", tab, "T", tab (8 characters), the
    // 5000 of the keyword, its ";" and the line feed. The end marker is refused inside a title or
    // keyword because the readers take a line holding it for the end of the section.
    std::vector<Case> cases = {
        {{"IDH A", "T", {}, {}, ""}, "blank or control character"},
        {{"IDH_A", "T", {"print;fax"}, {}, ""}, "holds a \";\""},
        {{"IDH_A", std::string("T ") + IndexEndMarker, {}, {}, ""}, "end marker"},
        {{"IDH_A", "T", {IndexEndMarker}, {}, ""}, "end marker"},
        {{"IDH_A", std::string(300, 't'), {}, {}, ""}, "found-list entry"},
        {{"IDH_A", "T", {std::string(5000, 'k')}, {}, ""}, "K-keyword line has 5010 characters"},
        {{"IDH_A", "T", {}, {std::string(5000, 'k')}, ""}, "A-keyword line has 5010 characters"},
        {{"IDH_\"A", "T", {}, {}, ""}, "holds a '\"' or '\\'"},
        {{"IDH\\A", "T", {}, {}, ""}, "holds a '\"' or '\\'"},
    };
    // Each topic is built alone, so the error found can only come from that case.
    for (const Case &c : cases) {
        EXPECT_FALSE(Build({c.topic})) << c.message;
        EXPECT_TRUE(HasDiagnostic(diagnostics, true, c.message)) << c.message;
    }
}

TEST_F(IndexWriter, LinesAtTheReadersLimitsAreWritten) {
    std::string head = Line("IDH_A", "T", "");
    // The head "IDH_A", tab, "T", tab takes 8 characters and the line feed 1, which leaves 30,991
    // for the text.
    std::string text(MaxFullTextLineLength - 1 - head.size(), 'w'); // with the line feed: 31,000
    std::string keyword(MaxKeywordLineLength - 2 - head.size(), 'k'); // keyword, ";", line feed
    ASSERT_TRUE(Build({{"IDH_A", "T", {keyword}, {}, text}}));
    std::string help = WriteIndex(dir, bytes);
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords).front(), AsRead(head + keyword + ";"));
    // The full-text capacity has to be passed here, as the default of ReadSection is meant for the
    // shorter keyword lines.
    EXPECT_EQ(ReadSection(help, IndexSection::FullText, FullTextLineCapacity),
              std::vector<std::string>{AsRead(head + text)});
}

TEST_F(IndexWriter, ReplacesControlCharactersThatWouldScrambleIntoSpecialBytes) {
    std::string text = "a";
    for (unsigned char c : {0x05, 0x12, 0x15, 0x1F})
        text += static_cast<char>(c);
    text += "b";
    // A hex escape runs on for as long as hex digits follow; "\x05" ends here because "t" is not
    // one. A title going on with a letter from a to f would need the literal split.
    ASSERT_TRUE(Build({{"IDH_A", "Ti\x05tle", {"k\x1F"}, {}, text}}));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "0x05 in the title is replaced by a space"));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "0x1F in the K keyword"));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "0x12 in the text"));
    std::string help = WriteIndex(dir, bytes);
    // Each of the four characters becomes a space of its own, with no merging, so four spaces
    // stand between "a" and "b".
    EXPECT_EQ(ReadSection(help, IndexSection::FullText),
              std::vector<std::string>{AsRead(Line("IDH_A", "Ti tle", "a    b"))});
    // The replacement comes before the trimming: "k" and 0x1F first become "k" and a space, then
    // the space at the end is dropped, leaving "k;".
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords).front(),
              AsRead(Line("IDH_A", "Ti tle", "k;")));
}

// A text too long for the readers' full-text line is cut to fit, between words where it can
// be, with a warning; the other topics and sections are written as always.
TEST_F(IndexWriter, AFullTextLineOverTheLimitIsCutToFit) {
    std::string head = Line("IDH_LONG", "Long", "");
    // What the line has left for the text: the head takes 14 characters and the line feed 1, so
    // 31,000 leaves 30,985. In the first case the uncut line would have 14 + 30,995 + 1 = 31,010
    // characters, the number its warning gives. In the second the limit falls after "ab", so the
    // cut moves back to just behind the blank, at 30,983. In the third a blank follows the limit,
    // so no word is split and nothing more is lost.
    size_t room = MaxFullTextLineLength - 1 - head.size();
    struct Case {
        const char *name;
        std::string text;
        size_t kept; // characters of the text that stay
    } cases[] = {
        {"one long word", std::string(room + 10, 'w'), room},
        {"words", std::string(room - 3, 'w') + " abcdefgh", room - 3 + 1},
        {"blank at the cut", std::string(room, 'w') + " more", room},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Build({{"IDH_A", "A", {"print"}, {}, "short"}, {"IDH_LONG", "Long", {"long"}, {}, c.text}}))
            << c.name;
        EXPECT_TRUE(HasDiagnostic(diagnostics, false,
                                  "topic 1 (IDH_LONG): its full-text line would have " +
                                      std::to_string(head.size() + c.text.size() + 1) +
                                      " characters, more than the readers' 31000: its searchable "
                                      "text is cut to its first " +
                                      std::to_string(c.kept) + " of " + std::to_string(c.text.size())))
            << c.name;
        std::string help = WriteIndex(dir, bytes);
        EXPECT_EQ(ReadSection(help, IndexSection::FullText, FullTextLineCapacity),
                  (std::vector<std::string>{AsRead(Line("IDH_A", "A", "short")),
                                            AsRead(head + c.text.substr(0, c.kept))}))
            << c.name;
        // The cut touches only the full-text line; the topic can still be found by its keyword.
        EXPECT_EQ(ReadSection(help, IndexSection::KKeywords)[1], AsRead(Line("IDH_LONG", "Long", "long;")));
    }
}

// A zero byte (RTF \'00) would end a title where the readers take it as a text: the
// topic's Topics Found entry would lose its tab and target.
TEST_F(IndexWriter, ReplacesZeroBytesWithAWarning) {
    // The lengths are given because a string made from a plain literal would stop at the zero
    // byte. They count that byte: "Pa", zero, "per" is 6.
    ASSERT_TRUE(Build({{"IDH_A", std::string("Pa\0per", 6), {std::string("k\0w", 3)}, {},
                        std::string("te\0xt", 5)}}));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "0x00 in the title is replaced by a space"));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "0x00 in the K keyword is replaced by a space"));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "0x00 in the text is replaced by a space"));
    std::string help = WriteIndex(dir, bytes);
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords).front(), AsRead(Line("IDH_A", "Pa per", "k w;")));
    EXPECT_EQ(ReadSection(help, IndexSection::FullText).front(), AsRead(Line("IDH_A", "Pa per", "te xt")));
}

// A title of blanks counts as none, and a keyword of either kind is enough for the warning.
// Without keywords a missing title passes silently.
TEST_F(IndexWriter, WarnsOfATopicWithKeywordsAndNoTitle) {
    struct Case {
        IndexTopic topic;
        bool warned;
    } cases[] = {
        {{"IDH_A", "", {"print"}, {}, "t"}, true},
        {{"IDH_A", "  ", {}, {"a_print"}, "t"}, true},
        {{"IDH_A", "", {}, {}, "t"}, false},
        {{"IDH_A", "Title", {"print"}, {}, "t"}, false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(Build({c.topic}));
        // Comparing with the expected flag also catches a warning given where none belongs. Topics
        // are numbered from 0 in the messages.
        EXPECT_EQ(HasDiagnostic(diagnostics, false, "topic 0 (IDH_A): it has keywords but no title"), c.warned)
            << "title \"" << c.topic.title << "\"";
    }
}

TEST_F(IndexWriter, ATopicWithoutContextStringKeepsItsLineButNothingToFind) {
    ASSERT_TRUE(Build({{"", "Lost", {"print"}, {}, "words"}, {"IDH_B", "B", {"print"}, {}, ""}}));
    EXPECT_TRUE(HasDiagnostic(diagnostics, false, "topic 0: no context string"));
    std::string help = WriteIndex(dir, bytes);
    // Both topics have the keyword "print", but only the one with a context string keeps it. The
    // other's line stays, with its title and an empty keyword field.
    EXPECT_EQ(ReadSection(help, IndexSection::KKeywords),
              (std::vector<std::string>{AsRead(Line("", "Lost", "")),
                                        AsRead(Line("IDH_B", "B", "print;")),
                                        AsRead(IndexEndMarker)}));
}

// The builder replaces such a character with a space and warns; at this level the lines are taken
// as finished, so the same byte is an error.
TEST_F(IndexWriter, AssembleRefusesBytesThatWouldScrambleIntoSpecialBytes) {
    IndexSections sections;
    sections.fullTextLines = {Line("IDH_A", "A", "x\x05y")};
    std::string out, error;
    EXPECT_FALSE(indexwriter::AssembleIndexFile(sections, out, error));
    EXPECT_NE(error.find("0x05"), std::string::npos) << error;
}

// Whatever the sizes of the sections, the header reads back in text mode: no byte 0x1A,
// no CR LF pair, and every section is found where its offset says.
TEST_F(IndexWriter, TheHeaderAlwaysReadsBackInTextMode) {
    int padded = 0;
    // Each step makes the A-keyword section one byte longer, so the offsets of the sections behind
    // it run through thousands of consecutive values and their low byte takes every value many
    // times.
    for (size_t size = 0; size < 7000; ++size) {
        IndexSections sections;
        sections.aKeywordLines = {{Line("IDH_A", "A", std::string(size, 'a')), IndexEndMarker}};
        sections.kKeywordLines = {{Line("IDH_K", "K", ""), IndexEndMarker}};
        sections.fullTextLines = {Line("IDH_F", "F", "")};
        std::string out, error;
        indexwriter::IndexLayout layout;
        ASSERT_TRUE(indexwriter::AssembleIndexFile(sections, out, error, &layout)) << error;
        // The second check looks one byte ahead, so it also covers a CR at the end of the header
        // with an LF as the first byte behind it.
        for (int i = 0; i < IndexHeaderSize; ++i) {
            ASSERT_NE(out[i], 0x1A) << "size " << size;
            ASSERT_FALSE(out[i] == '\r' && out[i + 1] == '\n') << "size " << size;
        }
        // The context strings differ in their last letter, so five scrambled bytes are enough to
        // tell which section begins at the offset.
        ASSERT_EQ(out.substr(layout.kKeywordOffset, 5), indexwriter::ScrambleText("IDH_K"));
        ASSERT_EQ(out.substr(layout.fullTextOffset, 5), indexwriter::ScrambleText("IDH_F"));
        // Without padding each section would follow the one before it directly.
        size_t aSize = Line("IDH_A", "A", "").size() + size + 1 + sizeof IndexEndMarker;
        // The 1 is the line feed of the topic's line. For the marker line, sizeof counts the zero
        // that ends the array, which makes up for the line feed there.
        size_t kSize = Line("IDH_K", "K", "").size() + 1 + sizeof IndexEndMarker;
        bool moved = layout.kKeywordOffset != 13 + aSize ||
                     layout.fullTextOffset != layout.kKeywordOffset + kSize;
        // Only layouts with padding are written out and read through the readers; the others are
        // checked in memory alone.
        if (moved) {
            ++padded;
            std::string help = WriteIndex(dir, out);
            ASSERT_EQ(ReadSection(help, IndexSection::KKeywords).front(),
                      AsRead(Line("IDH_K", "K", "")));
            ASSERT_EQ(ReadSection(help, IndexSection::FullText),
                      std::vector<std::string>{AsRead(Line("IDH_F", "F", ""))});
        }
    }
    // Without this the test could pass while never having met an offset that needs padding.
    EXPECT_GT(padded, 0); // the sizes met offsets that needed padding
}

} // namespace

namespace {

// Written in one pass, a long help file's index is the Head of a builder given every topic
// without its text, then the full-text lines of a builder given the topics whole, each sent on
// as it is made: the file the whole build makes, byte for byte, with the same diagnostics, and
// the keyword sections and errors of the first builder are the second's.
TEST_F(IndexWriter, TheHeadOfTheEntriesAndTheLinesSentOnAreTheWholeFile) {
    // As long as a whole full-text line may be, so any text that begins with it has to be cut.
    const std::string room(MaxFullTextLineLength, 'w');
    struct Case {
        const char *name;
        std::vector<IndexTopic> topics;
        indexwriter::IndexWriteOptions options;
        bool summarised = false; // the file gets a block summary
    } cases[] = {
        {"keywords and texts",
         {{"IDH_PRINT", "Printing", {"print", " printer "}, {"a_print"}, "To print,\nchoose Print.\n"},
          {"IDH_FAX", "Fax", {}, {}, "Faxes\tgo out."}},
         {}},
        {"warnings of the texts",
         {{"IDH_A", "A", {"k"}, {}, std::string("te\0xt\x12", 6)}, {"IDH_LONG", "Long", {}, {}, room + " more"}},
         {}},
        {"a topic without a context string", {{"", "Lost", {"print"}, {}, "words"}, {"IDH_B", "B", {}, {}, "b"}}, {}},
        {"line ends CR LF, no empty section", {{"IDH_A", "A", {"k"}, {}, "text"}}, {indexwriter::LineEnd::CRLF, true, {}}},
        {"an error", {{"IDH_A", "A", {"k;l"}, {}, "text"}, {"IDH_B", "B", {}, {}, "text"}}, {}},
        {"no topics", {}, {}},
        {"a block summary of small blocks", SummarisedTopics(), SmallBlocks(), true},
        {"a block summary, line ends CR LF", SummarisedTopics(), SmallBlocks(indexwriter::LineEnd::CRLF), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string whole;
        std::vector<Diagnostic> wholeDiagnostics;
        const bool built = indexwriter::BuildIndexFile(c.topics, c.options, whole, wholeDiagnostics);

        // The first list is not compared: the plan never sees the texts, so it cannot give the
        // warnings about them.
        std::vector<Diagnostic> planned, streamed;
        indexwriter::IndexBuilder plan(c.options, planned);
        // Taken by value, since the text is cleared while the case's own topics are still needed
        // whole for the second builder.
        for (IndexTopic t : c.topics) {
            t.text.clear();
            plan.Add(t);
        }
        std::string head, again, lines;
        EXPECT_EQ(plan.Head(head), built);
        indexwriter::IndexBuilder builder(c.options, streamed);
        // Set before the first Add, because the lines are sent on while topics are added. The
        // bytes are copied out of the view at once.
        builder.SendFullTextTo([&lines](std::string_view line) { lines += line; });
        for (const IndexTopic &t : c.topics)
            builder.Add(t);
        EXPECT_EQ(builder.Head(again), built);
        // Without a summary the head does not depend on the texts, so a caller can write it before
        // having read them.
        EXPECT_EQ(again, head);
        EXPECT_EQ(plan.errors(), builder.errors());
        std::string withSummary;
        // The summary describes the full-text lines, so it is asked of the builder that was given
        // the texts, and after the last Add. Head can be called again on the same builder.
        EXPECT_EQ(builder.Head(withSummary, true), built);
        if (built) {
            // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole index
            // files.
            EXPECT_TRUE(withSummary + lines == whole) << "the pieces are not the whole file";
            EXPECT_EQ(withSummary != head, c.summarised) << "a block summary where none belongs, or none";
        }
        // An ASSERT, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(streamed.size(), wholeDiagnostics.size());
        for (size_t i = 0; i < streamed.size(); ++i)
            EXPECT_EQ(streamed[i].message, wholeDiagnostics[i].message);
    }
}

} // namespace
