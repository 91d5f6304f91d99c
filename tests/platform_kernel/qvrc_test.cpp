// The resource compiler on scripts written by the test: its errors name the file and line,
// and what it writes is C++ that compiles into the tables.
#include <test_support.h>

#include <cstdlib>
#include <string>

namespace {

// Each test writes a script into a temporary folder, runs the qvrc program on it as a separate
// process through Compile, and judges the exit status, the error text and the text of the
// generated source. Files that a script includes must be written to dir before Compile is called.
// The generated C++ is searched for expected fragments here, not compiled.
class QvrcTest : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string errors;
        std::string output;
    };
    Result Compile(const std::string &script, const std::string &name = "test.rc") {
        dir.Write(name, script);
        std::string command = (qvtest::BinaryDir() / "qvrc").string() + " '" + (dir / name).string() +
                              "' -o '" + (dir / "out.cpp").string() + "' --symbol TestResources 2> '" +
                              (dir / "errors.txt").string() + "'";
        int status = std::system(command.c_str());
        // std::system returns a wait status, so the exit code has to be unpacked. An end by signal
        // becomes -1, which matches neither the 0 nor the 1 that the tests expect.
        Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, qvtest::ReadFile(dir / "errors.txt"), ""};
        // Several compilations in one test share out.cpp, so after a failure the file may still
        // hold the output of an earlier success. Leaving output empty keeps that from being read
        // as this run's result.
        if (r.status == 0)
            r.output = qvtest::ReadFile(dir / "out.cpp");
        return r;
    }
    qvtest::TempDir dir;
};

