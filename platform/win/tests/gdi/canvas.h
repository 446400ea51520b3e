// A memory DC over a colour bitmap of a given size, white to start, for the
// drawing tests, with pixel reads and a PNG to look at.
#pragma once

#include "gdi/png.h"

#include <windows.h>

#include <string>

namespace gditest {

class Canvas {
public:
    Canvas(int width, int height, HDC reference = 0) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(reference);
        m_bitmap = CreateBitmap(width, height, 1, 24, nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        PatBlt(m_dc, 0, 0, width, height, WHITENESS);
    }
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixel in device units, whatever the mapping mode.
    COLORREF at(int x, int y) const {
        SaveDC(m_dc);
        SetMapMode(m_dc, MM_TEXT);
        SetWindowOrg(m_dc, 0, 0);
        SetViewportOrg(m_dc, 0, 0);
        SelectClipRgn(m_dc, 0);
        COLORREF c = GetPixel(m_dc, x, y);
        RestoreDC(m_dc, -1);
        return c;
    }
    // The rows as text: '#' for black, '.' for white, '?' for anything else.
    std::string rows(int x0, int y0, int x1, int y1) const {
        std::string s;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                COLORREF c = at(x, y);
                s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : '?';
            }
            s += '\n';
        }
        return s;
    }
    int count(COLORREF color) const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += at(x, y) == color;
        return n;
    }
    void save(const std::string& host_path) const { gdi::save_png(m_bitmap, host_path); }

private:
    int m_width;
    int m_height;
    HDC m_dc { 0 };
    HBITMAP m_bitmap { 0 };
    HGDIOBJ m_old { 0 };
};

} // namespace gditest
