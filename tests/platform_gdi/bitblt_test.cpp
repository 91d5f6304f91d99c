// BitBlt and PatBlt: copies, the raster operations the controls use, and the colour
// conversions between monochrome and colour bitmaps.
#include "gdi_fixture.h"

namespace gditest {
namespace {

// Copies small blocks of pixels between device contexts and reads them back to check the result of
// each raster operation. The fixture adds a second memory context, source, with a 4 by 4 colour
// bitmap, next to the dc it inherits as the usual destination. Tests fill the source, blit, then
// compare single pixels or count colours over the whole destination, which starts white. The
// counts also catch drawing outside the target rectangle.
class BitBltTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        // The base SetUp has to run first, since this context is made to match dc.
        source = CreateCompatibleDC(dc);
        sourceBitmap = CreateCompatibleBitmap(screen(), 4, 4);
        previousSource = SelectObject(source, sourceBitmap);
    }
    void TearDown() override {
        // The bitmap is taken out of the context before it is deleted, because GDI objects must
        // not be deleted while selected.
        SelectObject(source, previousSource);
        DeleteObject(sourceBitmap);
        DeleteDC(source);
        GdiTest::TearDown();
    }

    HDC source{};
    HBITMAP sourceBitmap{};
    HBITMAP previousSource{};
};

TEST_F(BitBltTest, SourceCopyCopiesEveryPixel) {
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(source, x, y, RGB(x * 60, y * 60, 200));
    EXPECT_TRUE(BitBlt(dc, 10, 20, 4, 4, source, 0, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(GetPixel(dc, 10 + x, 20 + y), RGB(x * 60, y * 60, 200)) << x << "," << y;
    // Blue is 200 in every copied pixel, so none is white and exactly 4 * 4 = 16 pixels differ
    // from the background.
    EXPECT_EQ(CountNot(RECT{0, 0, kWidth, kHeight}, kWhite), 16);

    // A part of the source, from an offset.
    EXPECT_TRUE(BitBlt(dc, 50, 5, 2, 2, source, 2, 1, SRCCOPY));
    // Destination (50, 5) comes from source (2, 1), so red is 2 * 60 = 120 and green 1 * 60 = 60.
    // The next check reads source (3, 2).
    EXPECT_EQ(GetPixel(dc, 50, 5), RGB(120, 60, 200));
    EXPECT_EQ(GetPixel(dc, 51, 6), RGB(180, 120, 200));
    EXPECT_EQ(GetPixel(dc, 52, 5), RGB(255, 255, 255));
}

TEST_F(BitBltTest, RasterOperationsCombineSourceDestinationAndPattern) {
    // The three colours differ in every channel so that mixed-up operands show. For SRCAND the red
    // channel is 0xF0 & 0xCC = 0xC0, and for SRCINVERT it is 0xF0 ^ 0xCC = 0x3C. Where ~ is used,
    // the mask 0xFFFFFF clears the top byte, which is not part of an RGB colour.
    const COLORREF src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0xCC, 0x33, 0x0F), pat = RGB(0x12, 0x34, 0x56);
    struct Case {
        const char *name;
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {"SRCCOPY", SRCCOPY, src},
        {"SRCAND", SRCAND, src & dst},
        {"SRCPAINT", SRCPAINT, src | dst},
        {"SRCINVERT", SRCINVERT, src ^ dst},
        {"NOTSRCCOPY", NOTSRCCOPY, ~src & 0xFFFFFF},
        {"SRCERASE", SRCERASE, src & ~dst & 0xFFFFFF},
        {"MERGEPAINT", MERGEPAINT, (~src | dst) & 0xFFFFFF},
        {"PATCOPY", PATCOPY, pat},
        {"PATINVERT", PATINVERT, pat ^ dst},
        {"DSTINVERT", DSTINVERT, ~dst & 0xFFFFFF},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
    };
    HBRUSH brush = CreateSolidBrush(pat);
    // PATCOPY and PATINVERT take their pattern from the brush selected in the destination context.
    HBRUSH old = SelectObject(dc, brush);
    RECT s{0, 0, 4, 4};
    HBRUSH srcBrush = CreateSolidBrush(src);
    FillRect(source, &s, srcBrush);
    HBRUSH dstBrush = CreateSolidBrush(dst);
    for (const Case &c : cases) {
        RECT d{30, 30, 34, 34};
        // Each operation overwrites the square, so the destination colour is put back before the
        // next case.
        FillRect(dc, &d, dstBrush);
        EXPECT_TRUE(BitBlt(dc, 30, 30, 4, 4, source, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(GetPixel(dc, 31, 32), c.expected) << c.name;
        // x = 34 is the first column to the right of the square, which covers 30 to 33.
        EXPECT_EQ(GetPixel(dc, 34, 32), RGB(255, 255, 255)) << c.name << " ran over";
    }
    // The old brush goes back first so that the pattern brush is no longer selected when it is
    // deleted.
    SelectObject(dc, old);
    for (HBRUSH b : {brush, srcBrush, dstBrush})
        DeleteObject(b);
}

TEST_F(BitBltTest, OperationsWithoutASourceNeedNone) {
    EXPECT_TRUE(BitBlt(dc, 0, 0, 5, 5, HDC(0), 0, 0, BLACKNESS));
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, kBlack), 25);
    // Only the 25 black pixels are inverted, which turns them white again and leaves the whole
    // bitmap white.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 5, 5, DSTINVERT));
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, kWhite), kWidth * kHeight);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 5, 5, HDC(0), 0, 0, SRCCOPY)) << "a copy needs a source";
    EXPECT_FALSE(PatBlt(dc, 0, 0, 5, 5, SRCCOPY));
    EXPECT_FALSE(BitBlt(HDC(0), 0, 0, 5, 5, source, 0, 0, SRCCOPY));
}

