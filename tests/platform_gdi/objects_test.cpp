// GDI objects: stock objects, selecting, deleting, reading them back, and the count of live
// objects that shows a leak.
#include "gdi_fixture.h"

namespace gditest {
namespace {

using ObjectsTest = GdiTest;

// Creates, selects, reads back and deletes GDI objects, checking the answers and the count of live
// objects as it goes. SelectObject hands back what was selected before, and the tests use that
// handle to put things back, since a selected pen or bitmap cannot be deleted. The fixture's
// tear-down fails a test that leaves the count changed, so objects made here must be deleted
// before the test ends. The last test wipes all GDI state and therefore has to build the fixture
// again.
TEST_F(ObjectsTest, StockObjectsAreDistinctAndSurviveDeletion) {
    const int numbers[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                           NULL_BRUSH,  WHITE_PEN,    BLACK_PEN,  NULL_PEN,     ANSI_VAR_FONT,
                           SYSTEM_FONT};
    std::vector<HGDIOBJ> seen;
    for (int n : numbers) {
        HGDIOBJ o = GetStockObject(n);
        ASSERT_NE(o, HGDIOBJ(0)) << n;
        // Looked up before it is added, so a handle shared by two stock numbers is caught at the
        // second one.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), o), 0) << n;
        seen.push_back(o);
        EXPECT_TRUE(DeleteObject(o)); // a stock object cannot be deleted; doing so is harmless
        EXPECT_EQ(GetStockObject(n), o);
    }
    // 9 lies inside the range of stock numbers but belongs to no object; -1 lies outside it.
    EXPECT_EQ(GetStockObject(9), HGDIOBJ(0));
    EXPECT_EQ(GetStockObject(-1), HGDIOBJ(0));
}

TEST_F(ObjectsTest, StockBrushesHaveTheirGreys) {
    struct Case {
        int number;
        COLORREF colour;
    } cases[] = {{WHITE_BRUSH, RGB(255, 255, 255)}, {LTGRAY_BRUSH, RGB(192, 192, 192)},
                 {GRAY_BRUSH, RGB(128, 128, 128)},  {DKGRAY_BRUSH, RGB(64, 64, 64)},
                 {BLACK_BRUSH, RGB(0, 0, 0)}};
    for (const Case &c : cases) {
        RECT r{0, 0, 4, 4};
        FillRect(dc, &r, HBRUSH(GetStockObject(c.number)));
        EXPECT_EQ(GetPixel(dc, 2, 2), c.colour) << c.number;
    }
    // The loop ended with BLACK_BRUSH, so these pixels are black, and the null brush has to leave
    // them so. Reordering the table would break the check after this fill.
    RECT r{0, 0, 4, 4};
    FillRect(dc, &r, HBRUSH(GetStockObject(NULL_BRUSH))); // draws nothing
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 0, 0));
}

TEST_F(ObjectsTest, SelectObjectAnswersThePreviousObjectOfTheSameKind) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");

    // A new device context holds the black pen, the white brush and the system font.
    EXPECT_EQ(SelectObject(dc, pen), HPEN(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(SelectObject(dc, brush), HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(SelectObject(dc, font), HFONT(GetStockObject(SYSTEM_FONT)));
    // Each kind has its own slot.
    EXPECT_EQ(SelectObject(dc, HPEN(GetStockObject(WHITE_PEN))), pen);
    // Selecting stock objects in their place also frees the test's own pen, brush and font, so
    // that they can be deleted at the end.
    EXPECT_EQ(SelectObject(dc, HBRUSH(GetStockObject(GRAY_BRUSH))), brush);
    EXPECT_EQ(SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT))), font);
    EXPECT_EQ(SelectObject(dc, HPEN(GetStockObject(BLACK_PEN))), HPEN(GetStockObject(WHITE_PEN)));
    // The fixture's bitmap is selected.
    HBITMAP other = CreateCompatibleBitmap(screen(), 4, 4);
    EXPECT_EQ(SelectObject(dc, other), bitmap);
    // The fixture's bitmap goes back in, which both frees the small one for deletion and restores
    // what the tear-down expects.
    EXPECT_EQ(SelectObject(dc, bitmap), other);

    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(other));
}

