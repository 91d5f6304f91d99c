// Compiled files the tests compile themselves, byte by byte, for what halibut does not write:
// the sample help project in the 3.0, 3.1 and 4.0 layouts with either phrase compression,
// LZ77 topic blocks, paragraph and character formats, every kind of hotspot, embedded windows,
// tables, pictures in each packing, and the context hash with the names made for it.
#include "file_system.h"
#include "hlp_writer.h"
#include "lz77.h"

#include <compiled_help.h>
#include <help_project.h>
#include <test_support.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace compiledtest {
namespace {

using hlpwriter::Command;
using hlpwriter::Piece;
using hlpwriter::Text;
using Kind = hlpwriter::Piece::Kind;

// Reads the sample project from its sources with the same ReadHelpFile that reads compiled files,
// so both sides of the comparison are HelpProject values. When the read fails the test is marked
// as failed but goes on with an empty project, because a function that returns a value can't use
// ASSERT; the caller therefore checks for topics itself.
helpproject::HelpProject Sample() {
    helpproject::ProjectResult r = helpproject::ReadHelpFile((qvtest::SourceDir() / "examples/printer/PRINTER.HPJ").string());
    EXPECT_TRUE(r.ok()) << r.error.Text();
    return r.ok() ? std::move(*r.project) : helpproject::HelpProject{};
}

// The words of the sample's text of five letters or more, as a phrase table.
std::vector<std::string> SamplePhrases(const helpproject::HelpProject &p, size_t count) {
    // The set only answers whether a word was taken before; the vector keeps the words in the
    // order they first appear, which a set would lose.
    std::set<std::string> seen;
    std::vector<std::string> phrases;
    for (const auto &t : p.topics) {
        std::istringstream words(t.text);
        std::string w;
        // Words are split at white space, so punctuation stays on them, and length is counted in
        // bytes. "The printer prints the printer" gives "printer" and "prints". The loop stops at
        // count phrases; a count of 0 gives an empty table, and a short text may give fewer than
        // asked.
        while (words >> w && phrases.size() < count)
            if (w.size() >= 5 && seen.insert(w).second)
                phrases.push_back(w);
    }
    return phrases;
}

// Goes through a real file and the general entry, so a result holds both the help project's view
// of the file and, in its compiled member, the view closer to the format.
helpproject::ProjectResult ReadBytes(const qvtest::TempDir &dir, const std::string &bytes,
                                     const std::string &name = "doc.hlp") {
    return helpproject::ReadHelpFile(dir.Write(name, bytes).string());
}

// One layout to compile the sample in. The minor number selects the layout, and the tests split at
// 16: above it keywords, contexts and startup macros are compared too. phraseCount is an upper
// limit for SamplePhrases, not an exact count.
struct LayoutCase {
    const char *name;
    int minor;
    hlpwriter::HelpFile::Phrases phrases;
    size_t phraseCount;
};

class SampleCompiled : public ::testing::TestWithParam<LayoutCase> {};

// The sample project compiled and read back is the same help file: topics, titles, text,
// keywords, macros, hotspots leading to the same topics, embedded windows where they stood.
TEST_P(SampleCompiled, ReadsBackAsTheProjectItWasCompiledFrom) {
    const LayoutCase &c = GetParam();
    const helpproject::HelpProject source = Sample();
    // An empty project, which Sample gives after a failure, would have nothing to compare, so the
    // test stops here.
    ASSERT_FALSE(source.topics.empty());
    hlpwriter::HelpFile file = hlpwriter::FromProject(source);
    file.minor = c.minor;
    file.phraseKind = c.phrases;
    file.phrases = SamplePhrases(source, c.phraseCount);
    // Set for minors 21 and 33 and left off for 15, the same split as in the comparisons below.
    file.topicIds = c.minor > 16;
    qvtest::TempDir dir;
    const std::string bytes = hlpwriter::Write(file);
    helpproject::ProjectResult r = ReadBytes(dir, bytes, "PRINTER.HLP");
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const helpproject::HelpProject &p = *r.project;
    // The right side is the number of phrases really collected, not phraseCount, since the sample
    // may hold fewer suitable words than the limit.
    EXPECT_EQ(p.compiled->phrases.size(), c.phrases == hlpwriter::HelpFile::Phrases::None ? 0 : file.phrases.size());
    if (c.phrases != hlpwriter::HelpFile::Phrases::None) {
        // The topics' text is phrase-compressed: |TOPIC is smaller than without phrases.
        hlpwriter::HelpFile plain = file;
        // Only the kind of compression is changed, so a difference in the size of |TOPIC comes
        // from the phrases and not from other content.
        plain.phraseKind = hlpwriter::HelpFile::Phrases::None;
        const std::string plainBytes = hlpwriter::Write(plain);
        const compiledhelp::FileSystem with(bytes), without(plainBytes);
        // The margin of 1000 bytes asks for a real saving: a phrase table that was written but
        // hardly used in the text would not pass.
        EXPECT_LT(with.Find("|TOPIC")->bytes.size() + 1000, without.Find("|TOPIC")->bytes.size());
    }
    EXPECT_EQ(p.title, source.title);
    if (c.minor > 16) { // 3.0 files have no startup macros
        EXPECT_EQ(p.config, source.config);
    }
    EXPECT_EQ(p.ContentsTopic(), source.ContentsTopic());
    // Topics are matched by index from here on, so the counts must agree before the loop reads
    // both lists.
    ASSERT_EQ(p.topics.size(), source.topics.size());
    for (size_t i = 0; i < p.topics.size(); ++i) {
        const helpproject::Topic &a = source.topics[i], &b = p.topics[i];
        SCOPED_TRACE("topic " + std::to_string(i) + " " + a.title);
        EXPECT_EQ(b.title, a.title);
        EXPECT_EQ(b.text, a.text);
        EXPECT_EQ(b.entryMacros, a.entryMacros);
        if (c.minor > 16) {
            // Sorted copies, because only the set of keywords and how often each occurs are
            // compared, not their order. The source project is const and stays as it was.
            std::vector<std::string> ka = a.keywords, kb = b.keywords, aa = a.associativeKeywords,
                                     ab = b.associativeKeywords;
            for (auto *v : {&ka, &kb, &aa, &ab})
                std::sort(v->begin(), v->end());
            EXPECT_EQ(kb, ka);
            EXPECT_EQ(ab, aa);
            // The first context string is kept by name; every one reaches the topic.
            if (!a.contexts.empty()) {
                EXPECT_EQ(b.contexts.front(), a.contexts.front());
            }
            // A lookup gives a topic index, and topics keep their order, so each context of topic
            // i must give i. This covers the further contexts, whose names are not compared.
            for (const std::string &context : a.contexts)
                EXPECT_EQ(p.FindContext(context), static_cast<int>(i)) << context;
        }
        ASSERT_EQ(b.hotspots.size(), a.hotspots.size());
        for (size_t h = 0; h < a.hotspots.size(); ++h) {
            EXPECT_EQ(b.hotspots[h].text, a.hotspots[h].text);
            EXPECT_EQ(b.hotspots[h].popup, a.hotspots[h].popup);
            // Targets are compared by their parts, not as strings: the context name read back may
            // differ from the source's while it still leads to the same topic.
            const helpproject::JumpTarget ta = helpproject::ParseJumpTarget(a.hotspots[h].target),
                                          tb = helpproject::ParseJumpTarget(b.hotspots[h].target);
            EXPECT_EQ(tb.isMacro, ta.isMacro);
            EXPECT_EQ(tb.macro, ta.macro);
            EXPECT_EQ(tb.file, ta.file);
            // Each context is looked up in its own project and the topic indexes are compared.
            // Macros have no context, and a target in another file can't be looked up here, so
            // both are left out.
            if (!ta.isMacro && ta.file.empty() && c.minor > 16) {
                EXPECT_EQ(p.FindContext(tb.context), source.FindContext(ta.context)) << a.hotspots[h].target;
            }
        }
        ASSERT_EQ(b.windows.size(), a.windows.size());
        for (size_t w = 0; w < a.windows.size(); ++w) {
            EXPECT_EQ(b.windows[w].align, a.windows[w].align);
            EXPECT_EQ(b.windows[w].library, a.windows[w].library);
            EXPECT_EQ(b.windows[w].className, a.windows[w].className);
            EXPECT_EQ(b.windows[w].authorData, a.windows[w].authorData);
            // Offsets count into the topic's text, so this comparison means something only because
            // the texts were found equal above.
            EXPECT_EQ(b.windows[w].textOffset, a.windows[w].textOffset);
        }
    }
}

// Each of the three minors is compiled once without phrases and once with them: Old for 15 and 21,
// Hall for 33. The case's name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SampleCompiled,
    ::testing::Values(LayoutCase{"Windows30", 15, hlpwriter::HelpFile::Phrases::None, 0},
                      LayoutCase{"Windows30OldPhrases", 15, hlpwriter::HelpFile::Phrases::Old, 300},
                      LayoutCase{"Windows31", 21, hlpwriter::HelpFile::Phrases::None, 0},
                      LayoutCase{"Windows31OldPhrases", 21, hlpwriter::HelpFile::Phrases::Old, 300},
                      LayoutCase{"Windows40", 33, hlpwriter::HelpFile::Phrases::None, 0},
                      LayoutCase{"Windows40HallPhrases", 33, hlpwriter::HelpFile::Phrases::Hall, 300}),
    [](const ::testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

// A topic of one text record with these pieces (a paragraph end added).
hlpwriter::Topic OneRecordTopic(const std::string &title, const std::string &context, std::vector<Piece> pieces) {
    // The paragraph end added below reads back as a line feed, so a topic made from "Third." has
    // the text "Third." and a "\n". Callers must not add an end of their own unless they want a
    // second paragraph.
    hlpwriter::Topic t;
    t.title = title;
    t.contexts = {context};
    hlpwriter::Record r;
    r.pieces = std::move(pieces);
    r.pieces.push_back(Command(Kind::ParagraphEnd));
    t.records.push_back(r);
    return t;
}

// Text long enough for several LZ77 blocks of 16 KB, in topics whose links cross them.
TEST(CompiledFile, Lz77TopicBlocksReadAcrossTheirBoundaries) {
    // Both rounds use LZ77; the second also puts phrases into the text, so the two compressions
    // have to be undone one after the other.
    for (bool phrases : {false, true}) {
        SCOPED_TRACE(phrases ? "with phrases" : "without phrases");
        hlpwriter::HelpFile file;
        file.minor = 21;
        file.lz77 = true;
        if (phrases) {
            file.phraseKind = hlpwriter::HelpFile::Phrases::Old;
            file.phrases = {"printer", "paper", "the "};
        }
        std::vector<std::string> texts;
        for (int t = 0; t < 6; ++t) {
            std::string text;
            // A sentence is 49 characters long, so 200 of them make 9800 a topic and the six
            // topics 58800. That is more than three blocks of 16384 (49152), and a topic of 9800
            // does not divide them evenly, so text has to run over a block's end. The repetition
            // is what lets the blocks shrink.
            for (int line = 0; line < 200; ++line)
                text += "The printer prints topic " + std::to_string(t) + " on the paper, line " +
                        std::to_string(line % 7) + ". ";
            texts.push_back(text);
            file.topics.push_back(OneRecordTopic("Topic " + std::to_string(t), "t" + std::to_string(t), {Text(text)}));
        }
        const std::string bytes = hlpwriter::Write(file);
        qvtest::TempDir dir;
        helpproject::ProjectResult r = ReadBytes(dir, bytes);
        ASSERT_TRUE(r.ok()) << r.error.Text();
        const helpproject::HelpProject &p = *r.project;
        EXPECT_TRUE(p.compiled->lz77);
        ASSERT_EQ(p.topics.size(), texts.size());
        size_t total = 0;
        for (size_t t = 0; t < texts.size(); ++t) {
            // The line feed is the paragraph end from OneRecordTopic.
            EXPECT_EQ(p.topics[t].text, texts[t] + "\n");
            EXPECT_EQ(p.FindContext("t" + std::to_string(t)), static_cast<int>(t));
            total += texts[t].size();
        }
        // These two checks guard the test itself: if the texts were made shorter, or the writer
        // stopped compressing, the reads above would still pass without showing what they are
        // meant to show. With 58800 characters the whole file must stay below 29400 bytes.
        EXPECT_GT(total, 3u * 16384) << "the topics should span several blocks";
        EXPECT_LT(bytes.size(), total / 2) << "the blocks should be compressed";
    }
}

// Formats, hotspots and objects of every kind the records hold.
hlpwriter::HelpFile FormattedFile(int minor) {
    // The expected values in KeepsParagraphAndCharacterFormatsHotspotsAndObjects are tied to this
    // content by number and order, down to the index of each hotspot, window and picture. A piece
    // added in the middle shifts those indexes, so change both together.
    hlpwriter::HelpFile file;
    file.minor = minor;
    file.title = "Formats";
    file.copyright = "(c) the tests";
    file.config = {"CreateButton(\"b\", \"&B\", \"JI(`', `second')\")"};
    file.windows = {hlpwriter::Window{"wnd", "note", "A Note", 10, 20, 300, 400}};
    // The second topic, not the first, so that a reader that ignored the setting and took topic 0
    // would be noticed.
    file.contentsTopic = 1;
    // Each font has its face, size in half points, attributes and colour. Attribute bits 1 and 2
    // are bold and italic and 4 is underline, so the second font is a bold italic of 14 points.
    file.fonts = {hlpwriter::Font{"Arial", 20, 0, 0}, hlpwriter::Font{"Times New Roman", 28, 1 | 2, 0xFF0000},
                  hlpwriter::Font{"Courier New", 16, 4, 0x0000FF}};
    // Two rows of two pixels, three bytes each, filled up to 8 bytes. The lengths are given
    // because the strings end in zero bytes, which would otherwise be dropped. Rows are stored
    // bottom-up and colours as blue, green, red: the top right pixel is the 0A 0B 0C of the second
    // row, which reads as 0x0C0B0A.
    file.pictures[3] = hlpwriter::PictureBytes(true, 2, 2, 24, std::string("\x01\x02\x03\x04\x05\x06\0\0", 8) +
                                                                   std::string("\x07\x08\x09\x0A\x0B\x0C\0\0", 8),
                                              2);
    // Map numbers lead to topic indexes: 100 to the first topic and 200 to the second.
    file.mapIds = {{100, 0}, {200, 1}};

    hlpwriter::Topic first;
    first.title = "First";
    first.contexts = {"first", "first_alias"};
    first.keywords = {"alpha", "beta"};
    first.associativeKeywords = {"group"};
    first.entryMacros = {"CreateButton(\"x\", \"&X\", \"Exit()\")"};
    first.browseNext = 1;
    // Counts records from the start of the topic, so the heading must stay the first record and
    // the body the second.
    first.nonScrollingRecords = 1;
    hlpwriter::Record heading;
    heading.pieces = {Command(Kind::Font, 1), Text("Heading"), Command(Kind::ParagraphEnd)};
    heading.align = 'c';
    hlpwriter::Record body;
    // Indents, spacing and tab positions are given in half points and read back in twips, ten
    // times as large: 36 becomes 360, -18 becomes -180 and the tab at 144 becomes 1440.
    body.leftIndent = 36;
    body.firstLineIndent = -18;
    body.spaceAbove = 12;
    // The second number is the kind of tab stop: 1 reads back as 'r' and 2 as 'c'.
    body.tabs = {{72, 0}, {144, 1}, {216, 2}};
    body.pieces = {Command(Kind::Font, 0), Text("Plain"), Command(Kind::Tab), Text("tabbed"),
                   Command(Kind::LineBreak), Text("broken"), Command(Kind::NonBreakingSpace), Text("kept")};
    // The blank in front of each label keeps the words apart in the running text. It is not part
    // of the hotspot in the project's view, where the first label is "jump".
    for (const Piece &p : hlpwriter::Hotspot(Kind::Jump, "second", " jump"))
        body.pieces.push_back(p);
    for (const Piece &p : hlpwriter::Hotspot(Kind::Popup, "second", " popup"))
        body.pieces.push_back(p);
    for (const Piece &p : hlpwriter::Hotspot(Kind::Macro, "Exit()", " macro"))
        body.pieces.push_back(p);
    // Built by hand to set a file and a window on the jump. The label and the hotspot end then
    // have to be added here as well, in this order.
    Piece external;
    external.kind = Kind::Jump;
    external.text = "elsewhere";
    external.file = "OTHER.HLP";
    external.window = "side";
    body.pieces.push_back(external);
    body.pieces.push_back(Text(" other"));
    body.pieces.push_back(Command(Kind::HotspotEnd));
    Piece inWindow;
    inWindow.kind = Kind::Popup;
    inWindow.text = "second";
    inWindow.window = "note";
    // A hotspot without the usual change of font; it reads back with visible false.
    inWindow.visible = false;
    body.pieces.push_back(inWindow);
    body.pieces.push_back(Text(" noted"));
    body.pieces.push_back(Command(Kind::HotspotEnd));
    body.pieces.push_back(Command(Kind::ParagraphEnd));
    for (char align : {'l', 'c', 'r'}) {
        Piece w;
        w.kind = Kind::Window;
        w.align = align;
        // The text names the library, the class and the author's data, parted by commas; the data
        // itself may hold a bar and a macro. The words "after l", "after c" and "after r" that
        // follow mark where each window stood, so its text offset can be checked.
        w.text = std::string("QVNAV.DLL, QVBTN, Go ") + align + "|JI(`', `second')";
        body.pieces.push_back(w);
        body.pieces.push_back(Text(std::string("after ") + align));
    }
    Piece button;
    button.kind = Kind::Window;
    // This text has no library or class: it starts with "!" and holds a label and a macro. It
    // counts among the compiled topic's four windows but not among the project's three.
    button.text = "!Label,Exit()";
    body.pieces.push_back(button);
    Piece picture = Command(Kind::Picture, 3);
    picture.align = 'r';
    body.pieces.push_back(picture);
    Piece embedded = Command(Kind::Picture);
    // Eight pixels of one bit. 0xA5 is 10100101 in bits, so the first pixel is white and the
    // second black; the zero byte fills the row up to 16 bits and is why the string's length is
    // given.
    embedded.embedded = hlpwriter::PictureBytes(false, 8, 1, 1, std::string("\xA5\0", 2), 0);
    body.pieces.push_back(embedded);
    body.pieces.push_back(Command(Kind::ParagraphEnd));
    first.records = {heading, body};
    hlpwriter::Record table;
    // Each paragraph end closes a cell, so the two texts land in columns 0 and 1.
    table.tableColumns = 2;
    table.pieces = {Text("cell one"), Command(Kind::ParagraphEnd), Text("cell two"), Command(Kind::ParagraphEnd)};
    first.records.push_back(table);

    hlpwriter::Topic second = OneRecordTopic("Second", "second", {Text("The second topic.")});
    second.browsePrevious = 0;
    file.topics = {first, second};
    return file;
}

TEST(CompiledFile, KeepsParagraphAndCharacterFormatsHotspotsAndObjects) {
    for (int minor : {21, 33}) {
        SCOPED_TRACE("minor " + std::to_string(minor));
        qvtest::TempDir dir;
        helpproject::ProjectResult r = ReadBytes(dir, hlpwriter::Write(FormattedFile(minor)));
        ASSERT_TRUE(r.ok()) << r.error.Text();
        const helpproject::HelpProject &p = *r.project;
        // The checks use both views: c for what only the compiled file tells, such as fonts, runs
        // and paragraph formats, and p for what viewers of either kind of project work with.
        const compiledhelp::CompiledHelp &c = *p.compiled;
        EXPECT_EQ(c.layout, minor == 33 ? compiledhelp::Layout::Windows40 : compiledhelp::Layout::Windows31);
        EXPECT_EQ(p.title, "Formats");
        EXPECT_EQ(p.copyright, "(c) the tests");
        EXPECT_EQ(p.ContentsTopic(), 1);
        ASSERT_EQ(p.windows.size(), 1u);
        EXPECT_EQ(p.windows[0].name, "note");
        EXPECT_EQ(p.windows[0].caption, "A Note");
        EXPECT_EQ(c.windows[0].x, 10);
        EXPECT_EQ(c.windows[0].height, 400);
        EXPECT_EQ(c.mapIds, (std::map<int32_t, int>{{100, 0}, {200, 1}}));
        // Fonts.
        ASSERT_EQ(c.fonts.size(), 3u);
        EXPECT_EQ(c.fonts[1].face, "Times New Roman");
        EXPECT_EQ(c.fonts[1].halfPoints, 28);
        EXPECT_TRUE(c.fonts[1].bold && c.fonts[1].italic && !c.fonts[1].underline);
        EXPECT_EQ(c.fonts[1].colour, 0xFF0000u);
        EXPECT_TRUE(c.fonts[2].underline);

        const compiledhelp::Topic &t = c.topics[0];
        EXPECT_EQ(t.browseNext, 1);
        EXPECT_EQ(c.topics[1].browsePrevious, 0);
        // Paragraphs 0 and 1 are read by index below, so a short list has to end the test here.
        ASSERT_GE(t.paragraphs.size(), 4u);
        // The heading: centred, in the non-scrolling region, in font 1.
        const compiledhelp::Paragraph &heading = t.paragraphs[0];
        EXPECT_TRUE(heading.nonScrolling);
        EXPECT_EQ(heading.format.align, 'c');
        ASSERT_EQ(heading.runs.size(), 1u);
        EXPECT_EQ(heading.runs[0].text, "Heading");
        EXPECT_EQ(heading.runs[0].font, 1);
        // The body: indents and tab stops in twips, tabs and line breaks as runs.
        const compiledhelp::Paragraph &body = t.paragraphs[1];
        EXPECT_FALSE(body.nonScrolling);
        EXPECT_EQ(body.format.leftIndent, 360);
        EXPECT_EQ(body.format.firstLineIndent, -180);
        EXPECT_EQ(body.format.spaceAbove, 120);
        ASSERT_EQ(body.format.tabs.size(), 3u);
        EXPECT_EQ(body.format.tabs[1].position, 1440);
        EXPECT_EQ(body.format.tabs[1].kind, 'r');
        EXPECT_EQ(body.format.tabs[2].kind, 'c');
        const std::string &text = p.topics[0].text;
        // The text in front of the first hotspot shows how commands become characters: a paragraph
        // end and a line break are both a line feed, and a tab command is a tab.
        EXPECT_EQ(text.substr(0, text.find(" jump")), "Heading\nPlain\ttabbed\nbroken kept");
        // The hotspots: a jump, a popup, a macro, a jump into another file's window, a popup
        // in a window of [WINDOWS] without font change.
        ASSERT_EQ(t.hotspots.size(), 5u);
        EXPECT_EQ(t.hotspots[0].kind, compiledhelp::Hotspot::Kind::Jump);
        EXPECT_EQ(t.hotspots[1].kind, compiledhelp::Hotspot::Kind::Popup);
        EXPECT_EQ(t.hotspots[2].kind, compiledhelp::Hotspot::Kind::Macro);
        EXPECT_EQ(t.hotspots[2].macro, "Exit()");
        EXPECT_EQ(t.hotspots[3].file, "OTHER.HLP");
        EXPECT_EQ(t.hotspots[3].window, "side");
        EXPECT_EQ(t.hotspots[4].window, "note");
        EXPECT_FALSE(t.hotspots[4].visible);
        const std::vector<helpproject::Hotspot> &model = p.topics[0].hotspots;
        ASSERT_EQ(model.size(), 5u);
        EXPECT_EQ(model[0].text, "jump");
        EXPECT_EQ(p.FindContext(model[0].target), 1);
        EXPECT_TRUE(model[1].popup);
        // A macro hotspot has no context; its target is the macro behind a "!".
        EXPECT_EQ(model[2].target, "!Exit()");
        EXPECT_EQ(helpproject::ParseJumpTarget(model[3].target).file, "OTHER.HLP");
        EXPECT_EQ(helpproject::ParseJumpTarget(model[3].target).window, "side");
        // The name "elsewhere" belongs to a topic of another file, so there is nothing here to
        // recover it from. The name read back may be another one as long as it has the same hash.
        EXPECT_EQ(compiledhelp::ContextHash(helpproject::ParseJumpTarget(model[3].target).context),
                  compiledhelp::ContextHash("elsewhere"));
        EXPECT_EQ(helpproject::ParseJumpTarget(model[4].target).window, "note");
        // The embedded windows where they stand; the {button} is not one.
        ASSERT_EQ(t.windows.size(), 4u);
        EXPECT_EQ(t.windows[3].text, "!Label,Exit()");
        const std::vector<helpproject::EmbeddedWindowRef> &windows = p.topics[0].windows;
        ASSERT_EQ(windows.size(), 3u);
        for (size_t w = 0; w < 3; ++w) {
            EXPECT_EQ(windows[w].align, std::string("lcr")[w]);
            EXPECT_EQ(windows[w].library, "QVNAV.DLL");
            EXPECT_EQ(windows[w].className, "QVBTN");
            EXPECT_EQ(windows[w].authorData, std::string("Go ") + "lcr"[w] + "|JI(`', `second')");
            // "after l" is seven characters, so the offset must point exactly at the text that
            // follows the window.
            EXPECT_EQ(text.substr(windows[w].textOffset, 7), std::string("after ") + "lcr"[w]);
        }
        // The pictures: |bm3 at the right margin, and one embedded in the topic.
        ASSERT_EQ(t.pictures.size(), 2u);
        EXPECT_EQ(t.pictures[0].align, 'r');
        EXPECT_EQ(t.pictures[0].number, 3);
        ASSERT_TRUE(t.pictures[0].picture);
        // The top right pixel, which is wrong if the rows are read top-down, the padding is
        // counted as pixels or blue and red are exchanged.
        EXPECT_EQ(t.pictures[0].picture->images[0].Pixel(1, 0), 0x0C0B0Au);
        ASSERT_TRUE(t.pictures[1].picture);
        const compiledhelp::Image &embedded = t.pictures[1].picture->images[0];
        EXPECT_EQ(embedded.kind, compiledhelp::Image::Kind::DeviceDependent);
        EXPECT_EQ(embedded.Pixel(0, 0), 0xFFFFFFu);
        EXPECT_EQ(embedded.Pixel(1, 0), 0x000000u);
        // The table: its two cells as paragraphs of columns 0 and 1.
        std::vector<std::pair<int, std::string>> cells;
        // Paragraphs outside a table have a negative column, and those without runs are passed
        // over, so only the two filled cells are collected.
        for (const auto &para : t.paragraphs)
            if (para.tableColumn >= 0 && !para.runs.empty())
                cells.push_back({para.tableColumn, para.runs[0].text});
        EXPECT_EQ(cells, (std::vector<std::pair<int, std::string>>{{0, "cell one"}, {1, "cell two"}}));
        // Keywords, contexts, entry macros.
        EXPECT_EQ(p.topics[0].keywords, (std::vector<std::string>{"alpha", "beta"}));
        EXPECT_EQ(p.topics[0].associativeKeywords, std::vector<std::string>{"group"});
        EXPECT_EQ(p.FindContext("first"), 0);
        // The second context, asked for in capitals, is found because contexts are compared by a
        // hash that ignores case. A context that isn't there gives -1.
        EXPECT_EQ(p.FindContext("FIRST_ALIAS"), 0);
        EXPECT_EQ(p.FindContext("nothing"), -1);
        EXPECT_EQ(p.topics[0].entryMacros, std::vector<std::string>{"CreateButton(\"x\", \"&X\", \"Exit()\")"});
        EXPECT_EQ(p.config, FormattedFile(minor).config);
    }
}

// A 3.0 file: no compression, topics by number through |TOMAP, jumps by topic number.
TEST(CompiledFile, TheWindows30LayoutFindsTopicsByNumber) {
    hlpwriter::HelpFile file;
    file.minor = 15;
    file.title = "Old Help";
    file.contentsTopic = 1;
    std::vector<Piece> pieces = {Text("Go to ")};
    // Topic numbers in this file start at 16, so 16 + 2 is the third topic. The same 18 comes back
    // in its made context, TOPIC_18.
    Piece jump = Command(Kind::JumpByNumber, 16 + 2);
    pieces.push_back(jump);
    pieces.push_back(Text("the third"));
    pieces.push_back(Command(Kind::HotspotEnd));
    file.topics = {OneRecordTopic("One", "", pieces), OneRecordTopic("Two", "", {Text("Second.")}),
                   OneRecordTopic("Three", "", {Text("Third.")})};
    file.topics[0].browseNext = 1;
    file.topics[1].browsePrevious = 0;
    qvtest::TempDir dir;
    helpproject::ProjectResult r = ReadBytes(dir, hlpwriter::Write(file));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const helpproject::HelpProject &p = *r.project;
    EXPECT_EQ(p.compiled->layout, compiledhelp::Layout::Windows30);
    EXPECT_EQ(p.title, "Old Help");
    EXPECT_EQ(p.ContentsTopic(), 1);
    ASSERT_EQ(p.topics.size(), 3u);
    EXPECT_EQ(p.topics[0].text, "Go to the third\n");
    EXPECT_EQ(p.topics[0].browseNext, 1);
    EXPECT_EQ(p.topics[1].browsePrevious, 0);
    // Every topic is named by its number, and the jump leads to the third.
    EXPECT_EQ(p.topics[2].contexts, std::vector<std::string>{"TOPIC_18"});
    ASSERT_EQ(p.topics[0].hotspots.size(), 1u);
    // The jump was stored as a number, yet its target must work as a context like any other, so
    // that callers need no special path for old files.
    EXPECT_EQ(p.FindContext(p.topics[0].hotspots[0].target), 2);
}

// One kind of bitmap and the way its rows are packed: 0 plain, 1 run lengths, 2 LZ77, 3 both.
struct PictureCase {
    const char *name;
    bool deviceIndependent;
    int bitCount;
    int packing;
};

class Pictures : public ::testing::TestWithParam<PictureCase> {};

// A 13 x 3 picture whose pixels are known, through each kind of bitmap and packing.
TEST_P(Pictures, ShowTheirPixels) {
    const PictureCase &c = GetParam();
    // 13 is a multiple of neither 8 nor 2, so rows of one and four bits end in the middle of a
    // byte and are filled up, which shows mistakes in row length that a width of 16 would hide.
    const int width = 13, height = 3;
    // Stays empty for 24 bits, where pixels hold their colour, and for device-dependent bitmaps,
    // which have no palette. Otherwise it has one entry for each index: 2, 16 or 256.
    std::vector<uint32_t> palette;
    if (c.deviceIndependent && c.bitCount <= 8)
        for (int i = 0; i < (1 << c.bitCount); ++i)
            palette.push_back(static_cast<uint32_t>(i * 0x010203 % 0x1000000));
    // The remainder keeps the index within the pixel's bits. The pixel at 5, 2 gives 41, which is
    // 9 in four bits and 1 in one bit.
    auto index = [&](int x, int y) { return (x * 7 + y * 3) % (1 << std::min(c.bitCount, 8)); };
    // The expected colour, worked out apart from the reader, and for 24 bits also the source of
    // the rows. There the largest parts are 240, 100 and 14, so each fits its byte and none spills
    // into the next.
    auto colour = [&](int x, int y) -> uint32_t {
        if (c.bitCount == 24)
            return static_cast<uint32_t>((x * 20) << 16 | (y * 50) << 8 | (x + y));
        if (c.deviceIndependent)
            return palette[static_cast<size_t>(index(x, y))];
        return index(x, y) ? 0xFFFFFF : 0; // a monochrome DDB
    };
    // Device-independent rows are filled up to 32 bits, device-dependent ones to 16. At one bit,
    // 13 pixels take 4 bytes in the first kind and 2 in the second; at 24 bits they take 312 bits,
    // so 40 bytes.
    const size_t rowBytes = c.deviceIndependent ? (width * c.bitCount + 31) / 32 * 4 : (width * c.bitCount + 15) / 16 * 2;
    std::string rows(rowBytes * height, '\0');
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up: the top row, y = 0, goes into the last of the three.
        char *row = &rows[rowBytes * static_cast<size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            if (c.bitCount == 24) {
                const uint32_t rgb = colour(x, y);
                row[x * 3] = static_cast<char>(rgb & 0xFF);
                row[x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
                row[x * 3 + 2] = static_cast<char>(rgb >> 16);
            } else if (c.bitCount == 8) {
                row[x] = static_cast<char>(index(x, y));
            } else if (c.bitCount == 4) {
                // The left pixel of a pair takes the high four bits. Or-ing keeps the neighbour
                // already written and relies on the rows starting out as zeros.
                row[x / 2] = static_cast<char>(row[x / 2] | (index(x, y) << (x % 2 ? 0 : 4)));
            } else {
                // The leftmost pixel is the highest bit: x = 0 sets bit 7 of the first byte and x
                // = 9 bit 6 of the second.
                row[x / 8] = static_cast<char>(row[x / 8] | (index(x, y) << (7 - x % 8)));
            }
        }
    }
    hlpwriter::HelpFile file;
    // The rows are handed over unpacked and the writer packs them, so one set of rows serves each
    // packing.
    file.pictures[0] = hlpwriter::PictureBytes(c.deviceIndependent, width, height, c.bitCount, rows, c.packing, palette);
    file.topics = {OneRecordTopic("Picture", "pic", {Command(Kind::Picture, 0)})};
    qvtest::TempDir dir;
    helpproject::ProjectResult r = ReadBytes(dir, hlpwriter::Write(file));
    ASSERT_TRUE(r.ok()) << r.error.Text();
    const compiledhelp::CompiledHelp &help = *r.project->compiled;
    ASSERT_EQ(help.pictures.count(0), 1u);
    const compiledhelp::Image &image = help.pictures.at(0)->images.at(0);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.bitCount, c.bitCount);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.Pixel(x, y), colour(x, y)) << "at " << x << ", " << y;
    // The topic places it.
    ASSERT_EQ(help.topics[0].pictures.size(), 1u);
    // Both are pointers, so this asks for the very same picture object, not an equal copy.
    EXPECT_EQ(help.topics[0].pictures[0].picture, help.pictures.at(0));
}