TEST_F(BitBltTest, AnOverlappingCopyWithinOneBitmapReadsTheSourceFirst) {
    for (int x = 0; x < 10; ++x)
        SetPixel(dc, x, 0, RGB(x * 20, 0, 0));
    // Source columns 0 to 9 land on 3 to 12, so columns 3 to 9 are both read and written. A plain
    // left-to-right copy in place would put column 0's colour into column 3 before column 3 was
    // read, and column 6 would then get the wrong value.
    BitBlt(dc, 3, 0, 10, 1, dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(GetPixel(dc, 3 + x, 0), RGB(x * 20, 0, 0)) << x;
}

TEST_F(BitBltTest, MonochromeSourcesTakeTheTextAndBackgroundColours) {
    // Rows padded to words: bits 1010 0000 on both rows.
    const BYTE bits[] = {0xA0, 0x00, 0xA0, 0x00};
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
    HDC monoDc = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(monoDc, mono);
    // From monochrome to colour, the two colours come from the destination context. In the other
    // direction below, it is the source context's background colour that decides.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    BitBlt(dc, 0, 0, 4, 2, monoDc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255)) << "a set bit (white) takes the background colour";
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0)) << "a clear bit (black) takes the text colour";
    // The second row starts at the third byte of bits. If rows were not padded to words, it would
    // start at the 0x00 byte and this pixel would take the text colour.
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 255));

    // Colour to monochrome: the source's background colour becomes white, the rest black.
    SetPixel(source, 0, 0, RGB(10, 20, 30));
    SetPixel(source, 1, 0, RGB(200, 200, 200));
    SetBkColor(source, RGB(10, 20, 30));
    BitBlt(monoDc, 0, 0, 2, 1, source, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0));

    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

TEST_F(BitBltTest, ABitmapsSizeComesBackThroughGetObject) {
    // How the Contents list copies its pictures: the size from GetObject, then SRCCOPY.
    HBITMAP picture = CreateCompatibleBitmap(screen(), 17, 15);
    HDC pictureDc = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(pictureDc, picture);
    RECT all{0, 0, 17, 15};
    FillRect(pictureDc, &all, HBRUSH(GetStockObject(DKGRAY_BRUSH)));
    BITMAP bm{};
    GetObject(picture, sizeof bm, &bm);
    POINT size{bm.bmWidth, bm.bmHeight};
    // In the MM_TEXT mapping mode one logical unit is one pixel, so the size stays 17 by 15.
    DPtoLP(dc, &size, 1);
    BitBlt(dc, 5, 2, size.x, size.y, pictureDc, 0, 0, SRCCOPY);
    // 0x404040 is RGB(64, 64, 64), the dark grey of the stock brush. The count proves that nothing
    // was cut off or drawn twice as large.
    EXPECT_EQ(CountOf(RECT{0, 0, kWidth, kHeight}, 0x404040), 17 * 15);
    // The last copied pixel, at (21, 16).
    EXPECT_EQ(GetPixel(dc, 5 + 16, 2 + 14), RGB(64, 64, 64));
    SelectObject(pictureDc, old);
    DeleteDC(pictureDc);
    DeleteObject(picture);
}

} // namespace
} // namespace gditest
