// The block summary of the full-text section: the writer puts it where the format leaves
// room, the search passes over the blocks it rules out and finds exactly what it finds
// without it, and a summary that does not match its file is not used.
#include "search/block_summary.h"
#include "search/block_summary_format.h"
#include "search_form_fixture.h"

#include "block_summary_seal.h"

#include <functional>
#include <ostream>

using namespace searchtest;
using summary_bytes::Get32;

namespace {

// Lines of exactly LineBytes bytes, line end included, in blocks of two lines: line n lies in
// block n / 2.
constexpr size_t LineBytes = 128;
constexpr size_t BlockBytes = 2 * LineBytes;
constexpr int LineCount = 16;

struct Placed {
    std::string title;
    std::string first; // the first word of the text, right after the second tab
    std::string last;  // the last word, right before the line end
    bool crlf = false;
    std::string inside; // a word among the filler
};

Placed PlacedWords(int n) {
    switch (n) {
    case 2: return {"", "bilby", "", false, ""};
    case 3: return {"", "", "wombat", false, ""};
    case 4: return {"Quokka habitat", "", "", false, ""};
    case 5: return {"", "", "numbat", true, ""};
    case 6: return {"", "", "", false, "caf\xE9"};
    case 8: return {"", "", "", false, "Dingo"};
    case 9: return {"", "", "", false, "dingo"};
    case 10: return {"", "", "", false, "bilby"};
    default: return {};
    }
}

// The plain line n, without its line end, LineBytes long with it.
std::string PlainLine(int n) {
    static const char *const filler[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta",
                                         "theta", "iota", "kappa", "lambda", "mu"};
    Placed p = PlacedWords(n);
    std::string head = "IDH_" + std::to_string(n) + "\t" + (p.title.empty() ? "Topic " + std::to_string(n) : p.title) +
                       "\t" + (p.first.empty() ? "" : p.first + " ");
    std::string tail = p.last.empty() ? "" : " " + p.last;
    std::string middle = p.inside.empty() ? "" : p.inside + " ";
    const size_t room = LineBytes - (p.crlf ? 2 : 1) - head.size() - tail.size();
    for (size_t w = static_cast<size_t>(n); middle.size() < room; ++w)
        middle += std::string(filler[w % 12]) + " ";
    middle.resize(room, ' ');
    return head + middle + tail;
}

std::string Section() {
    std::string section;
    for (int n = 0; n < LineCount; ++n)
        section += indexwriter::ScrambleText(PlainLine(n)) + (PlacedWords(n).crlf ? "\r\n" : "\n");
    return section;
}

indexwriter::BlockSummaryOptions SmallBlocks(bool write = true) {
    indexwriter::BlockSummaryOptions options;
    options.write = write;
    options.blockBytes = BlockBytes;
    options.minBlocks = 1;
    return options;
}

std::string FileOf(const std::string &section, bool summary = true) {
    std::string bytes, error;
    EXPECT_TRUE(indexwriter::LayOutIndexFile(std::nullopt, std::nullopt, section, SmallBlocks(summary), bytes, error))
        << error;
    return bytes;
}

// Where line n starts in the file.
size_t LineAt(const std::string &file, int n) {
    return SectionOffset(file, IndexSection::FullText) + static_cast<size_t>(n) * LineBytes;
}

qvfind::FormQuery Query(const char *a, const char *b = "", int op = OperatorAnd) {
    qvfind::FormQuery q;
    q.terms[0] = a;
    q.terms[1] = b;
    q.ops[0] = op;
    return q;
}
qvfind::FormQuery Titles(qvfind::FormQuery q) {
    q.titlesOnly = true;
    return q;
}
qvfind::FormQuery Cased(qvfind::FormQuery q) {
    q.matchCase = true;
    return q;
}

class BlockSummary : public SearchFormTest {
protected:
    // The plan the summary of the file gives for the query's terms (false: none to use).
    bool Plan(const std::string &file, const qvfind::FormQuery &q, BlockPlan &plan) {
        std::string help = WriteIndex(dir, file, "PLAN");
        DWORD offsets[IndexSectionCount];
        win16::dos::File *f = OpenIndexFileSection(help.c_str(), IndexSection::FullText, offsets);
        EXPECT_NE(f, nullptr);
        if (f == nullptr)
            return false;
        std::string lowered[3];
        SummaryTerm terms[3];
        int count = 0;
        for (int i = 0; i < 3 && q.terms[i][0] != '\0'; ++i, ++count) {
            lowered[i] = q.terms[i];
            if (!q.matchCase)
                for (char &c : lowered[i])
                    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (!lowered[i].empty() && lowered[i].back() == '*')
                lowered[i].pop_back();
            terms[i] = {lowered[i].c_str(), static_cast<int>(lowered[i].size())};
        }
        bool planned = PlanFullTextBlocks(f, offsets, terms, count, q.titlesOnly, plan);
        CloseIndexFile(f);
        return planned;
    }

