// A memory device context with a white colour bitmap to draw on, and ways to read it.
#pragma once

#include "test_support.h"

#include <windows.h>
#include <win16/gdi_host.h>

#include <functional>

namespace gditest {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;

class GdiTest : public qvtest::PlatformTest {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 60;

    void SetUp() override {
        PlatformTest::SetUp();
        objectsAtStart = win16::LiveGdiObjects();
        dc = CreateCompatibleDC(HDC(0));
        bitmap = CreateCompatibleBitmap(screen(), kWidth, kHeight);
        previousBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }

    void TearDown() override {
        SelectObject(dc, previousBitmap);
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_TRUE(DeleteDC(dc));
        if (screenDc)
            ReleaseDC(HWND(0), screenDc);
        EXPECT_EQ(win16::LiveGdiObjects(), objectsAtStart) << "a test leaked GDI objects";
        PlatformTest::TearDown();
    }

    HDC screen() {
        if (!screenDc)
            screenDc = GetDC(HWND(0));
        return screenDc;
    }

    // The pixel at (x, y) of the bitmap as 0x00RRGGBB.
    DWORD At(int x, int y) const { return win16::BitmapRaster(bitmap)->At(x, y); }

    // How many pixels of [left, right) x [top, bottom) satisfy a test.
    int Count(const RECT &r, const std::function<bool(DWORD)> &test) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (test(At(x, y)))
                    ++n;
        return n;
    }
    int CountNot(const RECT &r, DWORD pixel) const {
        return Count(r, [pixel](DWORD p) { return p != pixel; });
    }
    int CountOf(const RECT &r, DWORD pixel) const {
        return Count(r, [pixel](DWORD p) { return p == pixel; });
    }

    // The smallest rectangle holding every pixel that is not white (empty when none).
    RECT InkBounds() const {
        RECT b{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) != kWhite) {
                    b.left = std::min<int16_t>(b.left, int16_t(x));
                    b.top = std::min<int16_t>(b.top, int16_t(y));
                    b.right = std::max<int16_t>(b.right, int16_t(x + 1));
                    b.bottom = std::max<int16_t>(b.bottom, int16_t(y + 1));
                }
        return b;
    }

    HDC dc{};
    HBITMAP bitmap{};
    HBITMAP previousBitmap{};
    HDC screenDc{};
    int objectsAtStart = 0;
};

} // namespace gditest
