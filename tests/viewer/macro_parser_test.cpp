// The help macro language parser.
#include <macro_parser.h>

#include <gtest/gtest.h>

namespace {

using viewer::MacroArg;
using viewer::ParseMacros;

// A compact form of a parse, for tables: Name(n:1,s:text,v:name);...
std::string Show(const viewer::MacroParse &p) {
    // An empty macro text parses to no calls and shows as an empty string, so a failed parse needs
    // a word of its own to be told from it.
    if (!p.ok())
        return "error";
    std::string s;
    for (const auto &c : p.calls) {
        if (!s.empty())
            s += ";";
        s += c.name + "(";
        for (size_t i = 0; i < c.args.size(); ++i) {
            const MacroArg &a = c.args[i];
            s += i ? "," : "";
            // The prefix keeps a number, a string and a variable of the same spelling apart.
            // Numbers come out in decimal however they were written, so 0x1F shows as n:31 and +7
            // as n:7.
            s += a.kind == MacroArg::Number ? "n:" + std::to_string(a.number)
                 : a.kind == MacroArg::String ? "s:" + a.text
                                              : "v:" + a.text;
        }
        s += ")";
    }
    return s;
}

// Backquote and apostrophe nest, so the third argument of the CB row is one string holding a whole
// JI call.
TEST(MacroParser, ParsesNamesArgumentsAndSeparators) {
    struct Case {
        const char *text, *parsed;
    } cases[] = {
        {"Print()", "Print()"},
        {"Print", "Print()"},
        {"  JI( \"\" , \"intro\" ) ", "JI(s:,s:intro)"},
        {"QVTOPICS(0);Print():KL(\"a;b\", 1)", "QVTOPICS(n:0);Print();KL(s:a;b,n:1)"},
        {"W95stat(hwndContext, lTopicNo, hwndApp, qchPath)", "W95stat(v:hwndContext,v:lTopicNo,v:hwndApp,v:qchPath)"},
        {"X(-5, 0x1F, +7, 65536)", "X(n:-5,n:31,n:7,n:65536)"},
        {"CB(`btn', `&Go', `JI(`', `intro')')", "CB(s:btn,s:&Go,s:JI(`', `intro'))"},
        {"X(\"say \\\"hi\\\" \\\\ there\")", "X(s:say \"hi\" \\ there)"},
        {"X(\"it's `fine'\")", "X(s:it's `fine')"},
        {";; Print() ; ", "Print()"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Show(ParseMacros(c.text)), c.parsed) << c.text;
}

// In "CB(`a, `b')" the single apostrophe closes the inner quote and leaves the outer one open.
TEST(MacroParser, ReportsWhereTheTextIsWrong) {
    struct Case {
        const char *text, *message;
    } cases[] = {
        {"JI(\"a\", \"b\"", "not closed with ')'"},
        {"JI(\"a", "string is not closed"},
        {"CB(`a, `b')", "string is not closed"},
        {"X(1 2)", "expected ',' or ')'"},
        {"X(12abc)", "is not a number"},
        {"Print() Print()", "expected ';' between macros"},
        {"3D()", "expected a macro name"},
        {"IfThen(IsMark(\"a\"), \"x\")", "a macro cannot stand as an argument"},
        {"X(,)", "unexpected ','"},
    };
    for (const auto &c : cases) {
        auto p = ParseMacros(c.text);
        EXPECT_FALSE(p.ok()) << c.text;
        // An error discards the calls before it too: "Print() Print()" must not leave its good
        // first call behind.
        EXPECT_TRUE(p.calls.empty()) << c.text;
        EXPECT_NE(p.error.find(c.message), std::string::npos) << c.text << " -> " << p.error;
        // rfind from position 0 can match at the start alone, which makes this a prefix test.
        EXPECT_EQ(p.error.rfind("at column ", 0), 0u) << p.error;
    }
}

} // namespace