// A selection, not each kind with each packing: the four packings are spread over the
// device-independent depths, and plain and LZ77 are repeated for the device-dependent bitmap.
INSTANTIATE_TEST_SUITE_P(Kinds, Pictures,
                         ::testing::Values(PictureCase{"Dib24Plain", true, 24, 0}, PictureCase{"Dib8RunLengths", true, 8, 1},
                                           PictureCase{"Dib4Lz77", true, 4, 2}, PictureCase{"Dib1Both", true, 1, 3},
                                           PictureCase{"Ddb1Plain", false, 1, 0}, PictureCase{"Ddb1Lz77", false, 1, 2}),
                         [](const ::testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.name); });

struct HashCase {
    const char *context;
    uint32_t hash;
};

// Known hashes: halibut's files store "Top" and "t00000000" so (its |CONTEXT tree).
TEST(ContextHash, IsTheCompilersHashWithoutRegardToCase) {
    // The empty string has the hash 1. The last digit shows that characters don't count by their
    // ASCII order: the name ending in 0 lies 9 above the one ending in 1, and the one ending in 3
    // lies 2 above it.
    const HashCase cases[] = {{"", 1},           {"Top", 0x00010959}, {"TOP", 0x00010959}, {"top", 0x00010959},
                              {"t00000000", 0x4EF9C604}, {"t00000001", 0x4EF9C5FB}, {"T00000003", 0x4EF9C5FD}};
    for (const HashCase &c : cases)
        EXPECT_EQ(compiledhelp::ContextHash(c.context), c.hash) << c.context;
}

