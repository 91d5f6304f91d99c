// The full-text search reads the index file in place, scrambled, in large blocks. Here it is
// set against a plain reference kept in this file, which reads the section one byte at a
// time with the text-mode rules, de-scrambles each line, makes its lower-case copy and looks
// for each term with a substring search, as the rules of the search state them. Over a
// generated section that holds every special case of the reading, both give the same found
// list, entry for entry, for a table of queries.
#include "search_form_fixture.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <tuple>

using namespace searchtest;

namespace {

// ---- the reference ----

struct RefQuery {
    // ops[0] joins terms 1 and 2, ops[1] joins terms 2 and 3. An empty second term leaves the
    // third and both operators without effect.
    std::string terms[3];
    int ops[2] = {OperatorAnd, OperatorAnd};
    bool matchCase = false, titlesOnly = false, previously = false, groupRight = false;
    int nearWords = 8;
};

// The section's lines as text mode reads them in pieces of capacity - 1 characters, each
// cut at its first zero byte and de-scrambled (a zero byte that de-scrambling makes reads as
// a space).
std::vector<std::string> ReferenceLines(const std::string &file, size_t offset, size_t capacity) {
    // A line longer than capacity - 1 characters comes out as several entries, and each is
    // searched as a line of its own: only a piece with two tabs in it can be found.
    std::vector<std::string> lines;
    std::string piece;
    auto finish = [&] {
        // The cut comes before de-scrambling, so it acts on a raw zero byte of the file. A byte
        // equal to IndexMask is not zero yet; it turns into zero in the loop below and becomes a
        // space.
        std::string text = piece.substr(0, piece.find('\0'));
        for (char &c : text) {
            c = static_cast<char>(static_cast<unsigned char>(c) ^ IndexMask);
            if (c == '\0')
                c = ' ';
        }
        lines.push_back(text);
        piece.clear();
    };
    for (size_t at = offset; at < file.size();) {
        char c = file[at++];
        // The end mark stops the reading even in the middle of a line. What was gathered up to
        // then is still a line, see the last step.
        if (c == '\x1A')
            break;
        // Only a CR directly before a line feed is dropped. A lone CR, or one that is the last
        // byte of the file, stays in the line as a character.
        if (c == '\r' && at < file.size() && file[at] == '\n') {
            c = '\n';
            ++at;
        }
        // The line feed is kept in the piece and goes through the same XOR as the text, so it
        // counts in the line's length and therefore in the percentages.
        piece += c;
        if (c == '\n' || piece.size() == capacity - 1)
            finish();
    }
    // Text left without a line feed, at the end of the file or before 0x1A, still makes a line. An
    // empty rest makes none.
    if (!piece.empty())
        finish();
    return lines;
}

// Bytes above 127 are not letters, so they bound a word just as blanks and digits do.
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Each character maps to one character, so a position in the lower-case copy is also the position
// in the line itself.
std::string Lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct RefTerm {
    std::string text;
    bool prefix = false;
};

// A term with a double star is plain text: every run of stars shrinks to one, "5**" to "5*", and
// no star in it means a prefix. Otherwise the last star and what follows it are cut off and the
// rest is a prefix: "pr*nt" becomes "pr", and "*" becomes the empty prefix, which matches at the
// first position tried.
RefTerm Settle(std::string t) {
    RefTerm term;
    if (t.find("**") != std::string::npos) {
        for (size_t at; (at = t.find("**")) != std::string::npos;)
            t.erase(at, 1);
    } else if (size_t star = t.rfind('*'); star != std::string::npos) {
        t.erase(star);
        term.prefix = true;
    }
    term.text = t;
    return term;
}

// Non-letters counted in full, as the rule states it.
bool RefNear(long p, long prevStart, long prevEnd, const std::string &s, int nearWords) {
    // prevEnd is the position just past the previous hit. A candidate there counts as touching the
    // hit and is refused, like one inside it.
    if (prevStart < 0 || (p >= prevStart && p <= prevEnd))
        return false;
    long count = 0;
    if (p < prevStart) {
        // A hit has a non-letter right before it, so this count is at least 1 and a distance of 0
        // accepts nothing on this side.
        for (long i = p; i < prevStart; ++i)
            count += !Letter(s[static_cast<size_t>(i)]);
        return count <= nearWords;
    }
    // The character right after the previous hit is skipped, which is why the limit below is one
    // lower. In "one two three" with "one" as the previous hit, "two" counts 0 and passes with a
    // distance of 1, while "three" counts 1 and needs 2. With 0 the limit is -1 and nothing
    // passes.
    for (long i = prevEnd + 1; i <= p; ++i)
        count += !Letter(s[static_cast<size_t>(i)]);
    return count <= nearWords - 1;
}

// AND and NEAR share the last branch. The distance was already applied when the right term's hit
// was accepted, so NEAR only has to ask whether both terms have one.
bool Combine(int op, bool l, bool r) {
    return op == OperatorOr ? l || r : op == OperatorButNot ? l && !r : l && r;
}

// The entries the query finds, given what earlier searches recorded in previously.
std::vector<std::string> ReferenceSearch(const std::vector<std::string> &lines, const RefQuery &q,
                                         std::string &previously) {
    int count = 1;
    if (!q.terms[1].empty())
        count = q.terms[2].empty() ? 2 : 3;
    RefTerm terms[3];
    for (int i = 0; i < count; ++i)
        terms[i] = Settle(q.matchCase ? q.terms[i] : Lower(q.terms[i]));
    if (!q.previously)
        previously.clear();
    std::vector<std::string> entries;
    for (const std::string &line : lines) {
        size_t tab1 = line.find('\t');
        if (tab1 == std::string::npos)
            continue;
        size_t tab2 = line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        std::string searched = line.substr(tab1, (q.titlesOnly ? tab2 : line.size()) - tab1);
        std::string s = q.matchCase ? searched : Lower(searched);
        bool hits[3] = {false, false, false};
        long prevStart = -1, prevEnd = -1;
        long first = -1;
        for (int i = 0; i < count; ++i) {
            const RefTerm &t = terms[i];
            int op = i == 0 ? -1 : q.ops[i - 1];
            for (size_t p = s.find(t.text, 1); p != std::string::npos; p = s.find(t.text, p + 1)) {
                size_t after = p + t.text.size();
                if (Letter(s[p - 1]) || (!t.prefix && after < s.size() && Letter(s[after])) ||
                    (op == OperatorNear && !RefNear(static_cast<long>(p), prevStart, prevEnd, s, q.nearWords)))
                    continue;
                hits[i] = true;
                prevStart = static_cast<long>(p);
                prevEnd = static_cast<long>(after);
                if (first < 0)
                    first = static_cast<long>(p);
                break;
            }
        }
        bool match = count == 1 ? hits[0]
                     : count == 2 ? Combine(q.ops[0], hits[0], hits[1])
                     : q.groupRight ? Combine(q.ops[0], hits[0], Combine(q.ops[1], hits[1], hits[2]))
                                    : Combine(q.ops[1], Combine(q.ops[0], hits[0], hits[1]), hits[2]);
        if (!match)
            continue;
        std::string id = line.substr(0, tab1);
        if (id.find('"') != std::string::npos || id.find('\\') != std::string::npos)
            continue;
        id = id.substr(0, 89);
        // A whole entry of previously: "B;" inside "IDH_B;" is another topic.
        if (q.previously && (";" + previously).find(";" + id + ";") == std::string::npos)
            continue;
        long percent;
        if (q.matchCase) {
            long length = static_cast<long>(tab1 + searched.size() - tab2);
            percent = length == 0 ? 0 : (static_cast<long>(tab1) + first - static_cast<long>(tab2)) * 100 / length;
        } else {
            percent = static_cast<long>(static_cast<double>(first) / static_cast<double>(s.size()) * 100.0);
        }
        percent = percent < 0 ? 0 : percent > 99 ? 99 : percent;
        std::string tail = "\t" + id + "\t" + std::to_string(percent);
        std::string title = line.substr(tab1 + 1, tab2 - tab1 - 1);
        entries.push_back(title.substr(0, 299 - tail.size()) + tail);
        previously += id + ";";
    }
    return entries;
}

// ---- the generated section ----

// Bytes of the file: scrambled text, and the raw bytes of line ends and special cases.
struct SectionBytes {
    // Line ends, raw zero bytes and 0x1A must go through Raw: scrambled by Text they would no
    // longer be the bytes that the reading treats specially.
    std::string bytes;
    void Text(const std::string &plain) { bytes += indexwriter::ScrambleText(plain); }
    void Raw(const std::string &raw) { bytes += raw; }
};

std::string GeneratedFile() {
    static const char *const words[] = {
        "print", "printer", "Printing", "PRINT", "reprint", "paper", "Paper", "tray", "jam",
        "zeppelin", "a*b", "5*", "the", "of", "and", "menu", "x", "\xE9t\xE9", "setup",
        "paper-tray", "PaperTray", "jam,", "(print)", "print's", "42", "pr", "int",
        // Letters of the Windows code page in both cases, and two signs that are no letters:
        // only A to Z and a to z have cases, and every other byte separates words.
        "caf\xE9", "CAF\xC9", "\xC6gir", "\xE6gir", "\x8Akoda", "\x9Akoda", "\x8Cuvre",
        "\x9Cuvre", "\x9Fvonne", "\xFFvonne", "2\xD7" "3", "2\xF7" "3"};
    const size_t wordCount = sizeof words / sizeof words[0];
    uint64_t state = 99;
    auto below = [&](uint64_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % n;
    };
    auto text = [&](size_t length) {
        std::string t;
        while (t.size() < length) {
            t += words[below(wordCount)];
            t += below(7) == 0 ? ", " : " ";
        }
        return t;
    };
    SectionBytes s;
    s.Raw(std::string("\0\0\0\0\0\0\0\0\x0C\0\0\0", 12)); // the full-text section follows the header
    const char mask[] = {static_cast<char>(IndexMask), '\0'};  // reads as a zero byte
    for (int n = 0; n < 320; ++n) {
        std::string id = "IDH_" + std::to_string(n);
        std::string title = "Topic " + std::to_string(n) + " " + words[below(wordCount)];
        switch (n % 23) {
        case 3: id = std::string(100, 'L') + id; break;                 // over 89 characters
        case 5: title = text(400); break;                               // cut in the entry
        case 8: id = "IDH_Q\"" + std::to_string(n); break;              // refused
        case 9: id = "IDH_B\\" + std::to_string(n); break;              // refused
        }
        if (n % 31 == 4) {
            s.Text(id + " no tab at all print paper");
        } else if (n % 31 == 6) {
            s.Text(id + "\tone tab print paper");
        } else if (n % 31 == 7) {
            // empty line
        } else {
            s.Text(id + "\t");
            if (n % 29 == 2) {                                          // a masked byte in the title
                s.Text("Paper");
                s.Raw(mask);
                s.Text("tray title");
            } else {
                s.Text(title);
            }
            s.Text("\t" + text(200 + below(1400)));
            switch (n % 11) {
            case 1: s.Text("pri"); s.Raw("\r"); s.Text("nt paper "); break;     // a lone CR
            case 2: s.Text("paper"); s.Raw(mask); s.Text("tray jam "); break;   // reads as a space
            case 3: s.Text("zeppelin "); s.Raw(std::string(1, '\0')); s.Text("print zeppelin "); break;
            case 4: s.Text(text(30) + "zeppelin"); break;                       // at the line's end
            }
        }
        s.Raw(n % 7 == 0 ? "\r\n" : "\n");
    }
    // Topics of prose, where the letters that stand most often in English text stand in
    // nearly every place: lines of 1,500 to 29,000 characters, and two of more than 31,000
    // (read in pieces).
    static const char *const prose[] = {
        "The", "search", "reads", "every", "line", "of", "the", "section", "once,", "and", "the",
        "letters", "that", "stand", "most", "often", "in", "English", "text,", "such", "as", "e,",
        "t,", "a,", "o", "and", "n,", "are", "the", "ones", "the", "scan", "meets", "again", "and",
        "again.", "In", "the", "long", "topics", "of", "a", "help", "file", "the", "words", "the,",
        "of,", "and,", "to", "and", "in", "come", "back", "in", "every", "sentence,", "so", "a",
        "term", "made", "of", "them", "finds", "its", "keys", "in", "nearly", "every", "place",
        "it", "looks,", "and", "the", "whole", "term", "must", "then", "be", "compared", "there.",
        "A", "reader", "who", "looks", "for", "the", "one", "rare", "word", "in", "the", "middle",
        "of", "these", "paragraphs", "expects", "the", "list", "to", "show", "just", "the",
        "topics", "that", "hold", "it."};
    const size_t proseWords = sizeof prose / sizeof prose[0];
    for (int n = 0; n < 42; ++n) {
        size_t length = n < 40 ? 1500 + static_cast<size_t>(n) * 700 : 36000 + static_cast<size_t>(n) * 1000;
        std::string body;
        for (size_t w = static_cast<size_t>(n); body.size() < length; ++w)
            body += std::string(prose[w % proseWords]) + (w % 37 == 5 ? "  " : " ");
        if (n % 6 == 1)
            body += "zeppelin";
        s.Text("IDH_PROSE_" + std::to_string(n) + "\t" + (n % 3 ? "The prose of topic " : "Prose ") +
               std::to_string(n) + "\t" + body);
        s.Raw(n % 4 == 0 ? "\r\n" : "\n");
    }
    // A line of 70,000 characters (pieces of 31,000, the second starting with its own tabs)
    // and one longer than the reading block.
    std::string longText = text(30980);
    longText.resize(30975); // 19 characters stand before it on the line
    longText += "zeppel";   // the word crosses the end of the first piece: "zeppel|in"
    longText += "in\tPiece two\t" + text(20000) + " zeppelin print " + text(18000);
    s.Text("IDH_LONG\tLong line\t" + longText);
    s.Raw("\r\n");
    s.Text("IDH_BLOCK\tLonger than the block\t" + text(300000) + " jam");
    s.Raw("\n");
    s.Text("IDH_LAST\tLast one\tpaper tray jam print zeppelin");
    s.Raw("\r");                // a CR, then 0x1A: the file ends there
    s.Raw("\x1A");
    s.Text("IDH_AFTER\tAfter the end\tzeppelin paper print\n");
    return s.bytes;
}

RefQuery Q(const char *a, const char *b = "", const char *c = "", int op1 = OperatorAnd,
           int op2 = OperatorAnd) {
    RefQuery q;
    q.terms[0] = a;
    q.terms[1] = b;
    q.terms[2] = c;
    q.ops[0] = op1;
    q.ops[1] = op2;
    return q;
}
RefQuery WithCase(RefQuery q) { q.matchCase = true; return q; }
RefQuery TitlesOnly(RefQuery q) { q.titlesOnly = true; return q; }
RefQuery Previously(RefQuery q) { q.previously = true; return q; }
RefQuery GroupRight(RefQuery q) { q.groupRight = true; return q; }
RefQuery NearWords(RefQuery q, int n) { q.nearWords = n; return q; }

struct EquivalenceCase {
    const char *what;
    std::vector<RefQuery> queries; // run in turn; the last one's list is compared
};
// GoogleTest prints a parameter through this operator, so a failure names the case.
std::ostream &operator<<(std::ostream &out, const EquivalenceCase &c) { return out << c.what; }

// Each case runs over the file as generated, and over the same section with a block summary
// of small blocks in front of it, which the search must not find a topic more or less with.
class SearchEquivalence : public SearchFormTest,
                          public ::testing::WithParamInterface<std::tuple<EquivalenceCase, bool>> {
protected:
    void SetUp() override {
        SearchFormTest::SetUp();
        if (!win16::VectorWidthAvailable(win16::GetSettings().vectorWidth))
            GTEST_SKIP() << "the processor has no vectors of " << win16::GetSettings().vectorWidth << " bytes";
        file = GeneratedFile();
        if (std::get<1>(GetParam())) {
            file = WithBlockSummary(file);
            ASSERT_TRUE(HasBlockSummary(file));
        }
        UseIndex(file);
    }

    std::vector<std::string> Find(const RefQuery &q) {
        qvfind::FormQuery f;
        for (int i = 0; i < 3; ++i)
            f.terms[i] = q.terms[i].c_str();
        f.ops[0] = q.ops[0];
        f.ops[1] = q.ops[1];
        f.matchCase = q.matchCase;
        f.titlesOnly = q.titlesOnly;
        f.previously = q.previously;
        f.groupRight = q.groupRight;
        std::string near = std::to_string(q.nearWords);
        f.nearWords = near.c_str();
        return SearchFormTest::Find(f);
    }

    std::string file;
};

TEST_P(SearchEquivalence, FindsWhatThePlainReadingFinds) {
    const EquivalenceCase &c = std::get<0>(GetParam());
    std::vector<std::string> lines =
        ReferenceLines(file, SectionOffset(file, IndexSection::FullText), FullTextLineCapacity);
    std::string previously;
    std::vector<std::string> expected, found;
    for (const RefQuery &q : c.queries) {
        expected = ReferenceSearch(lines, q, previously);
        found = Find(q);
    }
    EXPECT_FALSE(expected.empty() && c.queries.back().terms[0] != "nothing")
        << "the query finds nothing in the generated section";
    EXPECT_EQ(found, expected);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<EquivalenceCase, bool>> &info) {
    return "Case" + std::to_string(info.index / 2) + (std::get<1>(info.param) ? "WithSummary" : "Plain");
}

INSTANTIATE_TEST_SUITE_P(
    Queries, SearchEquivalence,
    ::testing::Combine(::testing::Values(
        EquivalenceCase{"a rare word", {Q("zeppelin")}},
        EquivalenceCase{"a rare word, Match Case", {WithCase(Q("zeppelin"))}},
        EquivalenceCase{"a common word", {Q("paper")}},
        EquivalenceCase{"a common word, Match Case", {WithCase(Q("Paper"))}},
        EquivalenceCase{"upper case finds both cases", {Q("PRINT")}},
        EquivalenceCase{"a prefix", {Q("print*")}},
        EquivalenceCase{"a prefix, Match Case", {WithCase(Q("PRINT*"))}},
        EquivalenceCase{"a prefix cut at its last star", {Q("pr*nt")}},
        EquivalenceCase{"a lone star finds every line", {Q("*")}},
        EquivalenceCase{"two stars are a plain star", {Q("5**")}},
        EquivalenceCase{"a star inside a plain term", {Q("a**b")}},
        EquivalenceCase{"a phrase across a masked byte", {Q("paper tray")}},
        EquivalenceCase{"a phrase with punctuation", {Q("paper-tray")}},
        EquivalenceCase{"a letter outside A to Z", {Q("\xE9t\xE9")}},
        EquivalenceCase{"Titles Only", {TitlesOnly(Q("paper"))}},
        EquivalenceCase{"Titles Only, Match Case", {WithCase(TitlesOnly(Q("Topic")))}},
        EquivalenceCase{"three terms with AND", {Q("paper", "tray", "jam")}},
        EquivalenceCase{"OR then but NOT", {Q("zeppelin", "jam", "tray title", OperatorOr, OperatorButNot)}},
        EquivalenceCase{"OR then but NOT, grouped right",
                        {GroupRight(Q("zeppelin", "jam", "tray title", OperatorOr, OperatorButNot))}},
        EquivalenceCase{"NEAR", {Q("paper", "jam", "", OperatorNear)}},
        EquivalenceCase{"NEAR 1", {NearWords(Q("paper", "tray", "", OperatorNear), 1)}},
        EquivalenceCase{"NEAR 0 finds nothing", {NearWords(Q("nothing", "jam", "", OperatorNear), 0)}},
        EquivalenceCase{"NEAR 100 over long lines", {NearWords(Q("the", "x", "", OperatorNear), 100)}},
        EquivalenceCase{"NEAR twice", {Q("print", "paper", "jam", OperatorNear, OperatorNear)}},
        EquivalenceCase{"a word that spans two pieces is not found whole", {Q("zeppelin")}},
        EquivalenceCase{"the piece before the boundary ends in a prefix", {Q("zeppel*")}},
        EquivalenceCase{"Previously narrows to the topics found before",
                        {Q("paper"), Previously(Q("jam"))}},
        // Prose: terms of the most frequent letters, over long lines.
        EquivalenceCase{"prose: a frequent word", {Q("the")}},
        EquivalenceCase{"prose: a frequent word, Match Case", {WithCase(Q("The"))}},
        EquivalenceCase{"prose: a phrase of frequent words", {Q("and the")}},
        EquivalenceCase{"prose: a prefix of frequent letters", {Q("the*")}},
        EquivalenceCase{"prose: a one-letter prefix", {Q("e*")}},
        EquivalenceCase{"prose: a word after a double space", {Q("in the middle")}},
        EquivalenceCase{"prose: a rare word among frequent ones", {Q("zeppelin", "the", "", OperatorAnd)}},
        EquivalenceCase{"prose: NEAR between frequent words", {Q("rare", "the", "", OperatorNear)}},
        EquivalenceCase{"prose: but NOT a frequent word", {Q("zeppelin", "the", "", OperatorButNot)}},
        EquivalenceCase{"prose: Titles Only, a frequent word", {TitlesOnly(Q("the"))}},
        // The Windows code page: a capital and its small letter are different characters,
        // and they separate words; so do the signs for times and divide.
        EquivalenceCase{"E acute: the capital finds no small letter", {Q("caf\xC9")}},
        EquivalenceCase{"AE: the small letter finds no capital", {Q("\xE6GIR")}},
        EquivalenceCase{"S caron: the capital finds no small letter", {Q("\x8Akoda")}},
        EquivalenceCase{"OE: the small letter finds no capital", {Q("\x9CUVRE")}},
        EquivalenceCase{"Y diaeresis: the small letter finds no capital", {Q("\xFFvonne")}},
        EquivalenceCase{"the times sign is not the divide sign", {Q("2\xD7" "3")}},
        EquivalenceCase{"the divide sign is not the times sign, Match Case", {WithCase(Q("2\xF7" "3"))}},
        EquivalenceCase{"a code-page letter separates words", {Q("koda")}},
        EquivalenceCase{"a code-page capital separates words too", {Q("gir")}},
        // Where only the block summary's rules stand between a right and a wrong list: a
        // title that is the second piece of a long line, words only in titles, a word
        // after the byte 0x1A that ends the text, OR with a word no block holds.
        EquivalenceCase{"Titles Only: a piece of a long line has a title of its own", {TitlesOnly(Q("piece"))}},
        EquivalenceCase{"Titles Only: a word that stands only in titles", {TitlesOnly(Q("prose"))}},
        EquivalenceCase{"a word that stands only in titles", {Q("prose")}},
        EquivalenceCase{"nothing after the end of the text", {Q("nothing", "after", "", OperatorOr)}},
        EquivalenceCase{"OR with a word that no block holds", {Q("zeppelin", "quixotic", "", OperatorOr)}},
        EquivalenceCase{"but NOT a word that no block holds", {Q("zeppelin", "quixotic", "", OperatorButNot)}}),
                       ::testing::Bool()),
    CaseName);

} // namespace
