// The menu button of the MCI window, which the media window has unless its author data says
// NOMENU: a press opens the window's menu below the button (Play or Stop, Repeat with its
// check mark, Close), and what is chosen there is done.
#include "media_topic_fixture.h"

#include <win16/automation.h>
#include <win16/gdi_host.h>

namespace mediatest {
namespace {

namespace au = win16::automation;

struct MenuCase {
    const char *authorData;
    std::vector<std::string> items; // as the menu shows them; empty: no menu opens
    const char *choose;             // the letter pressed in the menu ("" for none: Esc)
    bool playing, repeat, opened;   // afterwards
};

void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.authorData << " " << c.choose; }

class MciMenuTest : public MediaTopicTest, public ::testing::WithParamInterface<MenuCase> {};

std::vector<std::string> Shown(const au::OpenMenuInfo &menu) {
    std::vector<std::string> texts;
    for (const auto &item : menu.items)
        texts.push_back(item.separator ? "-" : item.text + (item.grayed ? " (grey)" : "") + (item.checked ? " (checked)" : ""));
    return texts;
}

TEST_P(MciMenuTest, TheMenuButtonOpensTheWindowsMenu) {
    const MenuCase &c = GetParam();
    ASSERT_NE(Open({c.authorData}), nullptr);
    const win16::MciWindowRecord *mci = MciOf(MediaWindows()[0]);
    ASSERT_NE(mci, nullptr);
    RECT client;
    GetClientRect(mci->window, &client);
    POINT button{int16_t(client.right - 13), int16_t(client.bottom - 13)};
    ClientToScreen(mci->window, &button);
    std::vector<std::string> shown;
    RECT popup{};
    input.Add([&] {
        std::vector<au::OpenMenuInfo> open = au::OpenMenus();
        ASSERT_EQ(open.size(), 1u);
        shown = Shown(open[0]);
        popup = open[0].rect;
        au::PressKeys(au::Active(), au::KeyChord{*c.choose ? WORD(toupper(*c.choose)) : WORD(VK_ESCAPE)});
    });
    au::PointerClick(button.x, button.y);
    win16::PumpMessages(instance->task());
    EXPECT_EQ(shown, c.items);
    if (!c.items.empty()) {
        EXPECT_GT(popup.top, button.y) << "the menu drops below the button";
        EXPECT_EQ(input.Remaining(), 0u);
    } else {
        EXPECT_EQ(input.Remaining(), 1u) << "no menu took the step";
    }
    EXPECT_EQ(mci->playing, c.playing);
    EXPECT_EQ(mci->repeat, c.repeat);
    EXPECT_EQ(mci->opened, c.opened);
    EXPECT_TRUE(au::OpenMenus().empty());
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

const MenuCase kMenuCases[] = {
    {"|film.avi", {"&Play", "&Repeat", "-", "&Close"}, "p", true, false, true},
    {"repeat|film.avi", {"&Play", "&Repeat (checked)", "-", "&Close"}, "r", false, false, true},
    {"play|film.avi", {"&Stop", "&Repeat", "-", "&Close"}, "s", false, false, true},
    {"play|film.avi", {"&Stop", "&Repeat", "-", "&Close"}, "c", false, false, false},
    {"|missing.avi", {"&Play (grey)", "&Repeat", "-", "&Close (grey)"}, "", false, false, false},
    {"nomenu|film.avi", {}, "", false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, MciMenuTest, ::testing::ValuesIn(kMenuCases));

} // namespace
} // namespace mediatest
