// The owner-drawn rows of the Contents list as the screen shows them: each row's picture at
// 30 pixels per level plus 5, its title at 30 pixels per level from the row's left and one
// pixel below its top, on a background as wide as the title plus 3, in the selection's or
// the window's colours.
#include "contents_dialog_fixture.h"

using namespace contentstest;
namespace automation = win16::automation;

namespace {

using RowDrawing = ContentsDialogTest;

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
