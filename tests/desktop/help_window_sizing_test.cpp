// The help window sized (by its border with the pointer and by the move step), maximized and
// restored (by a double click on its caption, its box and its system menu) with the sample's
// long topic shown, on Windows 3.1 and Windows 95: the text wraps again to the new width (nothing runs past the
// window, a narrower window takes more lines), the button bar wraps its buttons to more rows
// when narrow and the topic stands below them, the window place kept in WIN.INI for
// QVRESTORESIZE follows, and after each step the screen equals a fresh repaint; sized back,
// the window shows the very picture it showed at first.
#include "sample_version_fixture.h"

#include <win16/automation.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace au = win16::automation;

class HelpWindowSizing : public qvtest::SampleOnVersion {
protected:
    void SetUp() override {
        SampleOnVersion::SetUp();
        ASSERT_TRUE(Run({"jump yearly_check"})) << transcript.str();
        win16::UpdateScreen();
        first = win16::ScreenRaster().pixels;
    }
    // The lines of text the scrolling part is laid out in.
    int Lines() const {
        std::set<int> tops;
        for (const auto &r : instance->layout().runs)
            tops.insert(r.y);
        return static_cast<int>(tops.size());
    }
    // The rows of buttons, top to bottom, each a row's height below the one before: how many
    // buttons stand in each.
    std::vector<int> ButtonRows() const {
        std::map<int, int> rows; // top: buttons
        for (const auto &b : instance->buttons()) {
            RECT r;
            GetWindowRect(b.hwnd, &r);
            POINT corner{r.left, r.top};
            ScreenToClient(instance->app(), &corner);
            ++rows[corner.y];
        }
        std::vector<int> out;
        for (auto [top, count] : rows) {
            EXPECT_EQ(top, 2 + static_cast<int>(out.size()) * viewer::ButtonBar::kRowHeight);
            out.push_back(count);
        }
        return out;
    }
    std::string Record() {
        char value[64] = "";
        GetProfileString("Windows Help", "M_WindowPosition", "", value, sizeof value);
        return value;
    }

    std::vector<DWORD> first;
};

