// CRect: a rectangle (left, top, right, bottom; right and bottom outside)
// with the window layer's rectangle calls as members.
#pragma once

#include "mfc/point.h"
#include "mfc/size.h"

// Wraps RECT with no data of its own, so it converts to the pointers that rectangle calls take.
// Measurements are worked out from the four edges at each call, and the POINT and SIZE overloads
// pass their parts on to the integer forms. Equality rests on EqualRect.
class CRect : public RECT {
public:
    constexpr CRect() : RECT { 0, 0, 0, 0 } {}
    constexpr CRect(int l, int t, int r, int b) : RECT { l, t, r, b } {}
    constexpr CRect(const RECT& srcRect) : RECT(srcRect) {}
    // Reads through the pointer at once, so it must not be null.
    constexpr CRect(LPCRECT lpSrcRect) : RECT(*lpSrcRect) {}
    // Point (10, 20) with size (30, 40) gives the edges 10, 20, 40, 60.
    constexpr CRect(POINT point, SIZE size) : RECT { point.x, point.y, point.x + size.cx, point.y + size.cy } {}

    // Edges are not put in order first: left 30 and right 10 give a width of -20.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    // Copies of the corners: the rectangle's ints are not points in place.
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const;
    // Tests for all four edges at zero, not for lack of area: 5, 5, 5, 5 is not null.
    constexpr BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const;

    void SetRect(int x1, int y1, int x2, int y2);
    void SetRectEmpty();
    // The cast assigns the four edges through the RECT base directly, with no temporary CRect.
    void CopyRect(LPCRECT lpSrcRect) { *static_cast<RECT*>(this) = *lpSrcRect; }
    BOOL EqualRect(LPCRECT lpRect) const;

    void InflateRect(int x, int y);
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void OffsetRect(int x, int y);
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);

    bool operator==(const RECT& rect) const { return EqualRect(&rect) != FALSE; }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    CRect& operator+=(POINT point);
    CRect& operator-=(POINT point);
    CRect& operator&=(const RECT& rect);
    CRect& operator|=(const RECT& rect);
    CRect operator+(POINT point) const;
    CRect operator-(POINT point) const;
    CRect operator&(const RECT& rect) const;
    CRect operator|(const RECT& rect) const;
};
