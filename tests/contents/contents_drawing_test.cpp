// The owner-drawn rows of the Contents list as the screen shows them: each row's picture at
// 30 pixels per level plus 5, its title at 30 pixels per level from the row's left and one
// pixel below its top, on a background as wide as the title plus 3, in the selection's or
// the window's colours.
#include "contents_dialog_fixture.h"

#include <cstring>

using namespace contentstest;
namespace automation = win16::automation;

namespace {

// The title as the row should show it: drawn here the same way into a bitmap of the text
// background's size, with the system colours of the state given.
win16::Raster ExpectedTitle(const char *title, bool selected) {
    HDC screen = GetDC(HWND{});
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(memory, GetStockObject(ANSI_VAR_FONT));
    int width = LOWORD(GetTextExtent(memory, title, (int)std::strlen(title)));
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width + 3, kRowHeight);
    HBITMAP oldBitmap = SelectObject(memory, bitmap);
    SetBkColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(memory, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT all{0, 0, static_cast<int16_t>(width + 3), kRowHeight};
    ExtTextOut(memory, 0, 1, ETO_OPAQUE, &all, title, (UINT)std::strlen(title), nullptr);
    win16::Raster out = *win16::BitmapRaster(bitmap);
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(HWND{}, screen);
    return out;
}

struct Shot {
    win16::Raster screen;
    POINT origin{};
};

class RowDrawing : public ContentsDialogTest {
protected:
    // Copies the screen as the dialog shows it at a step.
    void Snap(Shot &look) {
        Step([&look](HWND d) {
            win16::UpdateScreen();
            look.screen = win16::ScreenRaster();
            look.origin = ListOrigin(automation::Control(d, kList).hwnd);
        });
    }
    // The title block of a row found at its place; the pixel right after it too.
    static void ExpectTitle(const Shot &look, int row, int level, const char *title, bool selected) {
        SCOPED_TRACE(title);
        win16::Raster want = ExpectedTitle(title, selected);
        int left = look.origin.x + 30 * level, top = look.origin.y + kRowHeight * row;
        EXPECT_TRUE(Matches(look.screen, want, left, top)) << "title not at " << left << "," << top;
        DWORD window = win16::ToPixel(GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(look.screen.At(left - 1, top + 10), window) << "the background starts at the text";
        EXPECT_EQ(look.screen.At(left + want.width, top + 10), window) << "the background is the title plus 3";
    }
    void ExpectPicture(const Shot &look, int row, int level, const char *kind) {
        const win16::Raster *picture = nullptr;
        for (const auto &[k, p] : pictures)
            if (k == kind)
                picture = &p;
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Matches(look.screen, *picture, look.origin.x + 30 * (level - 1) + 5,
                            look.origin.y + kRowHeight * row + 2))
            << kind << " picture of row " << row;
    }
};

TEST_F(RowDrawing, PicturesAndTitlesStandAtTheirLevelInTheirColours) {
    viewer::Instance *in = Open("1 Book A\n2 Child=jam\n3 Deeper=paper\n1 Lone=lights\n");
    Shot opened, moved;
    Step([](HWND d) { automation::DoubleClick(d, kList, 0); });
    Snap(opened);
    Step([](HWND d) { automation::Select(d, kList, 1); });
    Snap(moved);
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);

    // The book just opened is selected.
    ExpectPicture(opened, 0, 1, "open");
    ExpectTitle(opened, 0, 1, "Book A", true);
    ExpectPicture(opened, 1, 2, "topic");
    ExpectTitle(opened, 1, 2, "Child", false);
    ExpectPicture(opened, 2, 1, "topic");
    ExpectTitle(opened, 2, 1, "Lone", false);

    // The selection moved: both rows are drawn again in their new colours.
    ExpectTitle(moved, 0, 1, "Book A", false);
    ExpectTitle(moved, 1, 2, "Child", true);
    ExpectPicture(moved, 1, 2, "topic");
    // No focus rectangle: the rest of the selected row keeps the window's colour.
    DWORD window = win16::ToPixel(GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(moved.screen.At(moved.origin.x + 1, moved.origin.y + kRowHeight + 1), window);
    EXPECT_EQ(moved.screen.At(moved.origin.x + 200, moved.origin.y + kRowHeight + 19), window);
}

TEST_F(RowDrawing, ARowWithoutATitleShowsItsPictureAtTheFirstLevel) {
    viewer::Instance *in = Open("1\n1=jam\n1 Named\n");
    Shot look;
    Snap(look);
    Step([](HWND d) { automation::Click(d, kCancel); });
    OpenContents(in);
    ExpectPicture(look, 0, 1, "closed");
    ExpectPicture(look, 1, 1, "topic");
    ExpectTitle(look, 2, 1, "Named", false);
}

} // namespace
