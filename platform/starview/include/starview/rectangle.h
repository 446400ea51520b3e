// Rectangle: a position and a size; right and bottom lie just outside it, as
// in the window layer's RECT.
#pragma once

#include "starview/point.h"
#include "starview/size.h"

// A unit that also declares the drawing call Rectangle(hdc, ...) names this
// type as `class Rectangle`.
class Rectangle {
public:
    Rectangle() = default;
    Rectangle(const Point& top_left, const Size& size) : m_top_left(top_left), m_size(size) {}

    const Point& TopLeft() const { return m_top_left; }
    const Size& GetSize() const { return m_size; }
    long Left() const { return m_top_left.X(); }
    long Top() const { return m_top_left.Y(); }
    long Right() const { return m_top_left.X() + m_size.Width(); }
    long Bottom() const { return m_top_left.Y() + m_size.Height(); }

    friend bool operator==(const Rectangle&, const Rectangle&) = default;

private:
    Point m_top_left;
    Size m_size;
};
