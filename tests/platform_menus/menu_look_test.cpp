// What a person sees of menus, by the screen's pixels: the bar below the caption with the
// client area under it, a dropped popup under its highlighted bar item, greyed text, the
// check mark, the arrow of a submenu, the selected item in the highlight colours; the bar
// after the window is moved, sized narrow (its items wrap to a second row) and covered.
#include "menu_fixture.h"

namespace menutest {
namespace {

// The rectangle of a label's text in a popup item: after the check column, before the arrow.
RECT Label(const RECT &item) { return RECT{int16_t(item.left + 16), item.top, int16_t(item.right - 16), item.bottom}; }
RECT CheckColumn(const RECT &item) { return RECT{item.left, item.top, int16_t(item.left + 16), item.bottom}; }
RECT ArrowColumn(const RECT &item) { return RECT{int16_t(item.right - 16), item.top, item.right, item.bottom}; }

TEST_F(MenuTest, TheBarStandsBelowTheCaptionAndTheClientAreaBelowIt) {
    RECT window_, client;
    GetWindowRect(window, &window_);
    GetClientRect(window, &client);
    int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    int bar = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(client.bottom, (window_.bottom - window_.top) - 2 * frame - caption - bar);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.y, window_.top + frame + caption + bar);
    std::vector<au::MenuItemInfo> items = au::MenuBar(window);
    ASSERT_EQ(items.size(), 3u);
    for (const auto &item : items) {
        EXPECT_EQ(item.rect.top, window_.top + frame + caption) << item.text;
        EXPECT_EQ(item.rect.bottom, item.rect.top + bar - 1) << item.text << ": the bar's last row is its line";
    }
    EXPECT_LT(items[0].rect.right, items[1].rect.left + 1) << "the items stand side by side";
    // The bar is white with black text and the line under it black.
    RECT line{int16_t(window_.left + frame), int16_t(origin.y - 1), int16_t(window_.right - frame), origin.y};
    EXPECT_EQ(Count(line, kBlack), Area(line));
    RECT file = items[0].rect;
    EXPECT_GT(Count(file, kMenu), Area(file) / 2);
    EXPECT_GT(Count(file, kBlack), 10) << "the text File";
    EXPECT_EQ(Count(file, kHighlight), 0) << "not highlighted while no menu is open";
    // The point on the bar answers HTMENU.
    POINT p = Centre(file);
    EXPECT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTMENU);
}

