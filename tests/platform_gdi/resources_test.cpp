// Bitmaps and icons from a module's resources, and the system icons.
#include "gdi_fixture.h"

#include <win16/module.h>

namespace gditest {
namespace {

// The high byte marks a transparent pixel. The three colours leave it zero, so they compare
// directly with what At reads back.
constexpr DWORD T = 0xFF000000; // transparent
constexpr DWORD R = 0x00FF0000;
constexpr DWORD G = 0x0000FF00;
constexpr DWORD B = 0x000000FF;

// Two rows of three, the top row first. The second row reverses the first, so a picture turned
// upside down or mirrored shows B at its top left corner instead of R.
const DWORD kOpenPixels[] = {R, G, B, B, G, R};
const DWORD kTopicPixels[] = {G, G};
const DWORD kPointerPixels[] = {T, T, R, R, //
                                T, R, R, R, //
                                R, R, R, R, //
                                T, T, T, T};

// A picture is found by its name or by its number: the first has a name and number 0, the second
// no name and number 7.
const win16::res::Picture kBitmaps[] = {{"OPEN", 0, 3, 2, kOpenPixels},
                                        {nullptr, 7, 2, 1, kTopicPixels}};
const win16::res::Picture kIcons[] = {{"PNTR2", 0, 4, 4, kPointerPixels}};
// The counts 2 and 1 belong to kBitmaps and kIcons and must change with those arrays.
const win16::res::ModuleResources kResources{nullptr, 0, nullptr, 0, kBitmaps, 2, kIcons, 1, nullptr, 0, nullptr, 0};

WIN16_MODULE("GDITEST", nullptr, 0, &kResources);

class ResourcesTest : public GdiTest {
protected:
    HINSTANCE module() { return GetModuleHandle("GDITEST"); }
};

TEST_F(ResourcesTest, LoadBitmapMakesABitmapOfThePicture) {
    ASSERT_NE(module(), HINSTANCE(0));
    // Taken before the first load, so that the last check covers all three bitmaps.
    int before = win16::LiveGdiObjects();
    // The resource is named "OPEN": the lookup ignores case.
    HBITMAP open = LoadBitmap(module(), "open");
    ASSERT_NE(open, HBITMAP(0));
    EXPECT_EQ(win16::LiveGdiObjects(), before + 1) << "a loaded bitmap is an object to delete";
    BITMAP bm{};
    GetObject(open, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);

    HDC pictures = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(pictures, open);
    BitBlt(dc, 10, 10, 3, 2, pictures, 0, 0, SRCCOPY);
    EXPECT_EQ(At(10, 10), R);
    EXPECT_EQ(At(12, 10), B);
    EXPECT_EQ(At(10, 11), B);
    EXPECT_EQ(At(12, 11), R);
    // The bitmap has to leave the DC before it can be deleted below.
    SelectObject(pictures, old);
    DeleteDC(pictures);

    HBITMAP again = LoadBitmap(module(), "OPEN");
    EXPECT_NE(again, open) << "each load is a bitmap of its own";
    HBITMAP byNumber = LoadBitmap(module(), MAKEINTRESOURCE(7));
    EXPECT_NE(byNumber, HBITMAP(0));
    // An unknown name, a null name and an unknown module each give a null handle.
    EXPECT_EQ(LoadBitmap(module(), "CLOSED"), HBITMAP(0));
    EXPECT_EQ(LoadBitmap(module(), nullptr), HBITMAP(0));
    EXPECT_EQ(LoadBitmap(HINSTANCE(0x7777), "OPEN"), HBITMAP(0));
    for (HBITMAP b : {open, again, byNumber})
        EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(win16::LiveGdiObjects(), before);
}

TEST_F(ResourcesTest, IconsKeepTheirTransparentPixels) {
    HICON pointer = LoadIcon(module(), "PNTR2");
    ASSERT_NE(pointer, HICON(0));
    EXPECT_EQ(LoadIcon(module(), "pntr2"), pointer) << "one icon per resource";
    // Grey occurs nowhere in the icon, so a pixel that still reads grey was not drawn.
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_TRUE(DrawIcon(dc, 20, 30, pointer));
    EXPECT_EQ(At(20, 30), 0xC0C0C0u) << "transparent";
    EXPECT_EQ(At(22, 30), R);
    EXPECT_EQ(At(20, 32), R);
    EXPECT_EQ(At(21, 33), 0xC0C0C0u);
    // The rows of the picture hold 2 + 3 + 4 + 0 opaque pixels.
    EXPECT_EQ(CountOf(all, R), 9);
    EXPECT_EQ(LoadIcon(module(), "NONE"), HICON(0));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, HICON(0)));
}

TEST_F(ResourcesTest, SystemIconsAreDistinctPictures) {
    LPCSTR names[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    std::vector<std::vector<DWORD>> pictures;
    for (LPCSTR name : names) {
        HICON icon = LoadIcon(HINSTANCE(0), name);
        ASSERT_NE(icon, HICON(0));
        EXPECT_EQ(LoadIcon(HINSTANCE(0), name), icon);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        DrawIcon(dc, 0, 0, icon);
        RECT ink = InkBounds();
        EXPECT_GT(ink.right - ink.left, 16);
        EXPECT_LE(ink.right, 32);
        EXPECT_LE(ink.bottom, 32);
        EXPECT_EQ(At(0, 0), kWhite) << "the corners are transparent";
        // The stored pixels are compared with those of the icons before it, so two names sharing
        // one picture fail here.
        const win16::Raster *r = win16::IconRaster(icon);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), r->pixels), 0);
        pictures.push_back(r->pixels);
    }
    // A null instance reaches the system's icons only, not those of the test module.
    EXPECT_EQ(LoadIcon(HINSTANCE(0), "PNTR2"), HICON(0));
    EXPECT_EQ(LoadIcon(HINSTANCE(0), MAKEINTRESOURCE(1)), HICON(0));
}

} // namespace
} // namespace gditest
