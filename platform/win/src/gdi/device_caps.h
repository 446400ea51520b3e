// What each kind of device answers to GetDeviceCaps: the headless screen and
// the printers' pages.
#pragma once

namespace gdi {

struct DeviceCaps {
    int technology;
    int horz_mm;
    int vert_mm;
    int horz_res;
    int vert_res;
    int bits_pixel;
    int planes;
    int logpixels_x;
    int logpixels_y;
    int raster_caps;
};

// 640x480 at 96 dots per inch, 24-bit colour, no palette.
const DeviceCaps& screen_caps();

} // namespace gdi