TEST_P(HelpWindowSizing, TheTextAndTheButtonsWrapAgainToEverySize) {
    RECT start;
    GetWindowRect(instance->app(), &start);
    const std::string x = std::to_string(start.left), y = std::to_string(start.top);
    const std::string width = std::to_string(start.right - start.left), height = std::to_string(start.bottom - start.top);
    const int linesAtFirst = Lines();
    // The viewer's six buttons and the sample's two, 80 pixels wide (the widest caption's).
    ASSERT_EQ(ButtonRows(), (std::vector<int>{5, 3})) << "five buttons a row at first";
    // A point of the screen as the pointer steps name it: from the help window's client area.
    auto onApp = [&](int sx, int sy) {
        POINT p{static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
        ScreenToClient(instance->app(), &p);
        return "\"Printer Help\" " + std::to_string(p.x) + " " + std::to_string(p.y);
    };
    auto now = [&] {
        RECT r;
        GetWindowRect(instance->app(), &r);
        return r;
    };
    using Steps = std::vector<std::string>;
    struct Case {
        const char *what;
        std::function<Steps()> lines; // made when the case comes, where the window stands then
        std::vector<int> rows;        // the buttons in each row
        int lines0;                   // -1 fewer lines than at first, 1 more, 0 as many
        std::string record;
    } cases[] = {
        {"sized narrower by its right border, with the pointer: three buttons a row",
         [&] {
             const RECT r = now();
             const int middle = (r.top + r.bottom) / 2;
             return Steps{"press " + onApp(r.right - 2, middle), "drag " + onApp(r.right - 70, middle),
                          "drag " + onApp(r.right - 2 - (r.right - r.left - 300), middle), "release"};
         },
         {3, 3, 2}, 1, "[" + x + "," + y + ",300," + height + ",0]"},
        {"narrower still by the move step: two buttons a row",
         [&] { return Steps{"move \"Printer Help\" " + x + " " + y + " 200 " + height}; }, {2, 2, 2, 2}, 1,
         "[" + x + "," + y + ",200," + height + ",0]"},
        {"maximized by a double click on its caption: seven buttons a row across the screen",
         [&] { return Steps{"dblclickat " + onApp((now().left + now().right) / 2, now().top + 10)}; }, {7, 1}, -1,
         "[" + x + "," + y + ",200," + height + ",1]"},
        {"restored by its maximize box, which shows the restore picture",
         [&] {
             const RECT box = au::MaximizeBox(instance->app());
             const std::string at = onApp((box.left + box.right) / 2, (box.top + box.bottom) / 2);
             return Steps{"press " + at, "release"};
         },
         {2, 2, 2, 2}, 1, "[" + x + "," + y + ",200," + height + ",0]"},
        {"maximized from the system menu", [] { return Steps{"key \"Printer Help\" alt+space", "key active x"}; }, {7, 1},
         -1, "[" + x + "," + y + ",200," + height + ",1]"},
        {"restored from the system menu", [] { return Steps{"key \"Printer Help\" alt+space", "key active r"}; },
         {2, 2, 2, 2}, 1, "[" + x + "," + y + ",200," + height + ",0]"},
        {"sized back to where it was",
         [&] { return Steps{"move \"Printer Help\" " + x + " " + y + " " + width + " " + height}; }, {5, 3}, 0,
         "[" + x + "," + y + "," + width + "," + height + ",0]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Run(c.lines())) << transcript.str();
        EXPECT_EQ(ButtonRows(), c.rows);
        // The topic stands below the last row: the non-scrolling region first, then the rest.
        RECT region, bar;
        GetWindowRect(instance->view().nonScrollingWindow(), &region);
        POINT corner{region.left, region.top};
        ScreenToClient(instance->app(), &corner);
        EXPECT_EQ(corner.y, static_cast<int>(c.rows.size()) * viewer::ButtonBar::kRowHeight);
        // The text wraps to the window's width.
        RECT client;
        GetClientRect(instance->topicWindow(), &client);
        EXPECT_LE(instance->layout().width, client.right) << "a line runs past the window";
        GetClientRect(instance->app(), &bar);
        EXPECT_EQ(client.right, bar.right - GetSystemMetrics(SM_CXVSCROLL)) << "the topic window takes the whole width";
        const int lines = Lines();
        EXPECT_EQ(lines > linesAtFirst ? 1 : lines < linesAtFirst ? -1 : 0, c.lines0) << lines << " lines";
        EXPECT_EQ(Record(), c.record);
        std::string where;
        EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
        if (HasFailure())
            return;
    }
    win16::UpdateScreen();
    EXPECT_TRUE(win16::ScreenRaster().pixels == first) << "sized back, the window shows what it showed at first";
}

// Minimized, the window has no room to lay the topic out in: restored, it shows the topic
// from where the reader had scrolled to, not from its top.
TEST_P(HelpWindowSizing, MinimizedAndRestoredItKeepsThePlaceInTheTopic) {
    ASSERT_TRUE(Run({"key \"Printer Help\" pagedown", "key \"Printer Help\" pagedown"})) << transcript.str();
    const int place = instance->view().scroll().y();
    ASSERT_GT(place, 0);
    const RECT box = au::MinimizeBox(instance->app());
    POINT at{static_cast<int16_t>((box.left + box.right) / 2), static_cast<int16_t>((box.top + box.bottom) / 2)};
    ScreenToClient(instance->app(), &at);
    const std::string onBox = "\"Printer Help\" " + std::to_string(at.x) + " " + std::to_string(at.y);
    ASSERT_TRUE(Run({"press " + onBox, "release"})) << transcript.str();
    ASSERT_TRUE(IsIconic(instance->app()));
    ASSERT_TRUE(Run({"dblclickat \"Printer Help\" 37 16"})) << transcript.str();
    ASSERT_FALSE(IsIconic(instance->app()));
    EXPECT_EQ(instance->view().scroll().y(), place);
    EXPECT_EQ(GetScrollPos(instance->topicWindow(), SB_VERT), place);
}

QV_ON_BOTH_WINDOWS_VERSIONS(HelpWindowSizing);

} // namespace
