// The viewer's questions to a button: its size on a device, and a picture of it for printing.
#include "button_topic_fixture.h"

#include <algorithm>

namespace buttontest {
namespace {

class ButtonSizeRenderTest : public ButtonTopicTest {
protected:
    void SetUp() override {
        ButtonTopicTest::SetUp();
        ASSERT_NE(Open({"Loading paper|CB(`p', `P', `JC()')", "|JC()"}), nullptr);
        ASSERT_EQ(Buttons().size(), 2u);
        button = Buttons()[0];
        w = instance->embeddedWindows()[0].width;
        h = instance->embeddedWindows()[0].height;
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
        DeleteDC(screen);
        ASSERT_GT(screenDpi, 0);
    }

    // The render request for a printer page at dpi; the answer's low word is the bitmap.
    LRESULT Render(WPARAM format, HDC page) {
        RENDERREQUEST request{};
        SetRect(&request.rect, 50, 50, 60, 60);
        request.hdc = page;
        win16::TaskScope scope(instance->task());
        return SendMessage(button, EWM_RENDER, format, reinterpret_cast<LPARAM>(&request));
    }

    HWND button{};
    int w = 0, h = 0;
    int screenDpi = 0;
};

TEST_F(ButtonSizeRenderTest, OnTheScreenTheSizeIsTheFace) {
    EXPECT_EQ(w, CaptionWidth("Loading paper") + 20);
    EXPECT_EQ(h, 20);
    RECT r;
    GetWindowRect(button, &r);
    EXPECT_EQ(r.right - r.left, w) << "the viewer did not size the window from the answer";
    EXPECT_EQ(instance->embeddedWindows()[1].width, 12);
}

TEST_F(ButtonSizeRenderTest, ADeviceOfTwiceTheResolutionGetsTwiceTheSize) {
    HDC printer = win16::CreatePrinterDC(2 * screenDpi);
    ASSERT_NE(printer, HDC{});
    FaceSize size = QuerySize(button, printer);
    FaceSize empty = QuerySize(Buttons()[1], printer);
    DeleteDC(printer);
    EXPECT_EQ(size.width, 2 * w);
    EXPECT_EQ(size.height, 2 * h);
    EXPECT_EQ(empty.width, 24);
    EXPECT_EQ(empty.height, 24);
}

TEST_F(ButtonSizeRenderTest, ScaledSizesAreTruncated) {
    const int dpi = screenDpi * 3 / 2 + 7; // not a whole multiple of the screen's
    HDC printer = win16::CreatePrinterDC(dpi);
    ASSERT_NE(printer, HDC{});
    FaceSize size = QuerySize(button, printer);
    DeleteDC(printer);
    EXPECT_EQ(size.width, dpi * w / screenDpi);
    EXPECT_EQ(size.height, dpi * h / screenDpi);
    ASSERT_NE(dpi * w % screenDpi, 0) << "nothing to truncate";
}

// Across printer resolutions, each size is the face scaled and truncated as exact arithmetic
// truncates it (the width is multiplied before it is divided, so no rounding loses a unit).
TEST_F(ButtonSizeRenderTest, EveryResolutionGetsTheTruncatedScaledSize) {
    for (int dpi = 30; dpi <= 600; ++dpi) {
        HDC printer = win16::CreatePrinterDC(dpi);
        ASSERT_NE(printer, HDC{});
        FaceSize size = QuerySize(button, printer);
        DeleteDC(printer);
        EXPECT_EQ(size.width, dpi * w / screenDpi) << "at " << dpi << " dots per inch";
        EXPECT_EQ(size.height, dpi * h / screenDpi) << "at " << dpi << " dots per inch";
    }
}

TEST_F(ButtonSizeRenderTest, ThePictureIsTheFaceAsTheScreenShowsIt) {
    HDC page = win16::CreatePrinterDC(100);
    ASSERT_NE(page, HDC{});
    const int objects = win16::LiveGdiObjects();
    LRESULT answer = Render(CF_BITMAP, page);
    EXPECT_EQ(HIWORD(answer), 0);
    auto picture = static_cast<HBITMAP>(LOWORD(answer));
    ASSERT_NE(picture, HBITMAP{});
    const win16::Raster *pixels = win16::BitmapRaster(picture);
    ASSERT_NE(pixels, nullptr);
    win16::Raster shown = Shown(button);
    EXPECT_EQ(pixels->width, w);
    EXPECT_EQ(pixels->height, h);
    EXPECT_TRUE(pixels->pixels == shown.pixels) << "the picture differs from the screen";

    DeleteObject(static_cast<HGDIOBJ>(picture));
    DeleteDC(page);
    EXPECT_EQ(win16::LiveGdiObjects(), objects) << "the picture was the only object left";
}

TEST_F(ButtonSizeRenderTest, APressedButtonIsPicturedPressed) {
    Post(button, WM_LBUTTONDOWN, 3, 3);
    HDC page = win16::CreatePrinterDC(100);
    auto picture = static_cast<HBITMAP>(LOWORD(Render(CF_BITMAP, page)));
    ASSERT_NE(picture, HBITMAP{});
    const win16::Raster *pixels = win16::BitmapRaster(picture);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(ColourAt(*pixels, 0, 0), kBlack);
    EXPECT_EQ(ColourAt(*pixels, w - 1, h - 1), kWhite);
    DeleteObject(static_cast<HGDIOBJ>(picture));
    DeleteDC(page);
}

TEST_F(ButtonSizeRenderTest, TextAndOtherFormatsGetNoPicture) {
    HDC page = win16::CreatePrinterDC(100);
    const int objects = win16::LiveGdiObjects();
    EXPECT_EQ(Render(CF_TEXT, page), 0);
    EXPECT_EQ(Render(3, page), 0);
    EXPECT_EQ(win16::LiveGdiObjects(), objects);
    DeleteDC(page);
}

TEST_F(ButtonSizeRenderTest, PrintingTheTopicPrintsEachButton) {
    viewer->log().Clear();
    ASSERT_TRUE(instance->Print());
    std::vector<viewer::LogEntry> prints = viewer->log().OfKind("print");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].Get("pictures"), "2");
}

