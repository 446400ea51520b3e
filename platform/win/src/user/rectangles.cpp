// Rectangle arithmetic.
#include "win/user.h"

#include <algorithm>

// Plain arithmetic on rectangles whose right and bottom edges lie outside. Null pointers are
// tolerated throughout, and the functions that combine two rectangles store an all-zero one when
// the result is empty.
void SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (r)
        *r = RECT { left, top, right, bottom };
}

void SetRectEmpty(LPRECT r) { SetRect(r, 0, 0, 0, 0); }

// An inverted rectangle counts as empty, and so does null.
BOOL IsRectEmpty(LPCRECT r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b)
        return FALSE;
    // An empty input is left out; otherwise a zero rectangle joined with 10..20 would stretch the
    // result to 0..20.
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT {} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT { std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                      std::max(a->bottom, b->bottom) };
    }
    return !IsRectEmpty(dst);
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b)
        return FALSE;
    // Built in a local, so dst may be one of the inputs. For 0..10 and 20..30 this gives left 20
    // and right 10, which is inverted and so stored as zeros.
    RECT r { std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
             std::min(a->bottom, b->bottom) };
    *dst = IsRectEmpty(&r) ? RECT {} : r;
    return !IsRectEmpty(dst);
}

BOOL PtInRect(LPCRECT r, POINT pt) {
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

void OffsetRect(LPRECT r, int dx, int dy) {
    if (!r)
        return;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

void InflateRect(LPRECT r, int dx, int dy) {
    if (!r)
        return;
    // Negative amounts shrink and may invert: 0..10 by -6 becomes 6..4, which counts as empty.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