TEST_F(ObjectsTest, BadHandlesAreRefused) {
    // One live pen serves several refusals: with a null context, posing as a context itself, and
    // again after its own deletion.
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_EQ(SelectObject(HDC(0), pen), HPEN(0));
    EXPECT_EQ(SelectObject(dc, HGDIOBJ(0)), HGDIOBJ(0));
    EXPECT_EQ(SelectObject(dc, HGDIOBJ(WORD(dc))), HGDIOBJ(0)); // a device context is no object to select
    EXPECT_EQ(SelectObject(HDC(WORD(pen)), HBRUSH(GetStockObject(BLACK_BRUSH))), HBRUSH(0));
    EXPECT_FALSE(DeleteObject(HGDIOBJ(WORD(dc))));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)); // already gone
    EXPECT_EQ(SelectObject(dc, pen), HPEN(0));
    // Creation fails with a null handle for an unknown pen style, a negative width and a depth of
    // 7 bits. Nothing is made, so there is nothing to delete.
    EXPECT_EQ(CreatePen(99, 1, 0), HPEN(0));
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), HBITMAP(0));
    EXPECT_EQ(CreateBitmap(4, 4, 1, 7, nullptr), HBITMAP(0));
}

// A bitmap may be as wide (or high) as a 16-bit size allows, as long as its pixels stay
// within 8,192 x 8,192 of them.
TEST_F(ObjectsTest, BitmapSidesGoToSixteenBitsWithinAPixelBudget) {
    // 8192 x 8192 is 67,108,864 pixels, exactly the budget. 8193 x 8192 and 32767 x 2049
    // (67,139,583) go over it although their sides are allowed, while 32768 x 1 is far below it
    // but has a side beyond a signed 16-bit number.
    struct Case {
        int width, height;
        bool made;
    } cases[] = {
        {32767, 40, true}, {40, 32767, true}, {8192, 8192, true}, {32768, 1, false},
        {1, 32768, false}, {8193, 8192, false}, {32767, 2049, false},
    };
    for (const Case &c : cases) {
        // Hides the fixture's member of the same name, so the deletion below concerns this bitmap
        // alone.
        HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, 32, nullptr);
        EXPECT_EQ(bitmap != HBITMAP(0), c.made) << c.width << " x " << c.height;
        if (bitmap == HBITMAP(0))
            continue;
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        DeleteObject(bitmap);
    }
}

TEST_F(ObjectsTest, LiveObjectCountReturnsAfterCreatingSelectingAndDeleting) {
    // One object of each of five kinds follows: pen, brush, font, bitmap and region.
    int before = win16::LiveGdiObjects();
    HPEN pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONT lf{};
    lf.lfHeight = 20;
    HFONT font = CreateFontIndirect(&lf);
    HBITMAP bmp = CreateBitmap(8, 8, 1, 1, nullptr);
    HRGN rgn = CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(win16::LiveGdiObjects(), before + 5);

    HDC other = CreateCompatibleDC(dc);
    // Taken after the new context exists, so deleting that context must bring the count to one
    // less.
    int dcs = win16::LiveDeviceContexts();
    HPEN oldPen = SelectObject(other, pen);
    HBRUSH oldBrush = SelectObject(other, brush);
    HFONT oldFont = SelectObject(other, font);
    HBITMAP oldBitmap = SelectObject(other, bmp);
    // The context made above does not raise this count either: device contexts are counted apart,
    // by LiveDeviceContexts.
    EXPECT_EQ(win16::LiveGdiObjects(), before + 5) << "selecting creates nothing";

    // What is selected cannot be deleted.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bmp));
    // The old objects go back before the context is deleted, so that nothing made here is still
    // selected when it is deleted below.
    SelectObject(other, oldPen);
    SelectObject(other, oldBrush);
    SelectObject(other, oldFont);
    SelectObject(other, oldBitmap);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_EQ(win16::LiveDeviceContexts(), dcs - 1);
    // The handles have different types; going through WORD gives them a common one, so a single
    // loop can delete them.
    for (HGDIOBJ o : {HGDIOBJ(WORD(pen)), HGDIOBJ(WORD(brush)), HGDIOBJ(WORD(font)),
                      HGDIOBJ(WORD(bmp)), HGDIOBJ(WORD(rgn))})
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(win16::LiveGdiObjects(), before);
}

TEST_F(ObjectsTest, LeakedObjectsShowInTheCount) {
    int before = win16::LiveGdiObjects();
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_EQ(win16::LiveGdiObjects(), before + 1);
    DeleteObject(brush);
    EXPECT_EQ(win16::LiveGdiObjects(), before);
}