TEST(ContextHash, EveryHashHasANameMadeForIt) {
    // The ends of the 32-bit range and the values around its sign bit, where signed arithmetic
    // would go wrong, and 1, the hash of the empty string, for which a name that isn't empty is
    // still wanted.
    std::vector<uint32_t> hashes = {0, 1, 2, 43, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x00010959, 0x4EF9C604};
    uint32_t x = 12345;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed start gives the same 2000 values in
        // each run, so a failure can be repeated.
        x = x * 1103515245u + 12345u;
        hashes.push_back(x);
    }
    for (uint32_t h : hashes) {
        const std::string name = compiledhelp::NameForHash(h);
        ASSERT_FALSE(name.empty()) << h;
        EXPECT_LE(name.size(), 39u) << name;
        // Capitals are enough, since the hash ignores case.
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ._"), std::string::npos) << name;
        EXPECT_EQ(compiledhelp::ContextHash(name), h) << name;
    }
}

struct Lz77Case {
    const char *name;
    std::string in;
    size_t limit;
    std::string out; // empty with refused set: refused
    bool refused = false;
};

TEST(Lz77, ExpandsLiteralsAndReferencesWithinItsLimit) {
    // Flag bits are used from the lowest up: 0 is a literal, 1 a reference of two bytes, low byte
    // first. Its low 12 bits are the distance less 1, its high 4 the length less 3. So 01 00 after
    // "ab" copies 3 bytes from 2 back, giving "ababa", and 00 F0 asks for 18 bytes, cut at the
    // limit of 5. Lengths are given because of the zero bytes, and literals are split so that
    // letters such as "a" aren't read as part of the hex escape.
    const Lz77Case cases[] = {
        {"literals", std::string("\x00" "abcdefgh", 9), 100, "abcdefgh"},
        // 'a', then 4 bytes (length 1 + 3) from 1 back: the copy repeats what it makes.
        {"overlapping reference", std::string("\x02" "a\x00\x10", 4), 100, "aaaaa"},
        {"reference two back", std::string("\x04" "ab\x01\x00", 5), 100, "ababa"},
        {"cut at the limit", std::string("\x02" "a\x00\xF0", 4), 5, "aaaaa"},
        {"reference before the start", std::string("\x01\x00\x00", 3), 100, "", true},
        {"reference past what is made", std::string("\x02" "a\x05\x00", 4), 100, "", true},
        {"cut inside a reference", std::string("\x02" "a\x00", 3), 100, "", true},
    };
    for (const Lz77Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The reader is told that its data starts at 1000, so a fault must report its place in
            // the whole file. An offset counted from the start of the data would fall below 1000
            // and fail the check.
            const std::string out = compiledhelp::ExpandLz77(compiledhelp::ByteReader(c.in, 1000, "the data"), c.limit);
            EXPECT_FALSE(c.refused) << "expanded to " << out;
            EXPECT_EQ(out, c.out);
        } catch (const compiledhelp::Fault &f) {
            // Reached only when a fault was thrown; a case that should expand fails here and shows
            // the problem. The place must lie within the input, even where the input ends in the
            // middle of a reference.
            EXPECT_TRUE(c.refused) << f.problem;
            EXPECT_GE(f.offset, 1000u);
            EXPECT_LT(f.offset, 1000u + c.in.size());
        }
    }
}

} // namespace
} // namespace compiledtest
