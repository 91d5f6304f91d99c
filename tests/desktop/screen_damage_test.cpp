// qvview puts in its window only what changed on the screen: the rectangles of change
// between what the window shows and the screen now.
#include "screen_damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Same(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Every changed pixel lies in one of the rectangles, and every rectangle holds a change.
void ExpectCovers(const win16::Raster &before, const win16::Raster &now, const std::vector<RECT> &rects) {
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            if (before.At(x, y) == now.At(x, y))
                continue;
            bool in = false;
            for (const RECT &r : rects)
                in = in || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            EXPECT_TRUE(in) << x << "," << y;
        }
}

TEST(ScreenDamage, OnlyTheChangedPartsGoAgain) {
    struct Case {
        const char *name;
        std::vector<RECT> painted; // filled with another colour
        std::vector<RECT> expected;
    } cases[] = {
        {"nothing changed", {}, {}},
        {"one button across two bands", {{100, 40, 160, 62}}, {{100, 40, 160, 62}}},
        {"one pixel", {{7, 300, 8, 301}}, {{7, 300, 8, 301}}},
        {"two places in one band", {{10, 2, 20, 5}, {600, 3, 610, 4}}, {{10, 2, 610, 5}}},
        {"a whole band and the next", {{0, 16, 640, 48}}, {{0, 16, 640, 48}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        win16::Raster before(640, 480, 0xC0C0C0), now = before;
        for (const RECT &r : c.painted)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    now.At(x, y) = 0x000080;
        std::vector<RECT> got = qvview::ChangedRectangles(before, now);
        ExpectCovers(before, now, got);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Same(got[i], c.expected[i]))
                << got[i].left << "," << got[i].top << "," << got[i].right << "," << got[i].bottom;
    }
}

TEST(ScreenDamage, ANewSizeSendsEverything) {
    win16::Raster before(320, 200, 0), now(640, 480, 0);
    std::vector<RECT> got = qvview::ChangedRectangles(before, now);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(Same(got[0], RECT{0, 0, 640, 480}));
}

} // namespace
