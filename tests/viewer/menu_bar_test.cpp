// The help window's menu bar, worked as a person works it: each row of the first table is a
// way to reach a command (the pointer, Alt and a letter, F10 and the arrows, an accelerator)
// and what the person then sees; the second table holds the menu macros of a help file, each
// seen through the menu it changed. After every row no menu is left open and nothing stale
// stays on the screen.
#include "viewer_fixture.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>
#include <windows.h>

#include <functional>

namespace viewertest {
namespace {

namespace au = win16::automation;
using viewer::Instance;

// Names are compared without the ampersand that marks the letter: an item made as "&Second topic"
// is looked up as "Second topic".
std::string Label(const std::string &text) { return MenuItemLabel(text); }

// The sums are worked out as int, and the casts bring them to the coordinates' 16 bits, since a
// braced POINT refuses a narrowing conversion. Left 10 and right 31 give 20.
POINT Centre(const RECT &r) { return POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)}; }

// What the clipboard holds as text; "" for none.
std::string ClipboardText() {
    std::string text;
    // This text stands in for the contents, so a comparison with the expected text fails and shows
    // the reason.
    if (!OpenClipboard(HWND{}))
        return "(the clipboard is open elsewhere)";
    // The handle stays the clipboard's: it is not freed here, and its text is copied into the
    // string before CloseClipboard, after which the handle may no longer be used.
    if (HANDLE h = GetClipboardData(CF_TEXT); h != HANDLE{}) {
        text = static_cast<const char *>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

// Clipboard text ends its lines with CR LF while a topic's text has a bare "\n", so "a\nb" becomes
// "a\r\nb". A "\r" already there is kept, so the input must not hold CR LF yet.
std::string WithCrLf(const std::string &text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// An open menu runs a loop of its own, and the click or key that opens it comes back when that
// loop ends. What is to happen inside the menu is therefore queued with Then before the call that
// opens it; queued afterwards, it would come too late.
class MenuBarTest : public ViewerTest {
public: // the tables' rows use them
    using ViewerTest::AnswerNextBox;
    using ViewerTest::view;
    // An ASSERT cannot be used in a function that returns a value, so a failed opening is recorded
    // here and returned as null, and the tests stop on that themselves.
    Instance *Open(const std::vector<std::string> &config = {}) {
        instance = view->Open(WriteProject(config));
        EXPECT_NE(instance, nullptr);
        if (instance != nullptr)
            win16::UpdateScreen();
        return instance;
    }
    HWND App() const { return instance->app(); }

    // When no menu matches, the failure is recorded and an empty item returned, so the caller goes
    // on with an empty rectangle.
    au::MenuItemInfo BarItem(const std::string &label) const {
        for (const auto &item : au::MenuBar(App()))
            if (Label(item.text) == label)
                return item;
        ADD_FAILURE() << "the bar has no menu " << label;
        return au::MenuItemInfo{};
    }
    // An item of the innermost open menu.
    static au::MenuItemInfo OpenItem(const std::string &label) {
        // The list is held in a variable because the loop below walks a member of its first
        // element; taken straight from the call's result, that element would be gone before the
        // first turn.
        std::vector<au::OpenMenuInfo> open = au::OpenMenus();
        if (!open.empty())
            for (const auto &item : open.front().items)
                if (Label(item.text) == label)
                    return item;
        ADD_FAILURE() << "no open menu has an item " << label;
        return au::MenuItemInfo{};
    }
    static std::vector<std::string> OpenLabels() {
        std::vector<std::string> out;
        std::vector<au::OpenMenuInfo> open = au::OpenMenus();
        // A separator has no label, so it is listed as "-" to keep its place in the order
        // compared. With no menu open the list stays empty.
        if (!open.empty())
            for (const auto &item : open.front().items)
                out.push_back(item.separator ? "-" : Label(item.text));
        return out;
    }
    std::vector<std::string> BarLabels() const {
        std::vector<std::string> out;
        for (const auto &item : au::MenuBar(App()))
            out.push_back(Label(item.text));
        return out;
    }
    static void Click(const RECT &r) {
        POINT p = Centre(r);
        au::PointerClick(p.x, p.y);
    }
    // Clicks a menu of the bar, then (as the menu's loop's steps) its items.
    void ClickPath(const std::vector<std::string> &path) {
        // The items from path[1] on are queued first, and the click on path[0] below then opens
        // the menu whose loop takes them. Each step owns a copy of its label and looks up the
        // rectangle when it runs, since the item is not on the screen before that.
        for (size_t k = 1; k < path.size(); ++k)
            Then([label = path[k]] { Click(OpenItem(label).rect); });
        Click(BarItem(path[0]).rect);
    }
    void Keys(const std::string &names) {
        au::KeyChord chord;
        std::string why;
        // A failed ASSERT leaves just this method, not the test that called it: the failure is
        // recorded and the test goes on without the keys.
        ASSERT_TRUE(au::ParseKeys(names, chord, &why)) << why;
        HWND active = au::Active();
        // Keys go to the active window, which may be a dialog, and to the help window when none is
        // active.
        au::PressKeys(active ? active : App(), chord);
    }
    // Keys that the menu's (or a dialog's) loop takes, one a step.
    void KeysThen(const std::vector<std::string> &names) {
        // One step for each name lets the loop act on a key before the next is sent. The name is
        // copied because the step runs after this method has returned.
        for (const std::string &n : names)
            Then([this, n] { Keys(n); });
    }
    void Then(std::function<void()> step) { input.Add(std::move(step)); }
    // The search covers the log since it was last cleared, so a test clears it before the action
    // whose entry it looks for.
    bool Logged(const std::string &text) const { return view->log().Text().find(text) != std::string::npos; }

    Instance *instance = nullptr;
};

// The pixels of the check-mark column of a popup's item that are not the menu's white (a
// mark is black, or grey on a greyed item).
int DarkPixelsBeside(const au::MenuItemInfo &item) {
    // The screen is brought up to date first, or the pixels counted could be those from before the
    // menu was drawn.
    win16::UpdateScreen();
    const win16::Raster &screen = win16::ScreenRaster();
    int n = 0;
    for (int y = item.rect.top; y < item.rect.bottom; ++y)
        for (int x = item.rect.left; x < item.rect.left + 12 && x < screen.width; ++x)
            n += screen.At(x, y) != 0xFFFFFF;
    return n;
}

struct Action {
    const char *what;
    std::vector<std::string> config; // the help file's [CONFIG] macros
    // The functions are handed the running test because the table is built before any test object
    // exists.
    std::function<void(MenuBarTest &)> act;
    std::function<void(MenuBarTest &)> check; // what the person sees afterwards
};

void PrintTo(const Action &a, std::ostream *os) { *os << a.what; }

class MenuActions : public MenuBarTest, public ::testing::WithParamInterface<Action> {};

TEST_P(MenuActions, DoWhatTheyNameAndLeaveNothingOpen) {
    ASSERT_NE(Open(GetParam().config), nullptr);
    // Entries written while the file opened must not count as the action's result.
    view->log().Clear();
    GetParam().act(*this);
    // Messages that the action left waiting, such as the command of a chosen item, are handled
    // before the check looks at their effect.
    win16::PumpMessages(instance->task());
    GetParam().check(*this);
    EXPECT_TRUE(au::OpenMenus().empty()) << "a menu is still open";
    // A menu holds the mouse capture while it is open; one left behind would draw later clicks to
    // the wrong window.
    EXPECT_EQ(GetCapture(), HWND{});
    // The Exit row closes the window, and then there is no bar to look at.
    if (!instance->closed()) {
        for (const auto &item : au::MenuBar(App()))
            EXPECT_FALSE(item.selected) << item.text << " is still highlighted";
    }
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels at " << where;
}

const auto kPrinted = [](MenuBarTest &t) { EXPECT_TRUE(t.Logged("print file=")) << t.view->log().Text(); };
// The owner is compared too: it shows that this help window put the text there, and that it is not
// left from something else.
const auto kCopied = [](MenuBarTest &t) {
    EXPECT_EQ(ClipboardText(), WithCrLf(t.instance->topic()->text));
    EXPECT_EQ(GetClipboardOwner(), t.App());
};

const Action kActions[] = {
    {"a click on File, then on Print Topic", {}, [](MenuBarTest &t) { t.ClickPath({"File", "Print Topic"}); },
     kPrinted},
    {"Alt+F and P", {}, [](MenuBarTest &t) {
         // The letter waits in the queue until Alt+F has opened the menu.
         t.KeysThen({"p"});
         t.Keys("alt+f");
     },
     kPrinted},
    {"F10, Right, Enter and Enter: Edit, Copy", {}, [](MenuBarTest &t) {
         // F10 goes to the bar with File selected, Right moves on to Edit, the first Enter opens
         // it and the second takes its first item, Copy.
         t.KeysThen({"right", "enter", "enter"});
         t.Keys("f10");
     },
     kCopied},
    {"Ctrl+Ins, the accelerator of Copy", {}, [](MenuBarTest &t) { t.Keys("ctrl+insert"); }, kCopied},
    {"a press on Edit dragged down to Copy and released there", {}, [](MenuBarTest &t) {
         // The press below opens the menu and its loop keeps running while the button is down, so
         // the drag and the release have to be queued before it. Copy's place is known once the
         // menu is open.
         t.Then([] {
             POINT p = Centre(MenuBarTest::OpenItem("Copy").rect);
             au::PointerMove(p.x, p.y);
             au::PointerUp(p.x, p.y);
         });
         POINT bar = Centre(t.BarItem("Edit").rect);
         au::PointerDown(bar.x, bar.y);
     },
     kCopied},
    {"Alt+H and T: Always on Top, checked once on", {}, [](MenuBarTest &t) {
         t.KeysThen({"t"});
         t.Keys("alt+h");
     },
     [](MenuBarTest &t) {
         EXPECT_TRUE(au::Describe(t.App()).topmost);
         // The mark shows at the item when the menu opens again, and goes when it is off.
         int marked = 0;
         // The pixels are counted before the click, because the click closes the menu. This second
         // choice of the item also switches the state off for the check that follows.
         t.Then([&] {
             marked = DarkPixelsBeside(MenuBarTest::OpenItem("Always on Top"));
             MenuBarTest::Click(MenuBarTest::OpenItem("Always on Top").rect);
         });
         MenuBarTest::Click(t.BarItem("Help").rect);
         EXPECT_FALSE(au::Describe(t.App()).topmost);
         // Starting at -1 makes the test fail if the step never runs; a start of 0 would pass for
         // "no mark".
         int unmarked = -1;
         t.Then([&] {
             unmarked = DarkPixelsBeside(MenuBarTest::OpenItem("Always on Top"));
             t.Keys("esc");
         });
         // The first Esc closes the popup and leaves the bar active; this second one leaves the
         // bar and ends the loop.
         t.Then([&] { t.Keys("esc"); });
         MenuBarTest::Click(t.BarItem("Help").rect);
         EXPECT_GT(marked, 6) << "no check mark while on";
         EXPECT_EQ(unmarked, 0) << "a check mark while off";
     }},
    {"clicks on Help and About Help...", {}, [](MenuBarTest &t) {
         // The steps are taken in the order queued: first the click that opens the box, then the
         // answer to the box. Both wait for the click on Help below.
         t.Then([] { MenuBarTest::Click(MenuBarTest::OpenItem("About Help...").rect); });
         t.AnswerNextBox();
         MenuBarTest::Click(t.BarItem("Help").rect);
     },
     [](MenuBarTest &t) { EXPECT_TRUE(t.Logged("messagebox caption=\"About Windows Help\" text=\"Test Help\"")); }},
    {"a click on File, then on Exit", {}, [](MenuBarTest &t) { t.ClickPath({"File", "Exit"}); },
     [](MenuBarTest &t) { EXPECT_TRUE(t.instance->closed()); }},
    {"a click on an item the help file added runs its macro",
     {"AppendItem(`MNU_FILE', `itm_second', `&Second topic', `JI(`', `second')')"},
     [](MenuBarTest &t) { t.ClickPath({"File", "Second topic"}); },
     [](MenuBarTest &t) { EXPECT_TRUE(t.Logged("context=\"second\" topic=1")) << t.view->log().Text(); }},
    {"a click on a greyed item does nothing; Esc twice leaves",
     {"AppendItem(`MNU_FILE', `itm_second', `&Second topic', `JI(`', `second')')", "DisableItem(`itm_second')"},
     [](MenuBarTest &t) {
         t.Then([] { MenuBarTest::Click(MenuBarTest::OpenItem("Second topic").rect); });
         t.Then([&t] {
             // The count of one shows that the click on the greyed item neither closed the menu
             // nor opened another.
             EXPECT_EQ(au::OpenMenus().size(), 1u) << "the menu stays open";
             EXPECT_TRUE(MenuBarTest::OpenItem("Second topic").grayed);
             t.Keys("esc");
         });
         t.Then([&t] { t.Keys("esc"); });
         MenuBarTest::Click(t.BarItem("File").rect);
     },
     [](MenuBarTest &t) { EXPECT_FALSE(t.Logged("context=\"second\"")) << t.view->log().Text(); }},
    {"Alt+F and the letter of a greyed item, Esc twice",
     {"AppendItem(`MNU_FILE', `itm_second', `&Second topic', `JI(`', `second')')", "DI(`itm_second')"},
     [](MenuBarTest &t) {
         // The letter finds the greyed item and runs nothing, so the menu is still open and needs
         // both Escs: one for the popup, one for the bar.
         t.KeysThen({"s", "esc", "esc"});
         t.Keys("alt+f");
     },
     [](MenuBarTest &t) { EXPECT_FALSE(t.Logged("context=\"second\"")) << t.view->log().Text(); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, MenuActions, ::testing::ValuesIn(kActions),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// The bar is the Windows 3.1 viewer's, it takes the window's room above the button bar, and
// the topic window fills what is left below.
TEST_F(MenuBarTest, TheBarHasTheViewersMenusAboveTheButtonsAndTheTopic) {
    ASSERT_NE(Open({"CreateButton(`btn_one', `&One', `Print()')"}), nullptr);
    EXPECT_EQ(BarLabels(), (std::vector<std::string>{"File", "Edit", "Bookmark", "Help"}));
    // The bar's rectangle is in screen coordinates, as are those from GetWindowRect. The client
    // rectangle starts at 0,0, so its corner is converted to compare them.
    RECT client, bar = BarItem("File").rect, topic, button;
    GetClientRect(App(), &client);
    POINT origin{0, 0};
    ClientToScreen(App(), &origin);
    GetWindowRect(instance->topicWindow(), &topic);
    GetWindowRect(instance->buttons().front().hwnd, &button);
    EXPECT_LT(bar.bottom, origin.y + 1) << "the bar stands above the client area";
    EXPECT_GE(button.top, origin.y);
    EXPECT_GT(topic.top, button.bottom - 1);
    // As the client area starts at 0, client.bottom is its height: with the origin at y 60 and a
    // height of 200, the topic has to end at 260.
    EXPECT_EQ(topic.bottom, origin.y + client.bottom) << "the topic fills the rest";
    for (auto [menu, items] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"File", {"Open...", "Print Topic", "-", "Exit"}},
             {"Edit", {"Copy"}},
             {"Bookmark", {"Define..."}},
             {"Help", {"Always on Top", "-", "About Help..."}}}) {
        std::vector<std::string> seen;
        // The step may refer to the local variables because it runs during the Click below, before
        // they go out of scope. The labels are read before Esc takes the menu away.
        Then([&] {
            seen = OpenLabels();
            Keys("esc");
        });
        Then([&] { Keys("esc"); });
        Click(BarItem(menu).rect);
        EXPECT_EQ(seen, items) << menu;
    }
    // Sized, the window lays its parts out again below the bar.
    au::Resize(App(), 300, 250);
    // Both the size and the origin are read again, since the values from before the resizing no
    // longer hold.
    GetClientRect(App(), &client);
    GetWindowRect(instance->topicWindow(), &topic);
    origin = POINT{0, 0};
    ClientToScreen(App(), &origin);
    EXPECT_EQ(topic.bottom, origin.y + client.bottom);
    EXPECT_EQ(topic.right - topic.left, client.right);
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << "stale pixels at " << where;
}

// The menu macros of a help file, each seen in the menu it changed; the ones that name
// nothing, or an id used already, are reported and change nothing.
struct MenuMacro {
    const char *what;
    std::vector<std::string> config;
    std::string menu;                // the menu then opened
    std::vector<std::string> items;  // its items
    std::vector<std::string> boxes;  // the message boxes' texts on the way
};

void PrintTo(const MenuMacro &m, std::ostream *os) { *os << m.what; }

class MenuMacros : public MenuBarTest, public ::testing::WithParamInterface<MenuMacro> {};

TEST_P(MenuMacros, ChangeTheMenusAsTheyName) {
    const MenuMacro &m = GetParam();
    // The [CONFIG] macros run while the file opens, and each box waits for its answer there, so
    // one answer per expected box is queued beforehand.
    for (size_t i = 0; i < m.boxes.size(); ++i)
        AnswerNextBox();
    ASSERT_NE(Open(m.config), nullptr);
    std::vector<std::string> boxes;
    for (const auto &record : win16::MessageBoxes())
        boxes.push_back(record.text);
    // Comparing the whole list catches a missing box, an extra one and a changed order; a row
    // without boxes expects an empty list.
    EXPECT_EQ(boxes, m.boxes);
    std::vector<std::string> seen;
    Then([&] {
        seen = OpenLabels();
        Keys("esc");
    });
    Then([&] { Keys("esc"); });
    Click(BarItem(m.menu).rect);
    EXPECT_EQ(seen, m.items);
}

// This stands before the table because the table copies it: within one source file such objects
// are set up in the order they are written.
const std::string kAppend = "AppendItem(`MNU_HELPON', `itm_a', `&Alpha', `JI(`', `second')')";

// Places count from 0: InsertItem at 1 puts Beta between Always on Top and the separator. In the
// rows that report an id, the items expected are those from before the refused macro, so Alpha is
// there once although it is appended twice.
const MenuMacro kMenuMacros[] = {
    {"AppendItem puts an item at the end of a standard menu", {kAppend}, "Help",
     {"Always on Top", "-", "About Help...", "Alpha"}, {}},
    {"InsertItem puts it at its place", {kAppend, "InsertItem(`MNU_HELPON', `itm_b', `&Beta', `Print()', 1)"},
     "Help", {"Always on Top", "Beta", "-", "About Help...", "Alpha"}, {}},
    {"InsertMenu adds a menu to the bar, which AppendItem fills",
     {"InsertMenu(`mnu_tools', `&Tools', 2)", "AppendItem(`mnu_tools', `itm_t', `&Print it', `Print()')"}, "Tools",
     {"Print it"}, {}},
    {"DeleteItem takes an item away", {kAppend, "AppendItem(`MNU_HELPON', `itm_c', `&Gamma', `Print()')",
                                       "DeleteItem(`itm_a')"},
     "Help", {"Always on Top", "-", "About Help...", "Gamma"}, {}},
    {"ResetMenu puts the standard menu back", {kAppend, "ResetMenu()"}, "Help",
     {"Always on Top", "-", "About Help..."}, {}},
    {"ids are matched without regard to case", {"AppendItem(`mnu_file', `ITM_X', `&X', `Print()')", "DeleteItem(`itm_x')"},
     "File", {"Open...", "Print Topic", "-", "Exit"}, {}},
    {"an item id used twice is reported", {kAppend, kAppend}, "Help", {"Always on Top", "-", "About Help...", "Alpha"},
     {"A menu item with the id \"itm_a\" already exists."}},
    {"a menu id of no menu is reported", {"AppendItem(`mnu_none', `itm_a', `&Alpha', `Print()')"}, "Help",
     {"Always on Top", "-", "About Help..."}, {"There is no menu with the id \"mnu_none\"."}},
    {"a menu id used twice is reported", {"InsertMenu(`MNU_EDIT', `&Again', 0)"}, "File",
     {"Open...", "Print Topic", "-", "Exit"}, {"A menu with the id \"MNU_EDIT\" already exists."}},
    {"an item id of no item is reported, for each macro",
     {"DeleteItem(`none')", "CI(`none')", "UI(`none')", "EI(`none')", "DI(`none')", "CIB(`none', `Print()')"}, "Help",
     {"Always on Top", "-", "About Help..."},
     std::vector<std::string>(6, "There is no menu item with the id \"none\".")},
};

INSTANTIATE_TEST_SUITE_P(Macros, MenuMacros, ::testing::ValuesIn(kMenuMacros),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// CheckItem and UncheckItem, EnableItem and DisableItem change what the menu shows, and
// ChangeItemBinding what the item runs.
TEST_F(MenuBarTest, ItemStatesAndBindingsChangeByTheirMacros) {
    ASSERT_NE(Open({kAppend}), nullptr);
    // The rows build on each other, as the same item is changed throughout: DisableItem leaves the
    // check mark from the row before, and UncheckItem leaves the item grey.
    struct Row {
        const char *macro;
        bool checked, grayed;
    } rows[] = {{"CheckItem(`itm_a')", true, false}, {"DisableItem(`itm_a')", true, true},
                {"UncheckItem(`itm_a')", false, true}, {"EnableItem(`itm_a')", false, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.macro);
        ASSERT_TRUE(instance->RunMacro(row.macro));
        au::MenuItemInfo shown;
        int dark = -1;
        Then([&] {
            shown = OpenItem("Alpha");
            dark = DarkPixelsBeside(shown);
            Keys("esc");
        });
        Then([&] { Keys("esc"); });
        Click(BarItem("Help").rect);
        EXPECT_EQ(shown.checked, row.checked);
        EXPECT_EQ(shown.grayed, row.grayed);
        // A greyed item's mark is grey, not black, and still counts, because each pixel that is
        // not white does. The second row relies on this.
        EXPECT_EQ(dark > 6, row.checked) << "the check mark as the screen shows it";
    }
    ASSERT_TRUE(instance->RunMacro("ChangeItemBinding(`itm_a', `JI(`', `plain')')"));
    // The log is cleared after the binding has changed, so the entry looked for can come only from
    // the click.
    view->log().Clear();
    ClickPath({"Help", "Alpha"});
    EXPECT_TRUE(Logged("context=\"plain\" topic=3")) << view->log().Text();
}

// What a help file added goes when another help file is shown.
TEST_F(MenuBarTest, AnotherHelpFileGetsTheStandardBar) {
    // Place 9 lies beyond the four standard menus, and the new menu lands at the end of the bar.
    ASSERT_NE(Open({"InsertMenu(`mnu_tools', `&Tools', 9)", kAppend}), nullptr);
    EXPECT_EQ(BarLabels(), (std::vector<std::string>{"File", "Edit", "Bookmark", "Help", "Tools"}));
    std::string other = WriteProject({}, "other");
    ASSERT_TRUE(instance->JumpContents(other));
    EXPECT_EQ(BarLabels(), (std::vector<std::string>{"File", "Edit", "Bookmark", "Help"}));
    // An item left over from the first file would make this a second use of "itm_a", which is
    // refused with a message.
    ASSERT_TRUE(instance->RunMacro(kAppend)) << "the id is free again";
}

} // namespace
} // namespace viewertest
