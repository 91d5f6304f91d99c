// Painting reaches windows once USER's painting placeholders are gone; until then the
// painting tests are skipped.
#pragma once

namespace gditest {
#if __has_include("../../platform/user/paint_stubs.cpp")
constexpr bool kPaintingWired = false;
#else
constexpr bool kPaintingWired = true;
#endif
} // namespace gditest
