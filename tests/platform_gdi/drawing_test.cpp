// Lines, rectangles, the focus rectangle and single pixels on a memory device context.
#include "gdi_fixture.h"

namespace gditest {
namespace {

using DrawingTest = GdiTest;

// These tests draw through the fixture's memory device context onto its white 120 by 60 bitmap,
// then check the result pixel by pixel. What was drawn is read back either as raw raster values
// through At and the counting helpers, or as a COLORREF through GetPixel, and the two hold red and
// blue in opposite order. A test that creates a pen, brush or bitmap owns it and has to deselect
// it before deleting it, because the fixture's tear-down compares the number of live objects with
// the number at the start.
TEST_F(DrawingTest, LinesLeaveOutTheirEndPoint) {
    struct Case {
        int x0, y0, x1, y1;
        int pixels; // drawn: the longer extent, end point excluded
    } cases[] = {{10, 10, 30, 10, 20}, {30, 20, 10, 20, 20}, {10, 30, 10, 50, 20},
                 {12, 50, 12, 35, 15}, {40, 5, 60, 25, 20},  {90, 40, 60, 50, 30},
                 {70, 5, 71, 5, 1},    {80, 8, 80, 8, 0}};
    for (const Case &c : cases) {
        // Each case starts from a white bitmap, since the count below covers the whole bitmap and
        // would include the lines of earlier cases.
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        MoveTo(dc, c.x0, c.y0);
        LineTo(dc, c.x1, c.y1);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        EXPECT_EQ(CountOf(all, kBlack), c.pixels);
        EXPECT_EQ(At(c.x1, c.y1), kWhite) << "the end point is drawn";
        // With a zero-length line the start is also the excluded end point, so (80,8) to (80,8)
        // must leave its start white.
        if (c.pixels > 0) {
            EXPECT_EQ(At(c.x0, c.y0), kBlack) << "the start point is missing";
        }
        // The position moves to the end point even though that pixel is not drawn, which lets a
        // following LineTo begin there without a gap.
        EXPECT_EQ(GetCurrentPosition(dc), DWORD(MAKELONG(c.x1, c.y1)));
    }
}

// MoveTo packs the old position into a DWORD, x in the low word and y in the high word. A fresh
// device context starts at (0,0), and LineTo moves the position just as MoveTo does.
TEST_F(DrawingTest, MoveToAnswersThePreviousPosition) {
    EXPECT_EQ(MoveTo(dc, 5, 7), DWORD(MAKELONG(0, 0)));
    EXPECT_EQ(MoveTo(dc, 100, 3), DWORD(MAKELONG(5, 7)));
    LineTo(dc, 20, 30);
    DWORD previous = MoveTo(dc, 0, 0);
    EXPECT_EQ(LOWORD(previous), 20);
    EXPECT_EQ(HIWORD(previous), 30);
    MoveTo(dc, -4, -9);
    previous = MoveTo(dc, 0, 0);
    // Each half comes back as an unsigned word, so -4 reads as 65532 until the cast to int16_t
    // restores the sign.
    EXPECT_EQ(int16_t(LOWORD(previous)), -4);
    EXPECT_EQ(int16_t(HIWORD(previous)), -9);
}

TEST_F(DrawingTest, PensDrawInTheirColourAndTheNullPenDrawsNothing) {
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN old = SelectObject(dc, red);
    MoveTo(dc, 0, 5);
    LineTo(dc, 50, 5);
    // GetPixel answers a COLORREF with red in the low byte, 0x0000FF here, while the raster value
    // on the next line has red in the high byte.
    EXPECT_EQ(GetPixel(dc, 10, 5), RGB(255, 0, 0));
    EXPECT_EQ(At(10, 5), 0xFF0000u); // the raster holds 0x00RRGGBB
    SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
    MoveTo(dc, 0, 20);
    LineTo(dc, 50, 20);
    // Rows 19 to 21 are checked, so a line landing one row too high or too low would be noticed as
    // well.
    EXPECT_EQ(CountNot(RECT{0, 19, kWidth, 22}, kWhite), 0);
    SelectObject(dc, old);
    DeleteObject(red);
}

TEST_F(DrawingTest, DashedPensLeaveGaps) {
    HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HPEN old = SelectObject(dc, dots);
    // In transparent mode the gaps between the dots keep the pixels already there instead of being
    // filled with the background colour.
    SetBkMode(dc, TRANSPARENT);
    MoveTo(dc, 0, 10);
    LineTo(dc, 100, 10);
    int black = CountOf(RECT{0, 10, 100, 11}, kBlack);
    // Of the 100 pixels in the row between 31 and 69 must be black, which demands real gaps
    // without fixing the exact dot pattern or where it starts.
    EXPECT_GT(black, 30);
    EXPECT_LT(black, 70);
    SelectObject(dc, old);
    DeleteObject(dots);
}

TEST_F(DrawingTest, TheButtonEdgesMeetAsLinesWithoutEndPointsMakeThem) {
    // The raised face of a push button: bottom and right edges in black, then left and top
    // in white, each path starting at the bottom-left corner.
    const int w = 40, h = 20;
    RECT face{0, 0, w, h};
    FillRect(dc, &face, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    HPEN old = SelectObject(dc, HPEN(GetStockObject(BLACK_PEN)));
    MoveTo(dc, 0, h - 1);
    LineTo(dc, w - 1, h - 1);
    // The bottom line covers x 0 to 38 in row 19; this one starts at the corner (39,19) and runs
    // up to y 1, leaving (39,0) undrawn.
    LineTo(dc, w - 1, 0);
    SelectObject(dc, HPEN(GetStockObject(WHITE_PEN)));
    MoveTo(dc, 0, h - 1);
    LineTo(dc, 0, 0);
    // The left line covers y 19 to 1 and this one x 0 to 38 in row 0. Both paths therefore stop
    // short of (39,0), and (0,19) is drawn twice with white last.
    LineTo(dc, w - 1, 0);
    SelectObject(dc, old);

    EXPECT_EQ(At(w - 1, 0), 0xC0C0C0u) << "the top-right pixel keeps the face colour";
    EXPECT_EQ(At(0, h - 1), kWhite) << "the bottom-left pixel takes the second pen";
    EXPECT_EQ(At(w - 1, h - 1), kBlack);
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(w / 2, h - 1), kBlack);
    EXPECT_EQ(At(w - 1, h / 2), kBlack);
    EXPECT_EQ(At(0, h / 2), kWhite);
    EXPECT_EQ(At(w / 2, 0), kWhite);
    EXPECT_EQ(At(w / 2, h / 2), 0xC0C0C0u);
}

TEST_F(DrawingTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HBRUSH oldBrush = SelectObject(dc, green);
    Rectangle(dc, 10, 10, 30, 20);
    // The outline covers x 10..29 and y 10..19; the right and bottom edges are outside.
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(29, 19), kBlack);
    EXPECT_EQ(At(30, 15), kWhite);
    EXPECT_EQ(At(20, 20), kWhite);
    // Inside the outline lie x 11 to 28 and y 11 to 18, that is 18 by 8 or 144 green pixels.
    EXPECT_EQ(CountOf(RECT{11, 11, 29, 19}, 0x00FF00), 18 * 8);
    // Two rows of 20 plus two columns of 8 make 56; the columns leave out the corners, which the
    // rows already count.
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, kBlack), 2 * 20 + 2 * 8);

    // Without a pen the filled area is one pixel smaller to the right and bottom.
    HPEN oldPen = SelectObject(dc, HPEN(GetStockObject(NULL_PEN)));
    Rectangle(dc, 50, 10, 60, 20);
    // The first rectangle's 144 green pixels are still there, and the new one adds x 50 to 58 by y
    // 10 to 18, or 81, for 225 in all.
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, 0x00FF00), 18 * 8 + 9 * 9);
    EXPECT_EQ(At(59, 15), kWhite);
    EXPECT_EQ(At(55, 19), kWhite);
    EXPECT_EQ(At(50, 10), 0x00FF00u);

    // The null brush leaves the inside alone.
    SelectObject(dc, HPEN(GetStockObject(BLACK_PEN)));
    // Selecting the null brush also takes the green brush out of the device context.
    SelectObject(dc, HBRUSH(GetStockObject(NULL_BRUSH)));
    Rectangle(dc, 70, 30, 80, 40);
    EXPECT_EQ(CountNot(RECT{71, 31, 79, 39}, kWhite), 0);
    EXPECT_EQ(At(70, 35), kBlack);

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(green);
}