TEST_F(MenuTest, ADroppedPopupShowsUnderItsHighlightedItemWithGreyedTextASeparatorAndNames) {
    bool looked = false;
    Then([&] {
        looked = true;
        RECT file = BarItem("&File");
        std::vector<au::OpenMenuInfo> open = au::OpenMenus();
        ASSERT_EQ(open.size(), 1u);
        RECT popup = open[0].rect;
        EXPECT_EQ(popup.left, file.left) << "the popup hangs from its bar item";
        EXPECT_EQ(popup.top, file.bottom);
        EXPECT_GT(Count(file, kHighlight), Area(file) / 2) << "File is highlighted";
        // A black border, white inside.
        RECT top{popup.left, popup.top, popup.right, int16_t(popup.top + 1)};
        RECT left{popup.left, popup.top, int16_t(popup.left + 1), popup.bottom};
        EXPECT_EQ(Count(top, kBlack), Area(top));
        EXPECT_EQ(Count(left, kBlack), Area(left));
        RECT inside = popup;
        InflateRect(&inside, -1, -1);
        EXPECT_GT(Count(inside, kMenu), Area(inside) / 2);
        au::MenuItemInfo openItem = OpenItem("&Open...\tCtrl+O"), print = OpenItem("&Print Topic");
        au::MenuItemInfo separator = open[0].items[2];
        ASSERT_TRUE(separator.separator);
        EXPECT_TRUE(print.grayed);
        EXPECT_GT(Count(Label(openItem.rect), kBlack), 10) << "Open in black";
        EXPECT_GT(Count(Label(print.rect), kGrey), 10) << "Print Topic in grey";
        EXPECT_EQ(Count(Label(print.rect), kBlack), 0) << "and in nothing else";
        EXPECT_GT(Count(separator.rect, kBlack), (separator.rect.right - separator.rect.left) / 2) << "a line";
        // The accelerator's name stands right of the texts, in the item's right half.
        RECT right{Centre(openItem.rect).x, openItem.rect.top, int16_t(openItem.rect.right - 16), openItem.rect.bottom};
        EXPECT_GT(Count(right, kBlack), 10) << "Ctrl+O";
        Keys("esc");
    });
    Then([&] { Keys("esc"); });
    Click(BarItem("&File"));
    Pump();
    EXPECT_TRUE(looked);
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

TEST_F(MenuTest, ACheckedItemShowsItsMarkASubmenuItsArrowAndTheSelectionItsColours) {
    bool looked = false;
    Then([&] {
        looked = true;
        au::MenuItemInfo copy = OpenItem("&Copy\tCtrl+Ins"), wrap = OpenItem("&Word Wrap"), font = OpenItem("&Font");
        EXPECT_TRUE(wrap.checked);
        EXPECT_FALSE(copy.checked);
        EXPECT_TRUE(copy.selected) << "opened by the keys: the first item is selected";
        EXPECT_GT(Count(copy.rect, kHighlight), Area(copy.rect) / 2);
        EXPECT_GT(Count(Label(copy.rect), 0xFFFFFF), 10) << "its text in the highlight text colour";
        EXPECT_GT(Count(CheckColumn(wrap.rect), kBlack), 6) << "the check mark";
        EXPECT_EQ(Count(CheckColumn(font.rect), kBlack), 0) << "no mark on an item without one";
        EXPECT_GT(Count(ArrowColumn(font.rect), kBlack), 6) << "the arrow of the submenu";
        EXPECT_EQ(Count(ArrowColumn(wrap.rect), kBlack), 0);
        Keys("down");
    });
    Then([&] {
        au::MenuItemInfo copy = OpenItem("&Copy\tCtrl+Ins"), wrap = OpenItem("&Word Wrap");
        EXPECT_TRUE(wrap.selected);
        EXPECT_EQ(Count(copy.rect, kHighlight), 0) << "Copy is drawn unselected again";
        EXPECT_GT(Count(wrap.rect, kHighlight), Area(wrap.rect) / 3);
        EXPECT_GT(Count(CheckColumn(wrap.rect), 0xFFFFFF), 6) << "the mark in the highlight text colour";
        Keys("alt");
    });
    Keys("alt+e");
    Pump();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(au::OpenMenus().empty()) << "Alt leaves the menu";
    EXPECT_EQ(qvtest::StalePixels(), 0);
}

TEST_F(MenuTest, TheBarFollowsTheWindowMovedSizedNarrowAndCovered) {
    au::Move(window, 120, 90);
    Pump();
    std::string where;
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
    RECT file = BarItem("&File");
    EXPECT_GT(Count(file, kBlack), 10);
    EXPECT_EQ(file.top, 90 + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));

    // Too narrow for one row: About wraps below File and Edit, the client area shrinks by a row
    // and the window hears its new size.
    RECT before;
    GetClientRect(window, &before);
    Messages().clear();
    int narrow = 0;
    struct SizeLog {
        static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg == WM_SIZE)
                Sizes().push_back(HIWORD(lParam));
            return OwnerProc(hwnd, msg, wParam, lParam);
        }
        static std::vector<int> &Sizes() {
            static std::vector<int> sizes;
            return sizes;
        }
    };
    SizeLog::Sizes().clear();
    SubclassWindowProc(window, SizeLog::Proc);
    std::vector<au::MenuItemInfo> items = au::MenuBar(window);
    narrow = (items[1].rect.right - items[0].rect.left) + 2 * GetSystemMetrics(SM_CXFRAME) + 4;
    au::Resize(window, narrow, 300);
    Pump();
    items = au::MenuBar(window);
    EXPECT_EQ(items[2].rect.top, items[0].rect.top + GetSystemMetrics(SM_CYMENU)) << "About on the second row";
    EXPECT_EQ(items[2].rect.left, items[0].rect.left);
    RECT after;
    GetClientRect(window, &after);
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
    ASSERT_FALSE(SizeLog::Sizes().empty());
    EXPECT_EQ(SizeLog::Sizes().back(), after.bottom);
    EXPECT_GT(Count(items[2].rect, kBlack), 10) << "About drawn on its row";
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;

    // Covered by another window and uncovered again: the bar paints again.
    HWND cover = CreateWindow("MenuOwner", "Cover", WS_POPUP | WS_BORDER | WS_VISIBLE, items[0].rect.left - 5,
                              items[0].rect.top - 5, 200, 60, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    win16::UpdateScreen();
    EXPECT_EQ(Count(items[0].rect, kBlack), 0) << "covered";
    DestroyWindow(cover);
    Pump();
    EXPECT_GT(Count(items[0].rect, kBlack), 10) << "File shows again";
    EXPECT_EQ(qvtest::StalePixels(&where), 0) << where;
}

} // namespace
} // namespace menutest
