// Device contexts of the screen, memory and a printer: capabilities, the screen raster,
// releasing, and the PNG pictures of rasters.
#include "gdi_fixture.h"

#include <cstdio>
#include <sstream>

namespace gditest {
namespace {

using DevicesTest = GdiTest;

// Makes device contexts for the screen, for memory and for printer pages, and checks what they
// report, where drawing lands in their rasters and how they are given back. Drawing tests use the
// fixture's white 120 x 60 bitmap or ask for the raster behind a context, then read pixels
// directly. Contexts from GetDC go back through ReleaseDC and created ones through DeleteDC. Saved
// pictures are read by a separate program, png_probe, whose text output is turned back into a
// raster for comparison.
TEST_F(DevicesTest, ScreenAndPrinterReportTheirResolutions) {
    HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC printer = win16::CreatePrinterDC(300);
    HDC printerMemory = CreateCompatibleDC(printer);
    ASSERT_NE(display, HDC(0));
    ASSERT_NE(printer, HDC(0));
    struct Case {
        HDC hdc;
        // At 300 dots per inch, 2550 x 3300 is a page of 8.5 x 11 inches. A memory context made
        // from the printer answers with the printer's figures, not the screen's.
        int dpi, horz, vert, technology;
    } cases[] = {
        {display, 96, 640, 480, DT_RASDISPLAY},
        {GetDC(HWND(0)), 96, 640, 480, DT_RASDISPLAY},
        {dc, 96, 640, 480, DT_RASDISPLAY},
        {printer, 300, 2550, 3300, DT_RASPRINTER},
        {printerMemory, 300, 2550, 3300, DT_RASPRINTER},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetDeviceCaps(c.hdc, LOGPIXELSX), c.dpi);
        EXPECT_EQ(GetDeviceCaps(c.hdc, LOGPIXELSY), c.dpi);
        EXPECT_EQ(GetDeviceCaps(c.hdc, HORZRES), c.horz);
        EXPECT_EQ(GetDeviceCaps(c.hdc, VERTRES), c.vert);
        EXPECT_EQ(GetDeviceCaps(c.hdc, TECHNOLOGY), c.technology);
        // Checks the product, so the colour depth may be split between bits and planes in any way
        // that gives 32.
        EXPECT_EQ(GetDeviceCaps(c.hdc, BITSPIXEL) * GetDeviceCaps(c.hdc, PLANES), 32);
    }
    EXPECT_EQ(GetDeviceCaps(display, 12345), 0);
    EXPECT_EQ(GetDeviceCaps(HDC(0), LOGPIXELSX), 0);
    // The table holds the only copy of the handle GetDC gave, so it is released from there.
    ReleaseDC(HWND(0), cases[1].hdc);
    DeleteDC(printerMemory);
    DeleteDC(printer);
    DeleteDC(display);
}

TEST_F(DevicesTest, TheScreenFollowsTheSettings) {
    // The size is changed before the context is created, and the raster is expected to follow it.
    win16::GetSettings().screenWidth = 800;
    win16::GetSettings().screenHeight = 600;
    HDC display = CreateDC("display", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, HORZRES), 800);
    // The last pixel of an 800 x 600 screen, which a raster still 640 x 480 would not have.
    SetPixel(display, 799, 599, RGB(1, 2, 3));
    EXPECT_EQ(win16::ScreenRaster().width, 800);
    EXPECT_EQ(win16::ScreenRaster().At(799, 599), 0x010203u);
    // Compares addresses: a screen context draws into the one screen raster, not into a copy.
    EXPECT_EQ(win16::DeviceRaster(display), &win16::ScreenRaster());
    DeleteDC(display);
}

TEST_F(DevicesTest, UnknownDriversAndBadArgumentsGiveNoDeviceContext) {
    EXPECT_EQ(CreateDC("PLOTTER", nullptr, nullptr, nullptr), HDC(0));
    EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), HDC(0));
    EXPECT_EQ(win16::CreatePrinterDC(0), HDC(0));
    EXPECT_EQ(win16::CreatePrinterDC(100000), HDC(0));
    // A live handle of the wrong kind, passed through WORD to get past the type check, is refused
    // just as a null one is.
    EXPECT_EQ(CreateCompatibleDC(HDC(WORD(bitmap))), HDC(0));
    EXPECT_FALSE(DeleteDC(HDC(0)));
    EXPECT_EQ(ReleaseDC(HWND(0), dc), 0) << "a memory device context is deleted, not released";
}

