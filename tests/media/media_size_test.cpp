// The size the viewer gets for a media window, and the picture it gets when it prints one.
#include "media_topic_fixture.h"

namespace mediatest {
namespace {

// A target resolution and the size expected for it; the fields are 16 bits wide like the two words
// of the EWM_QUERYSIZE answer.
struct SizeCase {
    int dpi;
    int16_t width;
    int16_t height;
};
std::ostream &operator<<(std::ostream &out, const SizeCase &k) { return out << k.dpi << " dpi"; }

class MediaSizeTest : public MediaTopicTest, public ::testing::WithParamInterface<SizeCase> {};

// The MCI window's client area is 160 x 146 (picture and play bar) on the 96-dpi screen;
// each dimension is divided by the screen's resolution first and the result truncated.
TEST_P(MediaSizeTest, ConvertsTheMciClientSizeToTheTargetResolution) {
    ASSERT_NE(Open({"|film.avi"}), nullptr);
    HDC printer = win16::CreatePrinterDC(GetParam().dpi);
    ASSERT_NE(printer, HDC{});
    // The printer DC serves only as the target whose resolution counts, so it can be deleted
    // before the results are compared.
    QueriedSize size = QuerySize(MediaWindows()[0], printer);
    DeleteDC(printer);
    EXPECT_EQ(size.width, GetParam().width);
    EXPECT_EQ(size.height, GetParam().height);
}

// At 72 dpi the height is 146 * 72 / 96 = 109.5 and becomes 109; at 150 dpi it is 228.125 and
// becomes 228. These two rows would expose rounding up, while 96 and 192 dpi come out even.
INSTANTIATE_TEST_SUITE_P(Devices, MediaSizeTest,
                         ::testing::Values(SizeCase{96, 160, 146}, SizeCase{192, 320, 292},
                                           SizeCase{72, 120, 109}, SizeCase{150, 250, 228}));

// These are the sizes the viewer itself stored for its windows, not a fresh query. The play bar
// accounts for the 26 pixels between 146 and 120.
TEST_F(MediaTopicTest, TheViewerSizesTheWindowToTheMciClientAreaWithOrWithoutPlayBar) {
    ASSERT_NE(Open({"|film.avi", "noplaybar|film.avi"}), nullptr);
    const auto &windows = instance->embeddedWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].width, 160);
    EXPECT_EQ(windows[0].height, 146);
    EXPECT_EQ(windows[1].width, 160);
    EXPECT_EQ(windows[1].height, 120);
}

// The size has to be read from the MCI window at each query, since a value kept from creation
// would still give 160 x 146. At 192 dpi the new 300 x 200 doubles to 600 x 400.
TEST_F(MediaTopicTest, TheSizeFollowsAnMciWindowThatHasResizedItself) {
    ASSERT_NE(Open({"|film.avi"}), nullptr);
    HWND embedded = MediaWindows()[0];
    const win16::MciWindowRecord *mci = MciOf(embedded);
    ASSERT_NE(mci, nullptr);
    {
        win16::TaskScope scope(instance->task());
        MoveWindow(mci->window, 0, 0, 302, 202, TRUE); // a client area of 300 x 200 in its border
    }
    HDC printer = win16::CreatePrinterDC(192);
    QueriedSize size = QuerySize(embedded, printer);
    DeleteDC(printer);
    EXPECT_EQ(size.width, 600);
    EXPECT_EQ(size.height, 400);
}

class MediaRenderTest : public MediaTopicTest {
protected:
    // Sends EWM_RENDER as the help instance's task. The request lives on the stack, which is
    // enough because SendMessage returns only after the window has handled it.
    LRESULT Render(HWND window, WPARAM format, HDC page) {
        RENDERREQUEST request{{0, 0, 400, 400}, page};
        win16::TaskScope scope(instance->task());
        return SendMessage(window, EWM_RENDER, format, reinterpret_cast<LPARAM>(&request));
    }
};

TEST_F(MediaRenderTest, ABitmapIsAWhiteRectangleOfTheScreenSize) {
    ASSERT_NE(Open({"play|film.avi"}), nullptr);
    HDC page = win16::CreatePrinterDC(100);
    // Counted after the page DC exists, so that the DC does not show up in the difference.
    const int objectsBefore = win16::LiveGdiObjects();

    LRESULT result = Render(MediaWindows()[0], CF_BITMAP, page);

    ASSERT_EQ(HIWORD(result), 0);
    // The picture's handle comes back in the low word and now belongs to the caller, who has to
    // delete it.
    HBITMAP picture = static_cast<HBITMAP>(LOWORD(result));
    const win16::Raster *pixels = win16::BitmapRaster(picture);
    ASSERT_NE(pixels, nullptr);
    // The page has 100 dpi, so a picture scaled to it would be about 166 x 152; 160 x 146 shows
    // that the screen size is kept.
    EXPECT_EQ(pixels->width, 160);
    EXPECT_EQ(pixels->height, 146);
    size_t notWhite = 0;
    for (DWORD pixel : pixels->pixels)
        notWhite += win16::ToColor(pixel) != RGB(255, 255, 255);
    EXPECT_EQ(notWhite, 0u);
    EXPECT_EQ(win16::LiveGdiObjects(), objectsBefore + 1) << "only the picture stays";
    DeleteObject(picture);
    DeleteDC(page);
}

TEST_F(MediaRenderTest, TextAndOtherFormatsGetNothing) {
    ASSERT_NE(Open({"play|film.avi"}), nullptr);
    HDC page = win16::CreatePrinterDC(100);
    const int objectsBefore = win16::LiveGdiObjects();
    EXPECT_EQ(Render(MediaWindows()[0], CF_TEXT, page), 0);
    // Neither CF_TEXT nor CF_BITMAP, so it stands for the formats the window does not render.
    EXPECT_EQ(Render(MediaWindows()[0], 3, page), 0);
    EXPECT_EQ(win16::LiveGdiObjects(), objectsBefore);
    DeleteDC(page);
}

// Covers the whole way through the viewer: the Print macro has to ask the window for its picture
// and record one on the page.
TEST_F(MediaRenderTest, PrintingTheTopicPutsTheWhitePictureOnThePage) {
    ASSERT_NE(Open({"|film.avi"}), nullptr);
    ASSERT_TRUE(instance->RunMacro("Print()"));
    auto prints = viewer->log().OfKind("print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].Get("pictures"), "1");
}

} // namespace
} // namespace mediatest