TEST_F(DrawingTest, FillRectAndFrameRectCoverTheirRectangleExactly) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{5, 6, 25, 16};
    FillRect(dc, &r, blue);
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, 0x0000FF), 20 * 10);
    EXPECT_EQ(CountOf(r, 0x0000FF), 20 * 10);

    RECT f{40, 6, 60, 16};
    FrameRect(dc, &f, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // FrameRect draws a border one pixel wide with the brush, not with the pen: 2 * 20 + 2 * 8 =
    // 56 pixels inside the rectangle's own bounds.
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, kBlack), 2 * 20 + 2 * 8);
    EXPECT_EQ(CountOf(RECT{41, 7, 59, 15}, kBlack), 0);
    EXPECT_EQ(At(59, 15), kBlack);

    // A system colour written as COLOR_xxx + 1 stands for its brush.
    RECT s{70, 6, 80, 16};
    // The added 1 keeps colour index 0 apart from a null handle, which the last FillRect shows is
    // refused with 0. Such a brush is neither created nor deleted by the caller.
    EXPECT_EQ(FillRect(dc, &s, HBRUSH(COLOR_WINDOWTEXT + 1)), 1);
    EXPECT_EQ(GetPixel(dc, 75, 10), GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF);
    EXPECT_EQ(FillRect(dc, &s, HBRUSH(0)), 0);
    DeleteObject(blue);
}