TEST_F(DevicesTest, DeviceContextsAreCountedUntilReleasedOrDeleted) {
    // The fixture already holds contexts of its own, so the test compares with a starting count
    // instead of with zero.
    int before = win16::LiveDeviceContexts();
    HDC a = GetDC(HWND(0));
    HDC b = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC c = CreateCompatibleDC(a);
    HDC d = CreateDC("PRINTER", nullptr, nullptr, nullptr);
    EXPECT_EQ(win16::LiveDeviceContexts(), before + 4);
    EXPECT_EQ(GetDeviceCaps(d, LOGPIXELSX), 300);
    EXPECT_EQ(ReleaseDC(HWND(0), a), 1);
    EXPECT_TRUE(DeleteDC(b));
    EXPECT_TRUE(DeleteDC(c));
    EXPECT_TRUE(DeleteDC(d));
    EXPECT_EQ(win16::LiveDeviceContexts(), before);
}

TEST_F(DevicesTest, OnlyTheTextMappingModeIsOffered) {
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
    EXPECT_EQ(SetMapMode(dc, MM_LOENGLISH), 0);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    // With both origins at zero, mapping leaves the points as they are, negative coordinates
    // included.
    POINT p[2] = {{17, 15}, {-3, 4}};
    EXPECT_TRUE(DPtoLP(dc, p, 2));
    EXPECT_EQ(p[0].x, 17);
    EXPECT_EQ(p[1].y, 4);
    EXPECT_FALSE(DPtoLP(HDC(0), p, 2));
}

// The origins move what is drawn, and the points DPtoLP and LPtoDP map, and nothing else:
// the clip stays where it was on the device, and SaveDC keeps the origins.
TEST_F(DevicesTest, TheOriginsMoveDrawingButNotTheClip) {
    // The device point is the logical point less the window origin plus the viewport origin. For
    // "both", x is 20 - 30 + 12 = 2 and y is 10 - 0 + 2 = 12.
    struct Case {
        const char *what;
        POINT window, viewport;
        POINT device; // where logical (20, 10) lands
    } cases[] = {
        {"no origin moved", {0, 0}, {0, 0}, {20, 10}},
        {"the window origin, as a view scrolled down and right", {15, 6}, {0, 0}, {5, 4}},
        {"the viewport origin", {0, 0}, {7, 3}, {27, 13}},
        {"both", {30, 0}, {12, 2}, {2, 12}},
    };
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const RECT all{0, 0, kWidth, kHeight};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Back to zero before each case: the white fill has to cover the whole bitmap, and the
        // setters below are expected to answer a previous origin of 0.
        SetWindowOrg(dc, 0, 0);
        SetViewportOrg(dc, 0, 0);
        FillRect(dc, &all, white);
        EXPECT_EQ(SetWindowOrg(dc, c.window.x, c.window.y), 0u);
        EXPECT_EQ(SetViewportOrg(dc, c.viewport.x, c.viewport.y), 0u);
        // An origin comes back packed, x in the low word and y in the high: (15, 6) is 0x0006000F.
        EXPECT_EQ(GetWindowOrg(dc), MAKELONG(c.window.x, c.window.y));
        EXPECT_EQ(GetViewportOrg(dc), MAKELONG(c.viewport.x, c.viewport.y));
        RECT square{20, 10, 24, 14};
        FillRect(dc, &square, black);
        // Adding 4 gives an int, which braces will not narrow to a 16-bit coordinate without the
        // cast.
        RECT expected{c.device.x, c.device.y, int16_t(c.device.x + 4), int16_t(c.device.y + 4)};
        RECT ink = InkBounds();
        EXPECT_TRUE(EqualRect(&ink, &expected)) << ink.left << "," << ink.top << " " << ink.right << "," << ink.bottom;
        EXPECT_EQ(GetPixel(dc, 20, 10), kBlack) << "GetPixel reads logical points too";
        POINT p{20, 10};
        EXPECT_TRUE(LPtoDP(dc, &p, 1));
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
        EXPECT_TRUE(DPtoLP(dc, &p, 1));
        EXPECT_EQ(p.x, 20);
        EXPECT_EQ(p.y, 10);
    }
    // A clip set before the origin moves stays on the same device pixels.
    SetWindowOrg(dc, 0, 0);
    SetViewportOrg(dc, 0, 0);
    FillRect(dc, &all, white);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 10, 10);
    // Logical (0, 0) now lands at device (50, 20), and logical (-50, -20) at device (0, 0), where
    // the clip begins.
    SetWindowOrg(dc, -50, -20);
    EXPECT_EQ(GetWindowOrg(dc), MAKELONG(WORD(-50), WORD(-20)));
    FillRect(dc, &all, black); // lands at (50, 20) and beyond, outside the clip
    EXPECT_EQ(CountNot(all, kWhite), 0);
    RECT inside{-50, -20, -40, -10};
    FillRect(dc, &inside, black); // lands on the clip's pixels
    RECT ink = InkBounds(), clip{0, 0, 10, 10};
    EXPECT_TRUE(EqualRect(&ink, &clip));
    RestoreDC(dc, saved);
    EXPECT_EQ(GetWindowOrg(dc), 0u) << "RestoreDC puts the saved origin back";
    // A clip set after an origin moved: its rectangle is logical, and lands where the origin
    // puts it (on a second device context, the first one's clip being set).
    SelectObject(dc, previousBitmap);
    HDC other = CreateCompatibleDC(HDC(0));
    // A bitmap can be in one memory context at a time, so dc gave it up first. In the same way,
    // other has to let go of it before dc takes it back for the fixture's tear-down.
    HBITMAP otherBitmap = SelectObject(other, bitmap);
    FillRect(other, &all, white);
    SetWindowOrg(other, 10, 10);
    saved = SaveDC(other);
    // With the window origin at (10, 10), this logical rectangle covers the device pixels from
    // (20, 20) up to but not including (30, 30).
    IntersectClipRect(other, 30, 30, 40, 40);
    SetWindowOrg(other, 0, 0);
    RestoreDC(other, saved);
    EXPECT_EQ(GetWindowOrg(other), MAKELONG(10, 10));
    FillRect(other, &all, black);
    EXPECT_EQ(CountNot(all, kWhite), 100) << "only the clip of 10 x 10 device pixels at (20, 20) takes it";
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(29, 29), kBlack);
    EXPECT_EQ(At(30, 30), kWhite);
    SelectObject(other, otherBitmap);
    DeleteDC(other);
    SelectObject(dc, bitmap);
    EXPECT_EQ(SetWindowOrg(HDC(0), 1, 1), 0u);
    EXPECT_EQ(GetViewportOrg(HDC(0)), 0u);
}