    std::vector<std::string> FindIn(const std::string &file, const qvfind::FormQuery &q) {
        UseIndex(file);
        return Find(q);
    }

    // The topicIds of a found list.
    static std::vector<std::string> Ids(const std::vector<std::string> &entries) {
        std::vector<std::string> ids;
        for (const std::string &e : entries) {
            size_t tab = e.find('\t');
            ids.push_back(e.substr(tab + 1, e.find('\t', tab + 1) - tab - 1));
        }
        return ids;
    }
};

TEST_F(BlockSummary, TheFixtureHasTwoLinesInEachBlock) {
    std::string file = FileOf(Section());
    ASSERT_TRUE(HasBlockSummary(file));
    BlockPlan plan;
    ASSERT_TRUE(Plan(file, Query("alpha"), plan));
    ASSERT_EQ(plan.blocks(), static_cast<size_t>(LineCount / 2));
    for (size_t b = 0; b < plan.blocks(); ++b)
        EXPECT_EQ(plan.starts[b], LineAt(file, static_cast<int>(2 * b))) << "block " << b;
    EXPECT_EQ(plan.starts.back(), file.size());
}

struct PlanCase {
    const char *what;
    qvfind::FormQuery query;
    std::vector<std::string> found; // the topicIds the search finds
    bool selective;                 // the summary rules blocks out
};
std::ostream &operator<<(std::ostream &out, const PlanCase &c) { return out << c.what; }

class BlockSummaryPlans : public BlockSummary, public ::testing::WithParamInterface<PlanCase> {};

// Words at the edges of blocks, in titles only, before a CR LF, outside A to Z: the blocks
// the summary leaves hold every topic found, and the search finds with it what it finds
// without it.
TEST_P(BlockSummaryPlans, LeaveEveryBlockThatHoldsAMatch) {
    const PlanCase &c = GetParam();
    std::string with = FileOf(Section()), without = FileOf(Section(), false);
    ASSERT_FALSE(HasBlockSummary(without));
    std::vector<std::string> found = FindIn(with, c.query);
    EXPECT_EQ(Ids(found), c.found);
    EXPECT_EQ(found, FindIn(without, c.query));

    BlockPlan plan;
    ASSERT_TRUE(Plan(with, c.query, plan));
    size_t readable = 0;
    for (size_t b = 0; b < plan.blocks(); ++b)
        readable += plan.terms[b] != 0;
    for (const std::string &id : c.found) {
        size_t block = static_cast<size_t>(std::stoi(id.substr(4))) / 2;
        EXPECT_NE(plan.terms[block], 0) << id << " stands in block " << block;
    }
    if (c.selective)
        EXPECT_LT(readable, plan.blocks());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockSummaryPlans,
    ::testing::Values(
        PlanCase{"the first word of a block's first line", Query("bilby"), {"IDH_2", "IDH_10"}, true},
        PlanCase{"the last word of a block's last line", Query("wombat"), {"IDH_3"}, true},
        PlanCase{"a prefix at a block's end", Query("womb*"), {"IDH_3"}, true},
        PlanCase{"the last word before a CR LF", Query("numbat"), {"IDH_5"}, true},
        PlanCase{"a word in a title", Query("quokka"), {"IDH_4"}, true},
        PlanCase{"Titles Only: a word in a title", Titles(Query("quokka")), {"IDH_4"}, true},
        PlanCase{"Titles Only: a word in a text only", Titles(Query("wombat")), {}, true},
        PlanCase{"a letter outside A to Z", Query("caf\xE9"), {"IDH_6"}, true},
        PlanCase{"Match Case", Cased(Query("Dingo")), {"IDH_8"}, true},
        PlanCase{"both cases", Query("DINGO"), {"IDH_8", "IDH_9"}, true},
        PlanCase{"OR: the blocks of either", Query("wombat", "numbat", OperatorOr), {"IDH_3", "IDH_5"}, true},
        PlanCase{"AND in different lines of one block", Query("bilby", "wombat"), {}, true},
        PlanCase{"but NOT: the blocks of the first", Query("bilby", "wombat", OperatorButNot), {"IDH_2", "IDH_10"},
                 true},
        PlanCase{"but NOT a word no block holds", Query("wombat", "zorilla", OperatorButNot), {"IDH_3"}, true},
        PlanCase{"a word of two letters rules nothing out", Query("mu"),
                 {"IDH_0", "IDH_1", "IDH_2", "IDH_3", "IDH_4", "IDH_5", "IDH_6", "IDH_7", "IDH_8", "IDH_9",
                  "IDH_10", "IDH_11", "IDH_12", "IDH_13", "IDH_14", "IDH_15"},
                 false}));

// Damage of every kind that the summary's own checks see: the summary is not used, and the
// section is read whole.
struct Damage {
    const char *what;
    std::function<void(std::string &file)> apply;
};
std::ostream &operator<<(std::ostream &out, const Damage &d) { return out << d.what; }

class DamagedSummary : public BlockSummary, public ::testing::WithParamInterface<Damage> {};

// The summary's parts in a file as the writer wrote it.
SummaryHeader HeaderOf(const std::string &file) {
    SummaryHeader h;
    EXPECT_TRUE(LoadSummaryHeader(reinterpret_cast<const unsigned char *>(file.data()) + SummaryOffset, h));
    return h;
}
size_t BlockTableAt(const std::string &file) {
    return SummaryOffset + static_cast<size_t>(SummaryPartsOf(HeaderOf(file)).blockTable);
}
size_t TextDirectoryAt(const std::string &file) {
    return SummaryOffset + static_cast<size_t>(SummaryPartsOf(HeaderOf(file)).directory[0]);
}
// The first byte after the check of the text table's row for the first 4-gram of "wombat".
size_t WombatRow(const std::string &file) {
    SummaryHeader h = HeaderOf(file);
    uint32_t gram = 0;
    for (char c : std::string(" wom"))
        gram = NextGram(gram, GramClass(static_cast<unsigned char>(c)));
    uint32_t bucket = GramBucket(gram, h.log2[0]);
    SummaryParts parts = SummaryPartsOf(h);
    uint32_t from = Get32(reinterpret_cast<const unsigned char *>(file.data()) + SummaryOffset + parts.directory[0] + 4 * bucket);
    return SummaryOffset + static_cast<size_t>(parts.rows[0]) + from + RowCheckSize;
}
void Put(std::string &file, size_t at, uint32_t value) {
    summary_bytes::Put32(reinterpret_cast<unsigned char *>(&file[at]), value);
}

TEST_P(DamagedSummary, IsNotUsed) {
    std::string file = FileOf(Section());
    ASSERT_TRUE(HasBlockSummary(file));
    GetParam().apply(file);
    BlockPlan plan;
    EXPECT_FALSE(Plan(file, Query("wombat"), plan));
    // The same sections without a summary.
    std::string plain = WithBlockSummary(file, BlockBytes, false);
    for (const qvfind::FormQuery &q : {Query("wombat"), Query("zorilla"), Titles(Query("quokka"))})
        EXPECT_EQ(FindIn(file, q), FindIn(plain, q));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSummary,
    ::testing::Values(
        Damage{"the magic", [](std::string &f) { f[SummaryOffset] ^= 1; }},
        Damage{"the version", [](std::string &f) { f[SummaryOffset + 8] = 2; }},
        Damage{"the checksum", [](std::string &f) { f[SummaryOffset + SummaryChecksumAt] ^= 1; }},
        Damage{"a block's start",
               [](std::string &f) { f[BlockTableAt(f) + 4] ^= 1; }},
        Damage{"a directory entry", [](std::string &f) { f[TextDirectoryAt(f) + 9] ^= 1; }},
        Damage{"a row the search reads", [](std::string &f) { f[WombatRow(f) + 1] ^= 0x10; }},
        Damage{"a row of an unknown kind",
               [](std::string &f) {
                   f[WombatRow(f)] = 9;
                   qvtest::ResealBlockSummary(f);
               }},
        Damage{"a block table that does not start at 0",
               [](std::string &f) {
                   Put(f, BlockTableAt(f), 1);
                   qvtest::ResealBlockSummary(f);
               }},
        Damage{"a block table that does not rise",
               [](std::string &f) {
                   Put(f, BlockTableAt(f) + 8, static_cast<uint32_t>(LineBytes));
                   qvtest::ResealBlockSummary(f);
               }},
        Damage{"a copy of the header's offsets",
               [](std::string &f) {
                   Put(f, SummaryOffset + 16, 7);
                   qvtest::ResealBlockSummary(f);
               }},
        Damage{"a length that is not its parts'",
               [](std::string &f) {
                   Put(f, SummaryOffset + 12, HeaderOf(f).length + 1);
                   qvtest::ResealBlockSummary(f);
               }},
        Damage{"a full-text section that starts inside the summary",
               [](std::string &f) {
                   uint32_t inside = SummaryOffset + HeaderOf(f).length - 8;
                   Put(f, 8, inside);
                   Put(f, SummaryOffset + 24, inside);
                   qvtest::ResealBlockSummary(f);
               }},
        Damage{"a file that grew",
               [](std::string &f) { f += indexwriter::ScrambleText("IDH_NEW\tNew\tzorilla wombat") + "\n"; }},
        Damage{"a file that was cut", [](std::string &f) { f.resize(f.size() - 40); }}));

// A file changed in place after its summary was written, so that the summary's checks still
// hold: where the search meets what the change did to the line starts or the end of the text,
// it starts over without the summary and finds what a whole reading finds.
struct Change {
    const char *what;
    std::function<void(std::string &file)> apply;
    qvfind::FormQuery query;
    std::vector<std::string> found;
};
std::ostream &operator<<(std::ostream &out, const Change &c) { return out << c.what; }

class ChangedInPlace : public BlockSummary, public ::testing::WithParamInterface<Change> {};

void Write(std::string &file, size_t at, const std::string &plain) {
    file.replace(at, plain.size(), indexwriter::ScrambleText(plain));
}
// The place of line n's filler, after its second tab and first word.
size_t FillerOf(const std::string &file, int n) {
    std::string line = PlainLine(n), first = PlacedWords(n).first;
    return LineAt(file, n) + line.find('\t', line.find('\t') + 1) + 1 + (first.empty() ? 0 : first.size() + 1);
}

TEST_P(ChangedInPlace, StartsOverWithoutTheSummary) {
    const Change &c = GetParam();
    std::string file = FileOf(Section());
    size_t length = file.size();
    c.apply(file);
    ASSERT_EQ(file.size(), length);
    BlockPlan plan;
    ASSERT_TRUE(Plan(file, c.query, plan)) << "the change is one the summary's checks cannot see";
    std::vector<std::string> found = FindIn(file, c.query);
    EXPECT_EQ(Ids(found), c.found);
    EXPECT_EQ(found, FindIn(WithBlockSummary(file, BlockBytes, false), c.query));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedInPlace,
    ::testing::Values(
        // Lines 1 and 2 become one: block 1, which holds bilby, no longer starts a line.
        Change{"a block that no longer starts a line",
               [](std::string &f) { f[LineAt(f, 2) - 1] = static_cast<char>(' ' ^ IndexMask); }, Query("bilby"),
               {"IDH_1", "IDH_10"}},
        // Lines 3 and 4 become one, and bilby is written into line 4 (block 2, which the
        // summary rules out): the line read last in block 1 runs on into it.
        Change{"a line that runs past the blocks read",
               [](std::string &f) {
                   f[LineAt(f, 4) - 1] = static_cast<char>(' ' ^ IndexMask);
                   Write(f, FillerOf(f, 4), "bilby ");
               },
               Query("bilby"), {"IDH_2", "IDH_3", "IDH_10"}},
        Change{"a line that runs past the blocks read, without a lead term",
               [](std::string &f) {
                   f[LineAt(f, 4) - 1] = static_cast<char>(' ' ^ IndexMask);
                   Write(f, FillerOf(f, 4), "bilby ");
               },
               Query("bilby", "quagga", OperatorOr), {"IDH_2", "IDH_3", "IDH_10"}},
        // A byte 0x1A in block 1 ends the text before block 5, which holds bilby too.
        Change{"a text that ends in a block read before others",
               [](std::string &f) { f[LineAt(f, 3) + 10] = '\x1A'; }, Query("bilby"), {"IDH_2"}}));

// The writer: a summary by default where it pays, none where it would not; the sections read
// the same either way; fed line by line it writes what it writes for the whole section.
TEST_F(BlockSummary, TheWriterAddsASummaryToALongSectionByDefault) {
    std::vector<std::string> lines;
    for (int n = 0; static_cast<size_t>(n) * LineBytes < 8 * indexwriter::DefaultSummaryBlockBytes + LineBytes; ++n)
        lines.push_back(PlainLine(n % LineCount));
    indexwriter::IndexSections sections;
    sections.fullTextLines = lines;
    std::string withSummary = Assemble(sections);
    sections.fullTextLines.resize(lines.size() / 2);
    std::string shortSection = Assemble(sections);
    sections.fullTextLines = lines;
    sections.summary.write = false;
    std::string withoutSummary = Assemble(sections);
    EXPECT_TRUE(HasBlockSummary(withSummary));
    EXPECT_FALSE(HasBlockSummary(shortSection)) << "fewer blocks than pay for a summary";
    EXPECT_FALSE(HasBlockSummary(withoutSummary));
    std::vector<std::string> expected;
    for (const std::string &line : lines)
        expected.push_back(AsRead(line));
    for (const std::string *file : {&withSummary, &withoutSummary})
        EXPECT_EQ(ReadSection(WriteIndex(dir, *file), IndexSection::FullText, FullTextLineCapacity), expected);
}

TEST_F(BlockSummary, TheBuilderWritesTheSummaryOfItsSection) {
    std::vector<indexwriter::IndexTopic> topics;
    for (int n = 0; n < 40; ++n)
        topics.push_back({"IDH_" + std::to_string(n), "Topic " + std::to_string(n), {"k" + std::to_string(n)}, {},
                          PlainLine(n % LineCount).substr(20)});
    indexwriter::IndexWriteOptions options;
    options.summary = SmallBlocks();
    options.lineEnd = indexwriter::LineEnd::CRLF;
    std::string bytes;
    std::vector<indexwriter::Diagnostic> diagnostics;
    ASSERT_TRUE(indexwriter::BuildIndexFile(topics, options, bytes, diagnostics));
    ASSERT_TRUE(HasBlockSummary(bytes));
    EXPECT_EQ(bytes, WithBlockSummary(bytes, BlockBytes));
}

// Blocks start after a line feed (of a CR LF pair too), never after a byte 0x1A; a zero
// byte or a lone CR in a line is part of it.
TEST_F(BlockSummary, BlocksStartAtLineStartsBeforeTheTextEnds) {
    std::string section;
    for (int n = 0; n < 40; ++n) {
        section += indexwriter::ScrambleText(PlainLine(n % LineCount));
        if (n % 5 == 1)
            section[section.size() - 30] = '\0';
        if (n % 5 == 2)
            section[section.size() - 30] = '\r';
        if (n == 30)
            section[section.size() - 50] = '\x1A';
        section += n % 3 == 0 ? "\r\n" : "\n";
    }
    std::string file = FileOf(section);
    const size_t textEnd = file.find('\x1A', SectionOffset(file, IndexSection::FullText));
    BlockPlan plan;
    ASSERT_TRUE(Plan(file, Query("alpha"), plan));
    EXPECT_GT(plan.blocks(), 10u);
    for (size_t b = 1; b < plan.blocks(); ++b) {
        EXPECT_EQ(file[plan.starts[b] - 1], '\n') << "block " << b;
        EXPECT_LT(plan.starts[b], textEnd) << "block " << b;
    }
}

} // namespace
