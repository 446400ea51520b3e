// Size: a width and a height, in pixels unless a caller says otherwise.
#pragma once

class Size {
public:
    Size() = default;
    Size(long width, long height) : m_width(width), m_height(height) {}

    long Width() const { return m_width; }
    long Height() const { return m_height; }
    long& Width() { return m_width; }
    long& Height() { return m_height; }

    friend bool operator==(const Size&, const Size&) = default;

private:
    long m_width{ 0 };
    long m_height{ 0 };
};
