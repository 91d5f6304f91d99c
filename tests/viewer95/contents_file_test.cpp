// The contents file as the Windows 95 viewer reads it for the Contents tab: directives,
// entries with their levels and targets, the base file, and which entries a book holds.
#include <win95/contents_file.h>

#include <test_support.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using viewer::win95::ContentsFile;
using viewer::win95::kTopLevel;

// Turns the indexes that Children returns back into titles, in the order given, so a comparison
// also checks the order. The indexes must come from the same file: they are used without a range
// check.
std::vector<std::string> Titles(const ContentsFile &file, const std::vector<size_t> &entries) {
    std::vector<std::string> titles;
    for (size_t e : entries)
        titles.push_back(file.entries[e].title);
    return titles;
}

// Each case is one line parsed as a file of its own. Levels 1 to 16 are kept and anything else
// becomes 0, so "16 Deep" stays 16 while 17, -1 and a missing number give 0. The first "="
// separates title from target ("1 A=b=c" gives the context "b=c"), and a line without one is a
// book.
TEST(ContentsFile, EntriesAreBooksAndPagesWithTheirLevelsAndTargets) {
    struct Case {
        const char *line;
        int level;
        const char *title;
        bool book;
        const char *context, *file, *window, *macro;
    };
    const Case cases[] = {
        {"1 Getting Started", 1, "Getting Started", true, "", "", "", ""},
        {"2 Loading Paper=loading_paper", 2, "Loading Paper", false, "loading_paper", "", "", ""},
        {"  \t3 Spaced = ctx ", 3, "Spaced", false, "ctx", "", "", ""},
        {"2 Other=intro@OTHER.HLP>second", 2, "Other", false, "intro", "OTHER.HLP", "second", ""},
        {"2 Print=!JI(`', `x'):Print()", 2, "Print", false, "", "", "", "JI(`', `x'):Print()"},
        {"16 Deep=d", 16, "Deep", false, "d", "", "", ""},
        {"17 Too deep=d", 0, "Too deep", false, "d", "", "", ""},
        {"0 Zero", 0, "Zero", true, "", "", "", ""},
        {"-1 Negative", 0, "Negative", true, "", "", "", ""},
        {"No level=x", 0, "No level", false, "x", "", "", ""},
        {"1 A=b=c", 1, "A", false, "b=c", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The line ends in CR LF, so a CR left behind would show up in the last field, such as the
        // context "loading_paper".
        ContentsFile file = viewer::win95::ParseContentsFile(std::string(c.line) + "\r\n");
        // Stops this test before entries[0] is read from an empty list. A line with a bad level
        // must still give an entry.
        ASSERT_EQ(file.entries.size(), 1u);
        const auto &e = file.entries[0];
        EXPECT_EQ(e.level, c.level);
        EXPECT_EQ(e.title, c.title);
        EXPECT_EQ(e.book, c.book);
        EXPECT_EQ(e.target.context, c.context);
        EXPECT_EQ(e.target.file, c.file);
        EXPECT_EQ(e.target.window, c.window);
        // A case with an empty macro string expects isMacro to be false. The "!" that marks a
        // macro is not part of its text.
        EXPECT_EQ(e.target.isMacro, *c.macro != '\0');
        EXPECT_EQ(e.target.macro, c.macro);
    }
}

TEST(ContentsFile, DirectivesGiveTheTitleAndTheBaseOfTheEntriesAfterThem) {
    ContentsFile file = viewer::win95::ParseContentsFile(":Title Printer Help\n"
                                                         "1 Before=a\n"
                                                         ":Base PRINTER.HLP>main\n"
                                                         "1 After=b\n"
                                                         "1 Own window=c>popup\n"
                                                         "1 Own file=d@OTHER.HLP\n"
                                                         "1 Macro=!Exit()\n"
                                                         ":Base\n"        // no space: the base stays
                                                         "1 Still=e\n"
                                                         ":Base NEXT.HLP\n"
                                                         ":Index Other=other.hlp\n"
                                                         "1 Next=f\n"
                                                         "\n   \n"
                                                         ":Title\n"); // no space: no new title
    EXPECT_EQ(file.title, "Printer Help");
    struct Expected {
        const char *file, *window;
    };
    // One row for each entry in file order; directives and blank lines give no entry.
    const Expected expected[] = {{"", ""},          {"PRINTER.HLP", "main"}, {"PRINTER.HLP", "popup"},
                                 {"OTHER.HLP", "main"}, {"", ""},             {"PRINTER.HLP", "main"},
                                 {"NEXT.HLP", ""}};
    ASSERT_EQ(file.entries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(file.entries[i].title);
        EXPECT_EQ(file.entries[i].target.file, expected[i].file);
        EXPECT_EQ(file.entries[i].target.window, expected[i].window);
    }
    EXPECT_EQ(file.entries[4].target.macro, "Exit()") << "a macro gets no base";
    EXPECT_EQ(file.entries[3].line, 6);
}

TEST(ContentsFile, ABookHoldsTheEntriesOneLevelBelowItUpToTheNextOfItsLevel) {
    // Children takes positions in this list, counted from 0: Book A is 0, Book A2 is 2, Book C is
    // 7 and Empty book is 10. The "\x1A" stands in a literal of its own because the "1" after it
    // would otherwise be read as another hex digit.
    ContentsFile file = viewer::win95::ParseContentsFile("1 Book A\n"
                                                         "2 Page A1=a1\n"
                                                         "2 Book A2\n"
                                                         "3 Page A21=a21\n"
                                                         "4 Too deep=x\n"
                                                         "2 Page A3=a3\n"
                                                         "1 Page B=b\n"
                                                         "1 Book C\n"
                                                         "0 Ends the book\n"
                                                         "2 Page after the end=z\n"
                                                         "1 Empty book\n"
                                                         "\x1A"
                                                         "1 After Ctrl-Z\n");
    // The level-0 entry ends Book C but not the top level, so Empty book after it is still listed.
    EXPECT_EQ(Titles(file, file.Children(kTopLevel)),
              (std::vector<std::string>{"Book A", "Page B", "Book C", "Empty book"}));
    // Deeper entries are passed over without ending the book: Page A3 follows levels 3 and 4 and
    // still belongs to Book A.
    EXPECT_EQ(Titles(file, file.Children(0)), (std::vector<std::string>{"Page A1", "Book A2", "Page A3"}));
    // "Too deep" is level 4, two below Book A2, so no book lists it.
    EXPECT_EQ(Titles(file, file.Children(2)), (std::vector<std::string>{"Page A21"}));
    EXPECT_TRUE(file.Children(1).empty()) << "a page holds nothing";
    EXPECT_TRUE(file.Children(7).empty()) << "a level-0 entry ends the book";
    EXPECT_TRUE(file.Children(10).empty());
    EXPECT_EQ(file.entries.size(), 11u) << "Ctrl-Z ends the file";
}

TEST(ContentsFile, TheFileBesideTheHelpFileIsFoundWithoutRegardToCase) {
    qvtest::TempDir dir;
    dir.Write("printer.CNT", ":Title Found\n1 Page=p\n");
    helpproject::HelpProject project;
    std::string problem;
    // Only the contents file exists in the folder; the help file's path serves to find it.
    auto file = viewer::win95::ReadContentsFile(dir / "PRINTER.HLP", project, &problem);
    ASSERT_TRUE(file.has_value()) << problem;
    EXPECT_EQ(file->title, "Found");
    EXPECT_FALSE(viewer::win95::ReadContentsFile(dir / "OTHER.HLP", project, &problem).has_value());
    // Must be checked before the next call fills the same string. An empty problem is what tells
    // an absent contents file from one that cannot be read.
    EXPECT_TRUE(problem.empty()) << "no contents file is no problem";
    std::filesystem::create_directory(dir / "FOLDER.cnt");
    EXPECT_FALSE(viewer::win95::ReadContentsFile(dir / "FOLDER.HLP", project, &problem).has_value());
    EXPECT_EQ(problem, "FOLDER.cnt is not a regular file (a folder, a device or a pipe)");
}

} // namespace
