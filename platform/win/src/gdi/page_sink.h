// What a printer page receives instead of pixels: fills, lines, text runs
// and images in device units, each with the clip that holds for it.
#pragma once

#include "gdi/framebuffer.h"
#include "region/region.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gdi {

struct RealizedFont;

struct TextRun {
    const RealizedFont* font { nullptr };
    POINT baseline { 0, 0 }; // the first character's origin
    std::string text;        // code page 1252
    std::vector<int> advances; // device pixels, one per character
    std::uint32_t color { 0 };
};

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void fill(const win::Region& area, std::uint32_t color) = 0;
    // From a to b, the end point left out, as a pen of `width` pixels.
    virtual void line(POINT a, POINT b, std::uint32_t color, int width, const win::Region& clip) = 0;
    virtual void text(const TextRun& run, const win::Region& clip) = 0;
    // The pixels of `src` (0x00RRGGBB) shown over `dest`, same size.
    virtual void image(const RECT& dest, const Framebuffer& src, POINT src_origin, const win::Region& clip) = 0;
};

} // namespace gdi
