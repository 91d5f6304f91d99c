// Bookmarks and File > Open..., as a person uses them through the help window's menus and
// the dialogs they open: a bookmark defined for the topic shown is listed in the Bookmark
// menu, goes to its topic, is kept in WINHELP.BMK for the next viewer, and can be deleted;
// past nine the rest are reached by More...; the Open dialog lists the help files of the
// folder and opens the one chosen in the same window.
#include "viewer_fixture.h"

#include <commdlg.h>
#include <win16/automation.h>
#include <windows.h>

#include <functional>

namespace viewertest {
namespace {

namespace au = win16::automation;
using viewer::Instance;

std::string Label(const std::string &text) { return MenuItemLabel(text); }

class BookmarksTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        help = WriteProject({});
        instance = view->Open(help);
        ASSERT_NE(instance, nullptr);
    }
    RECT BarItem(const std::string &label) {
        for (const auto &item : au::MenuBar(instance->app()))
            if (Label(item.text) == label)
                return item.rect;
        ADD_FAILURE() << "no menu " << label;
        return RECT{};
    }
    static std::vector<std::string> OpenLabels() {
        std::vector<std::string> out;
        auto open = au::OpenMenus();
        if (!open.empty())
            for (const auto &item : open.front().items)
                out.push_back(item.separator ? "-" : Label(item.text));
        return out;
    }
    static void ClickAtCentre(const RECT &r) { au::PointerClick((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    static void ClickOpenItem(const std::string &label) {
        auto open = au::OpenMenus();
        ASSERT_FALSE(open.empty());
        for (const auto &item : open.front().items)
            if (Label(item.text) == label)
                return ClickAtCentre(item.rect);
        ADD_FAILURE() << "no item " << label << " in " << ::testing::PrintToString(OpenLabels());
        au::PressEscape(au::Active());
    }
    // Clicks Bookmark, then an item of it; the steps after act in what that opens.
    void Bookmark(const std::string &item, std::vector<std::function<void()>> after = {}) {
        input.Add([item] { ClickOpenItem(item); });
        for (auto &step : after)
            input.Add(std::move(step));
        ClickAtCentre(BarItem("Bookmark"));
    }
    std::vector<std::string> BookmarkMenu() {
        std::vector<std::string> seen;
        input.Add([&] {
            seen = OpenLabels();
            au::PressEscape(au::Active());
        });
        input.Add([] { au::PressEscape(au::Active()); });
        ClickAtCentre(BarItem("Bookmark"));
        return seen;
    }
    // Defines a bookmark named name (or, with "", the one the dialog offers) for the topic shown.
    void Define(const std::string &name) {
        Bookmark("Define...", {[name] {
                     HWND dlg = au::Find("Bookmark Define");
                     ASSERT_NE(dlg, HWND{}) << "no Bookmark Define dialog";
                     if (!name.empty())
                         au::Type(dlg, 101, name);
                     au::PressEnter(dlg);
                 }});
    }
    std::string Bmk(const std::string &key) {
        char value[256] = "";
        GetPrivateProfileString("TEST.HLP", key.c_str(), "", value, sizeof value, "WINHELP.BMK");
        return value;
    }
    bool Logged(const std::string &text) const { return view->log().Text().find(text) != std::string::npos; }

    std::string help;
    Instance *instance = nullptr;
};

TEST_F(BookmarksTest, ADefinedBookmarkIsListedGoesToItsTopicAndIsKept) {
    EXPECT_EQ(BookmarkMenu(), (std::vector<std::string>{"Define..."}));
    ASSERT_TRUE(instance->Jump("", "", "second"));
    Define(""); // the dialog offers the topic's title
    ASSERT_TRUE(instance->Jump("", "", "plain"));
    Define("Fish & Chips");
    EXPECT_EQ(BookmarkMenu(), (std::vector<std::string>{"Define...", "-", "1 Second", "2 Fish & Chips"}));
    EXPECT_EQ(Bmk("Name1"), "Second");
    EXPECT_EQ(Bmk("Topic1"), "second");
    EXPECT_EQ(Bmk("Name2"), "Fish & Chips");

    view->log().Clear();
    Bookmark("1 Second");
    EXPECT_TRUE(Logged("context=\"second\" topic=1")) << view->log().Text();

    // The next viewer reads them back.
    view.reset();
    view = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
    instance = view->Open(help);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(BookmarkMenu(), (std::vector<std::string>{"Define...", "-", "1 Second", "2 Fish & Chips"}));

    // A name used already moves to the topic shown; a blank name keeps nothing.
    ASSERT_TRUE(instance->Jump("", "", "start"));
    Define("second");
    EXPECT_EQ(Bmk("Topic1"), "start");
    Bookmark("Define...", {[] {
                                 HWND dlg = au::Find("Bookmark Define");
                                 au::Type(dlg, 101, "   ");
                                 au::PressEnter(dlg); // nothing: the dialog stays
                             },
                             [] {
                                 HWND dlg = au::Find("Bookmark Define");
                                 EXPECT_NE(dlg, HWND{});
                                 au::PressEscape(dlg);
                             }});
    EXPECT_EQ(BookmarkMenu().size(), 4u);
}

TEST_F(BookmarksTest, DeleteTakesTheChosenBookmarkAwayAtOnce) {
    for (const char *name : {"One", "Two", "Three"})
        Define(name);
    Bookmark("Define...", {[] {
                                 HWND dlg = au::Find("Bookmark Define");
                                 EXPECT_FALSE(au::Control(dlg, 103).enabled) << "Delete waits for a choice";
                                 EXPECT_TRUE(au::Select(dlg, 102, 1));
                             },
                             [] {
                                 HWND dlg = au::Find("Bookmark Define");
                                 EXPECT_EQ(au::Control(dlg, 101).text, "Two") << "the chosen name in the field";
                                 EXPECT_TRUE(au::Click(dlg, 103));
                             },
                             [] {
                                 HWND dlg = au::Find("Bookmark Define");
                                 EXPECT_EQ(au::Control(dlg, 102).items, (std::vector<std::string>{"One", "Three"}));
                                 au::PressEscape(dlg);
                             }});
    EXPECT_EQ(BookmarkMenu(), (std::vector<std::string>{"Define...", "-", "1 One", "2 Three"}));
    EXPECT_EQ(Bmk("Name3"), "");
}

TEST_F(BookmarksTest, PastNineTheRestAreReachedByMore) {
    std::string file;
    for (int n = 1; n <= 11; ++n)
        file += "Name" + std::to_string(n) + "=Mark " + std::to_string(n) + "\nTopic" + std::to_string(n) +
                "=" + (n == 11 ? "third" : "#0") + "\n";
    windowsDir.Write("WINHELP.BMK", "[TEST.HLP]\n" + file);
    std::vector<std::string> menu = BookmarkMenu();
    ASSERT_EQ(menu.size(), 12u) << ::testing::PrintToString(menu);
    EXPECT_EQ(menu[2], "1 Mark 1");
    EXPECT_EQ(menu[10], "9 Mark 9");
    EXPECT_EQ(menu[11], "More...");
    view->log().Clear();
    Bookmark("More...", {[] {
                             HWND dlg = au::Find("Bookmark");
                             ASSERT_NE(dlg, HWND{});
                             EXPECT_EQ(au::Control(dlg, 102).items.size(), 11u);
                             EXPECT_TRUE(au::DoubleClick(dlg, 102, 10));
                         },
                         // the third topic's entry macro names a routine that is not there
                         [] { au::Answer(au::FindMessageBox(), "OK"); }});
    EXPECT_TRUE(Logged("context=\"third\" topic=2")) << view->log().Text();
}

// WINHELP.BMK as another program may have left it: a name without its topic ends the list
// there, names are cut to 63 characters and their control characters read as blanks, and a
// topic that is gone is reported as a jump to it is.
TEST_F(BookmarksTest, ABrokenBookmarkFileGivesWhatItCanAndReportsMissingTopics) {
    windowsDir.Write("WINHELP.BMK", "[TEST.HLP]\nName1=" + std::string(80, 'x') +
                                        "\nTopic1=gone\nName2=a\tb\nTopic2=#1\nName3=lost\n"
                                        "Name4=after\nTopic4=start\n");
    std::vector<std::string> menu = BookmarkMenu();
    ASSERT_EQ(menu.size(), 4u) << ::testing::PrintToString(menu);
    EXPECT_EQ(menu[2], "1 " + std::string(63, 'x'));
    EXPECT_EQ(menu[3], "2 a b");
    Bookmark("1 " + std::string(63, 'x'), {[] { au::Answer(au::FindMessageBox(), "OK"); }});
    ASSERT_FALSE(win16::MessageBoxes().empty());
    EXPECT_EQ(win16::MessageBoxes().back().text, "The topic \"gone\" does not exist in TEST.HLP.");
    Bookmark("2 a b");
    EXPECT_EQ(instance->topicNumber(), 1);
}

// File > Open...: the Open dialog shows the help file's folder with its help files and
// projects and its folders; typing a name there, a double click in a folder, or a pattern
// typed, works as in the common dialog; the file chosen opens in the same window.
TEST_F(BookmarksTest, OpenShowsTheFolderAndOpensTheFileChosen) {
    WriteProject({}, "help/sub");
    files.Write("help/sub/notes.txt", "not help");
    RECT file = BarItem("File");
    input.Add([] { ClickOpenItem("Open..."); });
    input.Add([] {
        HWND dlg = au::Find("Open");
        ASSERT_NE(dlg, HWND{}) << "no Open dialog";
        EXPECT_EQ(au::Control(dlg, lst1).items, (std::vector<std::string>{"TEST.HPJ"}));
        EXPECT_EQ(au::Control(dlg, lst2).items, (std::vector<std::string>{"[..]", "[sub]"}));
        EXPECT_EQ(au::Control(dlg, cmb1).items,
                  (std::vector<std::string>{"Help Files (*.HLP;*.HPJ)", "All Files (*.*)"}));
        EXPECT_TRUE(au::DoubleClick(dlg, lst2, 1));
    });
    input.Add([this] {
        HWND dlg = au::Find("Open");
        EXPECT_EQ(au::Control(dlg, stc1).text, (files / "help/sub").string());
        EXPECT_EQ(au::Control(dlg, lst1).items, (std::vector<std::string>{"TEST.HPJ"}));
        au::Type(dlg, edt1, "*.txt");
        au::PressEnter(dlg);
    });
    input.Add([] {
        HWND dlg = au::Find("Open");
        EXPECT_EQ(au::Control(dlg, lst1).items, (std::vector<std::string>{"notes.txt"}));
        au::Type(dlg, edt1, "test.hlp"); // a help file read from the project beside it
        au::PressEnter(dlg);
    });
    view->log().Clear();
    ClickAtCentre(file);
    EXPECT_TRUE(Logged("jump file=\"" + (files / "help/sub/test.hlp").string() + "\"")) << view->log().Text();
    EXPECT_EQ(view->Instances().size(), 1u) << "the same window";
    // Cancel opens nothing.
    input.Add([] { ClickOpenItem("Open..."); });
    input.Add([] { au::PressEscape(au::Find("Open")); });
    view->log().Clear();
    ClickAtCentre(file);
    EXPECT_FALSE(Logged("jump")) << view->log().Text();
}

} // namespace
} // namespace viewertest