TEST_F(ObjectsTest, ABitmapIsSelectedIntoOneMemoryDeviceContextAtATime) {
    HDC second = CreateCompatibleDC(dc);
    // A refused selection changes nothing: the bitmap stays in dc, as the later answer to
    // selecting mine shows.
    EXPECT_EQ(SelectObject(second, bitmap), HBITMAP(0)); // already in the fixture's context
    EXPECT_EQ(SelectObject(screen(), bitmap), HBITMAP(0)); // not into the screen
    HBITMAP mine = CreateCompatibleBitmap(screen(), 3, 3);
    // A new memory context already holds a default bitmap. Its handle is kept, because selecting
    // it again is how mine is taken out of the second context.
    HBITMAP theDefault = SelectObject(second, mine);
    EXPECT_NE(theDefault, HBITMAP(0));
    EXPECT_EQ(SelectObject(dc, mine), HBITMAP(0)); // now in the second context
    SelectObject(second, theDefault);
    // Once deselected, another context may take it.
    EXPECT_EQ(SelectObject(dc, mine), bitmap);
    SelectObject(dc, bitmap);
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(mine));
}

TEST_F(ObjectsTest, DeletingTheDeviceContextFreesItsBitmapForDeletion) {
    HDC other = CreateCompatibleDC(HDC(0));
    HBITMAP bmp = CreateCompatibleBitmap(screen(), 5, 5);
    // The previous bitmap is not kept, because here deleting the context is what releases bmp.
    SelectObject(other, bmp);
    EXPECT_FALSE(DeleteObject(bmp));
    DeleteDC(other);
    EXPECT_TRUE(DeleteObject(bmp));
}

TEST_F(ObjectsTest, GetObjectDescribesBitmapsPensBrushesAndFonts) {
    HBITMAP colour = CreateCompatibleBitmap(screen(), 17, 15);
    HBITMAP mono = CreateBitmap(12, 3, 1, 1, nullptr);
    BITMAP bm{};
    // The answer is the number of bytes written, here the whole structure.
    EXPECT_EQ(GetObject(colour, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 17);
    EXPECT_EQ(bm.bmHeight, 15);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, GetDeviceCaps(screen(), BITSPIXEL));
    EXPECT_EQ(GetObject(mono, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 12);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // 12 pixels of one bit need a byte and a half, which rounds up to one 16-bit word, or 2 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 2); // rows padded to a word

    // A memory device context that holds only its monochrome default bitmap makes
    // monochrome compatible bitmaps.
    HDC fresh = CreateCompatibleDC(HDC(0));
    HBITMAP fromFresh = CreateCompatibleBitmap(fresh, 6, 6);
    GetObject(fromFresh, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteDC(fresh);

    HPEN pen = CreatePen(PS_DOT, 3, RGB(10, 20, 30));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    // The width of a pen is stored in a POINT, of which only x counts.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));

    HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    EXPECT_EQ(lb.lbColor, RGB(7, 8, 9));

    HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    LOGFONT lf{};
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
    // A negative height asks for the height of the characters, not of the cell, so the sign has to
    // come back unchanged.
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Helv");

    // A short buffer takes what fits; no buffer asks for the size.
    EXPECT_EQ(GetObject(colour, 4, &bm), 4);
    EXPECT_EQ(GetObject(colour, 0, nullptr), int(sizeof(BITMAP)));
    EXPECT_EQ(GetObject(HGDIOBJ(0), sizeof bm, &bm), 0);

    for (HGDIOBJ o : {HGDIOBJ(WORD(colour)), HGDIOBJ(WORD(mono)), HGDIOBJ(WORD(fromFresh)),
                      HGDIOBJ(WORD(pen)), HGDIOBJ(WORD(brush)), HGDIOBJ(WORD(font))})
        EXPECT_TRUE(DeleteObject(o));
}

TEST_F(ObjectsTest, ResetDeletesWhatTestsLeftBehind) {
    int before = win16::LiveGdiObjects();
    // The handle is dropped on purpose. The count goes up by one and not two, since the context
    // leaked on the next line is no GDI object.
    CreateSolidBrush(RGB(1, 2, 3));
    HDC leaked = CreateCompatibleDC(HDC(0));
    EXPECT_EQ(win16::LiveGdiObjects(), before + 1);
    win16::Reset();
    // Zero, not the starting count: Reset also takes the fixture's own bitmap and contexts.
    EXPECT_EQ(win16::LiveGdiObjects(), 0);
    EXPECT_EQ(win16::LiveDeviceContexts(), 0);
    EXPECT_EQ(GetDeviceCaps(leaked, LOGPIXELSX), 0);
    // The fixture's own objects went too: make new ones for its tear-down.
    screenDc = HDC(0);
    // SetUp also takes the starting count afresh, so the tear-down compares with the state after
    // Reset.
    SetUp();
}

} // namespace
} // namespace gditest
