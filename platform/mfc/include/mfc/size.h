// CSize: a width and height (cx, cy) with arithmetic.
#pragma once

#include "win/types.h"

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE { 0, 0 } {}
    constexpr CSize(int initCX, int initCY) : SIZE { initCX, initCY } {}
    constexpr CSize(SIZE initSize) : SIZE(initSize) {}
    // Low word cx, high word cy, as the window layer packs them.
    constexpr explicit CSize(DWORD dwSize)
        : SIZE { static_cast<short>(LOWORD(dwSize)), static_cast<short>(HIWORD(dwSize)) } {}

    constexpr bool operator==(const SIZE& size) const { return cx == size.cx && cy == size.cy; }
    constexpr bool operator!=(const SIZE& size) const { return !(*this == size); }
    constexpr CSize& operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    constexpr CSize& operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }
    constexpr CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    constexpr CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
};
