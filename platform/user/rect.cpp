// Rectangle helpers. A rectangle excludes its right and bottom edges; it is empty when it
// has no width or no height.
#include <win16/user.h>

#include <algorithm>

namespace {
// Keeps the low 16 bits, so an edge pushed past the range wraps: 32767 + 1 becomes -32768.
int16_t S(int v) { return static_cast<int16_t>(v); }
} // namespace

void SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
    if (lprc)
        *lprc = RECT{S(xLeft), S(yTop), S(xRight), S(yBottom)};
}

void SetRectEmpty(LPRECT lprc) {
    if (lprc)
        *lprc = RECT{};
}

void CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (lprcDst && lprcSrc)
        *lprcDst = *lprcSrc;
}

void OffsetRect(LPRECT lprc, int dx, int dy) {
    if (!lprc)
        return;
    *lprc = RECT{S(lprc->left + dx), S(lprc->top + dy), S(lprc->right + dx), S(lprc->bottom + dy)};
}

// Negative amounts shrink, and the edges may cross: 0 to 4 with dx -3 becomes 3 to 1, which
// IsRectEmpty counts as empty.
void InflateRect(LPRECT lprc, int dx, int dy) {
    if (!lprc)
        return;
    *lprc = RECT{S(lprc->left - dx), S(lprc->top - dy), S(lprc->right + dx), S(lprc->bottom + dy)};
}

BOOL IsRectEmpty(LPCRECT lprc) {
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL IntersectRect(LPRECT lprcDst, LPCRECT a, LPCRECT b) {
    if (!lprcDst)
        return FALSE;
    // Built apart from the destination, which may be one of the inputs; a null input leaves it
    // zero and so empty.
    RECT r{};
    if (a && b) {
        r = RECT{std::max(a->left, b->left), std::max(a->top, b->top),
                 std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    }
    // Inputs that lie apart give crossed edges: 0 to 10 and 20 to 30 yield left 20, right 10.
    if (IsRectEmpty(&r)) {
        *lprcDst = RECT{};
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, LPCRECT a, LPCRECT b) {
    if (!lprcDst)
        return FALSE;
    // Null counts as empty, so the branches below only read through non-null pointers.
    bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
    if (emptyA && emptyB) {
        *lprcDst = RECT{};
        return FALSE;
    }
    if (emptyA)
        *lprcDst = *b;
    else if (emptyB)
        *lprcDst = *a;
    else
        *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                        std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL PtInRect(LPCRECT lprc, POINT pt) {
    // Rectangles that meet at x = 10 never both claim that point.
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
           pt.y < lprc->bottom;
}

// Compares edges, so two empty rectangles at different places differ.
BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