TEST_F(DevicesTest, APrinterPageStartsWhiteAndTakesDrawing) {
    // The page size follows the resolution: 8.5 * 150 = 1275 wide and 11 * 150 = 1650 high.
    HDC printer = win16::CreatePrinterDC(150);
    win16::Raster *page = win16::DeviceRaster(printer);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, 1275);
    EXPECT_EQ(page->height, 1650);
    EXPECT_EQ(page->At(600, 800), kWhite);
    RECT r{100, 100, 200, 200};
    FillRect(printer, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(page->At(150, 150), kBlack);
    DeleteDC(printer);
}

// Reads a PNG with the suite's own libpng reader.
win16::Raster ReadWithProbe(const std::string &path) {
    // Runs png_probe through the shell and collects what it prints; the quotes keep a path with
    // spaces in one piece. If the program cannot be started or exits with an error, the answer is
    // a default raster, which the callers' checks of the size then catch.
    std::string command = (qvtest::BinaryDir() / "png_probe").string() + " '" + path + "'";
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // The exit status is known only here, so the output is not parsed until the program is known
    // to have succeeded.
    if (pclose(pipe) != 0)
        return {};
    std::istringstream in(out);
    int w = 0, h = 0;
    in >> w >> h;
    win16::Raster r(w, h);
    // The size is read in decimal; the pixels after it are hexadecimal, in the order the raster
    // stores them.
    for (DWORD &p : r.pixels)
        in >> std::hex >> p;
    return r;
}

TEST_F(DevicesTest, APngReadsBackWithTheSamePixels) {
    // Each channel varies in its own way, so swapped rows, columns or colours would show. x * 2
    // reaches 238 and y * 4 reaches 236, which fit a byte; x * y does not and is masked.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            SetPixel(dc, x, y, RGB(x * 2, y * 4, (x * y) & 0xFF));
    auto path = (windowsDir / "bitmap.png").string();
    ASSERT_TRUE(win16::SavePng(bitmap, path));
    win16::Raster back = ReadWithProbe(path);
    EXPECT_EQ(back.width, kWidth);
    EXPECT_EQ(back.height, kHeight);
    EXPECT_EQ(back.pixels, win16::BitmapRaster(bitmap)->pixels);

    // A part of a raster.
    auto partPath = (windowsDir / "part.png").string();
    // Right and bottom are exclusive: columns 10 to 14 and rows 20 to 21 give 5 x 2 pixels, and
    // the part's last pixel (4, 1) is (14, 21) of the bitmap.
    ASSERT_TRUE(win16::SavePng(*win16::BitmapRaster(bitmap), RECT{10, 20, 15, 22}, partPath));
    win16::Raster part = ReadWithProbe(partPath);
    ASSERT_EQ(part.width, 5);
    ASSERT_EQ(part.height, 2);
    EXPECT_EQ(part.At(0, 0), At(10, 20));
    EXPECT_EQ(part.At(4, 1), At(14, 21));
}

TEST_F(DevicesTest, APngThatCannotBeWrittenIsRefused) {
    EXPECT_FALSE(win16::SavePng(bitmap, (windowsDir / "no-such-dir" / "x.png").string()));
    EXPECT_FALSE(win16::SavePng(HBITMAP(0), (windowsDir / "x.png").string()));
    EXPECT_FALSE(win16::SavePng(*win16::BitmapRaster(bitmap), RECT{200, 200, 300, 300},
                                (windowsDir / "y.png").string()))
        << "the part lies outside the raster";
}

} // namespace
} // namespace gditest