TEST_F(QvrcTest, SyntaxErrorsNameFileAndLine) {
    struct Case {
        const char *script;
        int line;
        const char *message;
    } cases[] = {
        {"X DIALOG 1, 2, 3\nBEGIN\nEND\n", 2, "',' expected, found 'BEGIN'"},
        {"STRINGTABLE\nBEGIN\n  1, \"one\"\n  2, \"two\n END\n", 4, "unterminated string"},
        {"STRINGTABLE\nBEGIN\n  1, \"one\"\n  1, \"again\"\nEND\n", 4, "duplicate string id 1"},
        {"// a comment\nX DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 3,
         "unknown name 'WS_NOSUCH'"},
        {"X DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", 3,
         "unknown control statement 'BUTTONX'"},
        {"X RCDATA\nBEGIN\nEND\n", 1, "unsupported resource type 'RCDATA'"},
        {"X MENU\nBEGIN\nEND\n", 3, "a MENU needs at least one item"},
        {"X MENU\nBEGIN\n POPUP \"&File\"\n BEGIN\n END\nEND\n", 5, "a POPUP needs at least one item"},
        {"X MENU\nBEGIN\n MENUITEM \"&Open\" 1\nEND\n", 3, "',' expected, found '1'"},
        {"X MENU\nBEGIN\n MENUITEM \"&Open\", 70000\nEND\n", 3, "menu item id out of range"},
        {"X ACCELERATORS\nBEGIN\n \"ab\", 1\nEND\n", 3, "an accelerator's key is one character or ^ and a letter, not \"ab\""},
        {"X ACCELERATORS\nBEGIN\n \"a\", 1, SHIFT\nEND\n", 3, "SHIFT and CONTROL need VIRTKEY"},
        {"X ACCELERATORS\nBEGIN\nEND\n", 3, "an ACCELERATORS table needs at least one entry"},
        {"/* open\n\n comment", 1, "unterminated comment"},
        {"#include \"missing.h\"\n", 1, "cannot open include file 'missing.h'"},
        {"\n\nOPEN BITMAP \"none.xpm\"\n", 3, "cannot open picture 'none.xpm'"},
        {"X DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", 3, "END expected at end of file"},
        {"STRINGTABLE\nBEGIN\n  1, \"bad \\q escape\"\nEND\n", 3, "unknown escape '\\q' in string"},
    };
    for (const Case &c : cases) {
        Result r = Compile(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        // The whole error output is compared, so a second message after the first would fail the
        // test. The file is named by the path given on the command line, not by its bare name.
        std::string expected = (dir / "test.rc").string() + ":" + std::to_string(c.line) +
                               ": error: " + c.message + "\n";
        EXPECT_EQ(r.errors, expected) << c.script;
    }
}

// Deep nesting in a number: within the bound it is compiled, past it the error names the
// file and line (never a crash of the compiler, whatever the depth).
TEST_F(QvrcTest, DeeplyNestedExpressionsAreRefusedWithTheirLine) {
    // Puts depth copies of open before a 1 and depth copies of close after it: depth 2 with "(~"
    // and ")" gives (~(~1)). Each "(~" is two levels, so 30000 of them make 60,000.
    auto nested = [](int depth, const std::string &open, const std::string &close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    // The bound is 256 levels, so 200 lies within it and 60,000 far past it. An even number of ~
    // or - cancels out, so the 200-level ids all come to 1. With unclosed parentheses the depth
    // error must come before any complaint about a missing ')'.
    struct Case {
        const char *what;
        std::string id; // the string id of the third line
        bool compiles;
    } cases[] = {
        {"200 parentheses", nested(200, "(", ")"), true},
        {"200 ~", nested(200, "~", ""), true},
        {"200 -", nested(200, "-", ""), true},
        {"60,000 parentheses", nested(60000, "(", ")"), false},
        {"60,000 ~", nested(60000, "~", ""), false},
        {"60,000 (~", nested(30000, "(~", ")"), false},
        {"60,000 unclosed parentheses", nested(60000, "(", ""), false},
    };
    for (const Case &c : cases) {
        Result r = Compile("// deep\nSTRINGTABLE\nBEGIN\n  " + c.id + ", \"one\"\nEND\n");
        if (c.compiles) {
            EXPECT_EQ(r.status, 0) << c.what << ": " << r.errors;
            continue;
        }
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.errors, (dir / "test.rc").string() +
                                ":4: error: expression nested too deeply (more than 256 levels of "
                                "'(', '~' or '-')\n")
            << c.what;
    }
    // In a #define the deep value is no number, so using it is the error.
    Result r = Compile("#define DEEP " + nested(60000, "(", ")") +
                       "\nSTRINGTABLE\nBEGIN\n  DEEP, \"one\"\nEND\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, (dir / "test.rc").string() + ":4: error: 'DEEP' is not a number\n");
}

TEST_F(QvrcTest, ErrorInAPictureNamesThePictureFile) {
    dir.Write("bad.xpm", "static const char *x[] = {\n\"2 1 1 1\",\n\". c #12345\",\n\"..\"\n};\n");
    Result r = Compile("B BITMAP \"bad.xpm\"\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, (dir / "bad.xpm").string() + ":3: error: colour must be #RRGGBB or None, "
                                                      "found '#12345'\n");
}

TEST_F(QvrcTest, IdsComeFromIncludedHeadersAndDefinesInTheScript) {
    // The guard and the function declaration are what a header shared with C++ code holds; the
    // resource compiler has to get past them and still take the defines.
    dir.Write("ids.h", "#ifndef IDS_H\n#define IDS_H\n#define IDS_BASE 100\n"
                       "#define IDS_NEXT (IDS_BASE + 1)\nint SomeFunction(void);\n#endif\n");
    // The ids work out as 100 + 1 = 101, 0x20 = 32 and 100|1|2 = 103. The second and third entries
    // also show that the comma after an id may be left out.
    Result r = Compile("#include \"ids.h\"\n#define IDS_LOCAL 0x20\n"
                       "STRINGTABLE BEGIN IDS_NEXT, \"a\" IDS_LOCAL \"b\" IDS_BASE|1|2 \"c\" END\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.output.find("{101, \"a\"}"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("{32, \"b\"}"), std::string::npos);
    EXPECT_NE(r.output.find("{103, \"c\"}"), std::string::npos);
    EXPECT_NE(r.output.find("const win16::res::ModuleResources TestResources = {"), std::string::npos);
}

TEST_F(QvrcTest, NameDefinedAsANumberMakesANumberedResource) {
    // A name with a numeric define gives a null name and the number 1000; a name without one is
    // kept as text with number 0.
    Result r = Compile("#define DLG_NUMBERED 1000\nDLG_NUMBERED DIALOG 0, 0, 10, 10\nBEGIN\nEND\n"
                       "DLG_NAMED DIALOG 0, 0, 10, 10\nBEGIN\nEND\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.output.find("{nullptr, 1000, "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("{\"DLG_NAMED\", 0, "), std::string::npos);
}

TEST_F(QvrcTest, BadCommandLinesAreRefused) {
    std::string qvrc = (qvtest::BinaryDir() / "qvrc").string();
    std::string quiet = " 2>/dev/null";
    EXPECT_NE(std::system((qvrc + quiet).c_str()), 0);
    EXPECT_NE(std::system((qvrc + " x.rc -o y.cpp" + quiet).c_str()), 0);
    // A symbol that begins with a digit could not be a C++ identifier in the generated source.
    EXPECT_NE(std::system((qvrc + " x.rc -o y.cpp --symbol 9bad" + quiet).c_str()), 0);
    Result r = Compile("");
    EXPECT_EQ(r.status, 0); // an empty script gives empty tables
    EXPECT_NE(r.output.find("nullptr, 0,"), std::string::npos);
}

} // namespace
