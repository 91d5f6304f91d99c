// The sample help project on Windows 95 as a person works it: its Paper button shows the
// Windows 95 viewer's Topics Found, its Search button Help Topics on the Find tab (the word
// list built with a progress bar the first time), the Contents and Index tabs the sample's
// books and keywords; on Windows 3.1 none of this appears and the library's dialogs stay.
#include "sample95_fixture.h"

#include <win95/word_list_progress.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace viewer95test {
namespace {

const std::vector<std::string> kPaperTopics = {"Clearing a Paper Jam", "Loading Paper", "Paper Sizes",
                                               "Printing Envelopes"};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

TEST_F(Sample95Test, ThePaperButtonShowsTheWindows95TopicsFoundAndDisplayJumps) {
    ASSERT_NE(OpenSample(), nullptr);
    std::vector<std::string> rows;
    int highlighted = 0;
    Then([&] {
        HWND found = au::Find("Topics Found");
        ASSERT_NE(found, HWND{}) << "no Topics Found dialog";
        HWND list = au::Control(found, kFoundList).hwnd;
        rows = au::Control(found, kFoundList).items;
        // The first title is selected: the highlight shows on its row.
        highlighted = Count(list, Row(list, 0), SystemPixel(COLOR_HIGHLIGHT));
        ExpectWholeAfterMoving(found);
        std::string why;
        EXPECT_TRUE(au::DoubleClick(found, kFoundList, 2, &why)) << why;
    });
    Click(App(), kPaperButton);
    EXPECT_EQ(input.Remaining(), 0u);
    // The topics' titles alone: the library's dialog (whose rows carry a TAB and the context
    // string) did not show.
    EXPECT_EQ(rows, kPaperTopics);
    EXPECT_GT(highlighted, 0);
    EXPECT_EQ(au::Find("Topics Found"), HWND{});
    ASSERT_NE(instance->topic(), nullptr);
    EXPECT_EQ(instance->topic()->title, "Paper Sizes");

    // Display (by the pointer) shows the selected title; Cancel shows none.
    Then([] { Click(au::Find("Topics Found"), IDOK); });
    Click(App(), kPaperButton);
    EXPECT_EQ(instance->topic()->title, kPaperTopics[0]);
    Then([] { Click(au::Find("Topics Found"), IDCANCEL); });
    Click(App(), kPaperButton);
    EXPECT_EQ(instance->topic()->title, kPaperTopics[0]);
    EXPECT_EQ(input.Remaining(), 0u);
}

TEST_F(Sample95Test, SearchOpensHelpTopicsOnFindAndDisplayJumpsToATopicHoldingTheWord) {
    ASSERT_NE(OpenSample(), nullptr);
    // The word list is built the first time: the progress window shows how far it has come.
    std::vector<int> positions, filled;
    std::vector<std::string> captions;
    viewer::win95::SetWordListStepObserver([&](HWND window) {
        HWND bar = au::Control(window, 241).hwnd;
        positions.push_back(au::Control(window, 241).position);
        RECT field;
        GetClientRect(bar, &field);
        InflateRect(&field, -1, -1);
        filled.push_back(Count(bar, field, SystemPixel(COLOR_HIGHLIGHT)));
        captions.push_back(au::Describe(window).caption + (IsWindowVisible(window) ? "" : " (hidden)"));
    });
    std::vector<std::string> tabs, words, found;
    int selectedTab = -1;
    DWORD findTabTop = 0, contentsTabTop = 0;
    std::string status;
    Then([&] {
        HWND topics = au::Find(kHelpTopics);
        ASSERT_NE(topics, HWND{}) << "no Help Topics";
        au::ControlInfo tabControl = au::Control(topics, kTabs);
        tabs = tabControl.items;
        selectedTab = tabControl.selection;
        // The Find tab stands raised, its top edge at the top of the control; Contents lower.
        RECT find{}, contents{};
        SendMessage(tabControl.hwnd, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&find));
        SendMessage(tabControl.hwnd, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&contents));
        findTabTop = Pixel(tabControl.hwnd, find.left + 6, 0);
        contentsTabTop = Pixel(tabControl.hwnd, contents.left + 6, 0);
        au::Type(topics, kFindField, "cartridge");
    });
    Then([&] {
        HWND topics = au::Find(kHelpTopics);
        words = au::Control(topics, kFindWords).items;
        found = au::Control(topics, kFindTopics).items;
        status = au::Control(topics, kFindStatus).text;
        ExpectWholeAfterMoving(topics);
        Click(topics, IDOK); // Display
    });
    Click(App(), kSearchButton);
    viewer::win95::SetWordListStepObserver(nullptr);
    EXPECT_EQ(input.Remaining(), 0u);

    ASSERT_FALSE(positions.empty()) << "no progress was shown";
    EXPECT_EQ(positions.back(), 100);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_TRUE(std::is_sorted(filled.begin(), filled.end()));
    EXPECT_LT(filled.front(), filled.back()) << "the bar fills as the list is built";
    EXPECT_EQ(captions.front(), "Find");
    EXPECT_EQ(au::Find("Find"), HWND{}) << "the progress window goes with the list made";

    EXPECT_EQ(tabs, (std::vector<std::string>{"Contents", "Index", "Find"}));
    EXPECT_EQ(selectedTab, 2);
    EXPECT_EQ(findTabTop, SystemPixel(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(contentsTabTop, SystemPixel(COLOR_BTNFACE));
    EXPECT_EQ(words, (std::vector<std::string>{"Cartridge"}));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(status, std::to_string(found.size()) + (found.size() == 1 ? " Topic Found" : " Topics Found"));
    // Display showed the first found topic, and it holds the word.
    ASSERT_NE(instance->topic(), nullptr);
    EXPECT_EQ(instance->topic()->title, found.front());
    EXPECT_NE(Lower(instance->topic()->title + " " + instance->topic()->text).find("cartridge"), std::string::npos);

    // The second time the list is there: no progress, and the field is as it was left.
    positions.clear();
    viewer::win95::SetWordListStepObserver([&](HWND) { positions.push_back(0); });
    std::string field;
    Then([&] {
        field = au::Control(au::Find(kHelpTopics), kFindField).text;
        au::PressEscape(au::Find(kHelpTopics));
    });
    Click(App(), kSearchButton);
    viewer::win95::SetWordListStepObserver(nullptr);
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(field, "cartridge");
}

TEST_F(Sample95Test, TheContentsAndIndexTabsShowTheSamplesBooksAndKeywords) {
    ASSERT_NE(OpenSample(), nullptr);
    const DWORD purple = 0x800080; // the books' covers
    std::vector<std::string> books, opened, keywords;
    int closedCover = 0, openCover = 0, pageCover = 0, selectedKeyword = -1, topKeyword = -1;
    std::string firstButton;
    auto picture = [purple](int row) {
        HWND tree = au::Control(au::Find(kHelpTopics), kTree).hwnd;
        RECT rc = Row(tree, row);
        rc.right = short(rc.left + 24);
        return Count(tree, rc, purple);
    };
    Then([] { ClickTab(au::Find(kHelpTopics), 0); });
    Then([&] {
        books = au::Control(au::Find(kHelpTopics), kTree).items;
        closedCover = picture(1);
        std::string why;
        EXPECT_TRUE(au::DoubleClick(au::Find(kHelpTopics), kTree, 1, &why)) << why; // the Paper book
    });
    Then([&] {
        HWND topics = au::Find(kHelpTopics);
        opened = au::Control(topics, kTree).items;
        openCover = picture(1);
        pageCover = picture(2);
        firstButton = au::Control(topics, IDOK).text;
        ClickTab(topics, 1);
    });
    Then([&] {
        keywords = au::Control(au::Find(kHelpTopics), kIndexList).items;
        au::Type(au::Find(kHelpTopics), kIndexField, "pap");
    });
    Then([&] {
        HWND topics = au::Find(kHelpTopics);
        selectedKeyword = au::Control(topics, kIndexList).selection;
        topKeyword = int(SendMessage(au::Control(topics, kIndexList).hwnd, LB_GETTOPINDEX, 0, 0));
        au::PressEscape(topics);
    });
    Click(App(), kSearchButton);
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_EQ(books, (std::vector<std::string>{"Getting Started", "Paper", "Care and Maintenance", "Troubleshooting",
                                               "Technical Data", "Using Full-Text Search"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"Getting Started", "Paper", "Loading Paper", "Paper Sizes",
                                                "Printing Envelopes", "Care and Maintenance", "Troubleshooting",
                                                "Technical Data", "Using Full-Text Search"}));
    EXPECT_GT(closedCover, 40) << "a closed book shows its cover";
    EXPECT_GT(openCover, 0);
    EXPECT_LT(openCover, closedCover) << "an open book shows its pages";
    EXPECT_EQ(pageCover, 0) << "a page has no cover";
    EXPECT_EQ(firstButton, "C&lose");
    ASSERT_GT(keywords.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(keywords.begin(), keywords.begin() + 3),
              (std::vector<std::string>{"A4", "cable", "cartridge"}));
    ASSERT_GE(selectedKeyword, 0);
    EXPECT_EQ(keywords[size_t(selectedKeyword)], "paper") << "the first keyword that begins with what is typed";
    EXPECT_EQ(topKeyword, selectedKeyword) << "scrolled to the top of the list";

    // Opened again (Contents()), it shows the Contents tab with the Paper book still open.
    std::vector<std::string> again;
    Then([&] {
        again = au::Control(au::Find(kHelpTopics), kTree).items;
        au::PressEscape(au::Find(kHelpTopics));
    });
    EXPECT_TRUE(instance->RunMacro("Contents()"));
    EXPECT_EQ(again, opened);
}

TEST_F(Sample95Test, FinderOpensTheTabLastUsedAndSearchTheIndex) {
    ASSERT_NE(OpenSample(), nullptr);
    struct Case {
        const char *macro;
        int tab;
        int next; // the tab clicked before closing, which Finder() opens next
    };
    const Case cases[] = {{"Finder()", 0, 2}, {"Finder()", 2, 1}, {"Search()", 1, 0}, {"Finder()", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.macro);
        int shown = -1;
        Then([&shown, &c] {
            HWND topics = au::Find(kHelpTopics);
            ASSERT_NE(topics, HWND{});
            shown = au::Control(topics, kTabs).selection;
            ClickTab(topics, c.next);
        });
        Then([] { au::PressEscape(au::Find(kHelpTopics)); });
        EXPECT_TRUE(instance->RunMacro(c.macro));
        EXPECT_EQ(shown, c.tab);
    }
    EXPECT_EQ(input.Remaining(), 0u);
}

TEST_F(Sample95Test, OnWindows31NoneOfThisAppearsAndTheLibrarysDialogsStay) {
    ASSERT_NE(OpenSample("3.10"), nullptr);
    std::vector<std::string> rows;
    bool librarysOwn = false;
    Then([&] {
        HWND found = au::Find("Topics Found");
        ASSERT_NE(found, HWND{});
        rows = au::Control(found, kFoundList).items;
        librarysOwn = au::Control(found, 121).hwnd != HWND{}; // its "&Display" button
        au::PressEscape(found);
    });
    Click(App(), kPaperButton);
    ASSERT_FALSE(rows.empty());
    for (const std::string &row : rows)
        EXPECT_NE(row.find('\t'), std::string::npos) << "the library's row: title, TAB, context string";
    EXPECT_TRUE(librarysOwn);

    bool search = false, helpTopics = true;
    Then([&] {
        search = au::Find("Full Text Search") != HWND{};
        helpTopics = au::Find(kHelpTopics) != HWND{};
        Click(au::Find("Full Text Search"), IDCANCEL);
    });
    Click(App(), kSearchButton);
    EXPECT_TRUE(search);
    EXPECT_FALSE(helpTopics);

    // The Windows 95 viewer's own macros are unknown there (Search() is the Windows 3.1
    // viewer's Search dialog); Contents() shows the contents topic.
    for (const char *macro : {"KL(`paper')", "AL(`paper')", "Find()", "Finder()", "EF(`x', `', 1, `')"}) {
        SCOPED_TRACE(macro);
        win16::MessageBoxes().clear();
        Then([] { au::Answer(au::FindMessageBox(), "OK"); });
        EXPECT_FALSE(instance->RunMacro(macro));
        ASSERT_EQ(win16::MessageBoxes().size(), 1u);
        EXPECT_EQ(win16::MessageBoxes()[0].text.find("Unknown help macro"), 0u);
    }
    EXPECT_TRUE(instance->Jump("", "", "paper_jam"));
    EXPECT_TRUE(instance->RunMacro("Contents()"));
    EXPECT_EQ(instance->topicNumber(), 0);
    EXPECT_EQ(au::Find(kHelpTopics), HWND{});
    EXPECT_EQ(input.Remaining(), 0u);
}

} // namespace
} // namespace viewer95test