TEST_F(DrawingTest, TheFocusRectangleIsDottedAndDrawingItTwiceRestores) {
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    RECT face{0, 0, 40, 20};
    FillRect(dc, &face, grey);
    // This copies the raster by value, so it stays a snapshot while later drawing changes the
    // bitmap.
    win16::Raster before = *win16::BitmapRaster(bitmap);

    RECT focus{3, 3, 38, 18};
    DrawFocusRect(dc, &focus);
    // Inverted dots: grey 0xC0C0C0 becomes 0x3F3F3F; every second pixel of the border.
    int border = 2 * 35 + 2 * 13;
    // The border has 70 + 26 = 96 pixels, so about 48 should be inverted. The margin of 2 allows
    // for how the dots meet at the corners.
    int inverted = CountOf(RECT{0, 0, kWidth, kHeight}, 0x3F3F3F);
    EXPECT_GE(inverted, border / 2 - 2);
    EXPECT_LE(inverted, border / 2 + 2);
    EXPECT_EQ(At(3, 3), 0x3F3F3Fu);
    EXPECT_EQ(At(4, 3), 0xC0C0C0u);
    EXPECT_EQ(CountNot(RECT{4, 4, 37, 17}, 0xC0C0C0), 0) << "the inside is untouched";
    EXPECT_EQ(CountOf(RECT{0, 0, 40, 3}, 0x3F3F3F), 0) << "nothing outside";

    DrawFocusRect(dc, &focus);
    EXPECT_EQ(win16::BitmapRaster(bitmap)->pixels, before.pixels);

    // Thin rectangles too: each pixel is inverted once.
    RECT line{10, 25, 30, 26};
    DrawFocusRect(dc, &line);
    DrawFocusRect(dc, &line);
    EXPECT_EQ(win16::BitmapRaster(bitmap)->pixels, before.pixels);
    DeleteObject(grey);
}

TEST_F(DrawingTest, PixelsOutsideTheBitmapAreInvalid) {
    EXPECT_EQ(SetPixel(dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 3, 4), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, kWidth, 0), CLR_INVALID);
    // Rows run from 0 to kHeight - 1, so row 60 is the first one past the bottom.
    EXPECT_EQ(SetPixel(dc, 0, kHeight, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(HDC(0), 0, 0), CLR_INVALID);
    // Drawing far off the bitmap is harmless.
    MoveTo(dc, -5000, -5000);
    LineTo(dc, 5000, 5000);
    RECT huge{-30000, -30000, 30000, 30000};
    // The rectangle is 60000 wide, more than a signed 16-bit value can hold, yet it must still be
    // clipped to the bitmap and fill it, covering the diagonal drawn before.
    FillRect(dc, &huge, HBRUSH(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(At(0, 0), 0x808080u);
}

TEST_F(DrawingTest, AMonochromeBitmapTakesBlackOrWhite) {
    HDC mono = CreateCompatibleDC(HDC(0));
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, nullptr);
    HBITMAP old = SelectObject(mono, bits);
    // SetPixel answers the colour actually stored, not the one asked for: a light colour becomes
    // white and a dark one black.
    EXPECT_EQ(SetPixel(mono, 1, 1, RGB(200, 220, 210)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(mono, 2, 1, RGB(90, 0, 40)), RGB(0, 0, 0));
    SelectObject(mono, old);
    DeleteObject(bits);
    DeleteDC(mono);
}

TEST_F(DrawingTest, SavedStatesComeBack) {
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkMode(dc, OPAQUE);
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    HPEN old = SelectObject(dc, red);
    SetTextColor(dc, RGB(2, 2, 2));
    SetBkColor(dc, RGB(3, 3, 3));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(4, 4, 4));
    // A negative level counts back from the newest save, so -1 undoes only the second one and the
    // text colour returns from 4 to 2. A positive level names a save directly.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    // The background colour was never set before the first save, so the default white has to come
    // back.
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextAlign(dc), UINT(TA_LEFT | TA_TOP));
    // SelectObject answers what was selected before the call, so getting the black pen here proves
    // that the red one had already been replaced.
    EXPECT_EQ(SelectObject(dc, old), HPEN(GetStockObject(BLACK_PEN))) << "the pen came back";
    EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing saved any more";
    EXPECT_FALSE(RestoreDC(dc, 0));
    EXPECT_TRUE(DeleteObject(red)) << "restoring deselected it";
    EXPECT_EQ(SaveDC(HDC(0)), 0);
}

TEST_F(DrawingTest, RestoringPutsTheSavedBitmapBack) {
    int level = SaveDC(dc);
    HBITMAP other = CreateCompatibleBitmap(screen(), 4, 4);
    EXPECT_EQ(SelectObject(dc, other), bitmap);
    RestoreDC(dc, level);
    // (50,50) lies outside the 4 by 4 bitmap, where GetPixel would answer CLR_INVALID, so a white
    // pixel can only come from the fixture's bitmap.
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(255, 255, 255)) << "drawing goes to the fixture's bitmap again";
    EXPECT_TRUE(DeleteObject(other)) << "the other bitmap is free";
}

} // namespace
} // namespace gditest