// Captions wider than a 16-bit width can say: the face and every size stay the widest one.
class WideCaptionTest : public ButtonTopicTest {};

TEST_F(WideCaptionTest, AnAbsurdCaptionGetsTheWidestFaceOnEveryDevice) {
    struct Case {
        const char *what;
        int letters; // that many W's
        bool widest; // wider than 32,767 - 20 pixels
    } cases[] = {
        {"a wide caption that fits", 300, false},
        {"wider than 8,192 pixels", 1000, false},
        {"just past 16 bits", 4000, true},
        {"far past 16 bits", 20000, true},
    };
    for (const Case &c : cases) {
        const std::string caption(static_cast<size_t>(c.letters), 'W');
        ASSERT_NE(Open({caption + "|JC()"}), nullptr) << c.what;
        ASSERT_EQ(Buttons().size(), 1u);
        const HWND button = Buttons()[0];
        const int face = c.widest ? 32767 : CaptionWidth(caption) + 20;
        ASSERT_EQ(c.widest, CaptionWidth(caption) + 20 > 32767) << c.what;
        EXPECT_EQ(instance->embeddedWindows()[0].width, face) << c.what;
        // The viewer places it 4 pixels into the topic window, cut at the largest 16-bit
        // coordinate there: its rectangle never wraps to a negative width.
        RECT r;
        GetClientRect(button, &r);
        EXPECT_EQ(r.right - r.left, std::min(face, 32767 - 4)) << c.what;
        // A printer of twice and of three times the screen's resolution.
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        DeleteDC(screen);
        for (int times : {2, 3}) {
            HDC printer = win16::CreatePrinterDC(times * dpi);
            FaceSize size = QuerySize(button, printer);
            DeleteDC(printer);
            EXPECT_EQ(size.width, std::min(times * face, 32767)) << c.what << " x" << times;
            EXPECT_EQ(size.height, 20 * times) << c.what;
        }
        // Printed, the page shows the face's grey: the picture is made at every width.
        viewer->log().Clear();
        ASSERT_TRUE(instance->Print()) << c.what;
        std::vector<viewer::LogEntry> prints = viewer->log().OfKind("print");
        ASSERT_EQ(prints.size(), 1u) << c.what;
        EXPECT_EQ(prints[0].Get("pictures"), "1") << c.what;
        const win16::Raster &page = instance->printedPage();
        EXPECT_NE(std::count(page.pixels.begin(), page.pixels.end(), win16::ToPixel(kGrey)), 0) << c.what;
        // The button still works: a click sends its macro.
        viewer->log().Clear();
        Post(button, WM_LBUTTONDOWN, 3, 3);
        Post(button, WM_LBUTTONUP, 3, 3);
        EXPECT_THAT(Macros(), ::testing::ElementsAre("JC()")) << c.what;
        win16::automation::Close(instance->app());
        viewer->Collect();
    }
}

} // namespace
} // namespace buttontest
