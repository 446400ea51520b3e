// Point: a position, x to the right and y downwards, in pixels.
#pragma once

class Point {
public:
    Point() = default;
    Point(long x, long y) : m_x(x), m_y(y) {}

    long X() const { return m_x; }
    long Y() const { return m_y; }
    long& X() { return m_x; }
    long& Y() { return m_y; }

    friend bool operator==(const Point&, const Point&) = default;

private:
    long m_x{ 0 };
    long m_y{ 0 };
};
