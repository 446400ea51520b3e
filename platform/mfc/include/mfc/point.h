// CPoint: a position (x, y) with offsets by sizes and differences as sizes.
#pragma once

#include "mfc/size.h"

// Adds arithmetic to POINT without adding data, so it can stand wherever a POINT is expected. The
// compound operators and the POINT and SIZE forms of Offset all go through the two-integer Offset,
// which changes the point in place, while the binary operators return new values.
class CPoint : public POINT {
public:
    constexpr CPoint() : POINT { 0, 0 } {}
    constexpr CPoint(int initX, int initY) : POINT { initX, initY } {}
    constexpr CPoint(POINT initPt) : POINT(initPt) {}
    // Explicit, so a size doesn't turn into a position unnoticed.
    constexpr explicit CPoint(SIZE initSize) : POINT { initSize.cx, initSize.cy } {}
    // Low word x, high word y, signed, as mouse messages pack them.
    constexpr explicit CPoint(DWORD dwPoint)
        : POINT { static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint)) } {}

    constexpr void Offset(int xOffset, int yOffset) {
        x += xOffset;
        y += yOffset;
    }
    constexpr void Offset(POINT point) { Offset(point.x, point.y); }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }

    constexpr bool operator==(const POINT& point) const { return x == point.x && y == point.y; }
    constexpr bool operator!=(const POINT& point) const { return !(*this == point); }
    constexpr CPoint& operator+=(SIZE size) {
        Offset(size);
        return *this;
    }
    constexpr CPoint& operator-=(SIZE size) {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    constexpr CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    constexpr CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    // The difference of two points is a distance, hence a CSize: (10, 20) - (4, 5) gives (6, 15),
    // while subtracting a size gives another point.
    constexpr CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
};
