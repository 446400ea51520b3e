// A device context: its target (a framebuffer, a printer page, a metafile),
// the selected objects, colours, modes, mapping and clipping, and the saved
// states of SaveDC.
#pragma once

#include "gdi/device_caps.h"
#include "gdi/objects.h"

#include <memory>
#include <optional>
#include <vector>

namespace gdi {

class PageSink;
class MetafileRecorder;
class PrintJob;

enum class DcKind { memory, surface, info, printer, metafile };

struct DcState {
    HPEN pen { 0 };
    HBRUSH brush { 0 };
    HFONT font { 0 };
    HBITMAP bitmap { 0 };
    HPALETTE palette { 0 };
    COLORREF bk_color { RGB(255, 255, 255) };
    COLORREF text_color { RGB(0, 0, 0) };
    int bk_mode { OPAQUE };
    int rop2 { R2_COPYPEN };
    UINT text_align { TA_LEFT | TA_TOP };
    POINT position { 0, 0 }; // logical
    int map_mode { MM_TEXT };
    POINT window_org { 0, 0 };
    SIZE window_ext { 1, 1 };
    POINT viewport_org { 0, 0 };
    SIZE viewport_ext { 1, 1 };
    // The program's clip region in device units; none means unclipped.
    std::optional<win::Region> clip;
};

struct DeviceContext : Object {
    DeviceContext();
    ~DeviceContext() override;

    DcKind dc_kind { DcKind::memory };
    DcState state;
    std::vector<DcState> saved;
    const DeviceCaps* caps { &screen_caps() };

    // Raster target: pixels at device (0,0) are target[origin]; the visible
    // region (device units) bounds every drawing; none means the whole target.
    Framebuffer* target { nullptr };
    bool monochrome { false };
    POINT origin { 0, 0 };
    std::optional<win::Region> visible;

    PageSink* sink { nullptr };                  // a printer page being drawn
    std::unique_ptr<MetafileRecorder> recorder;  // a metafile DC's records
    std::unique_ptr<PrintJob> job;               // a printer DC's document

    // Where drawing may reach, in device units: the visible part of the
    // target cut by the program's clip region.
    win::Region effective_clip() const;
};

DeviceContext* find_dc(HDC hdc);

// A DC over pixels owned elsewhere: `origin` is where device (0,0) lies in
// the framebuffer and `visible` (device units) where drawing may reach. The
// window layer makes its window DCs this way and keeps `visible` current.
HDC create_surface_dc(Framebuffer& target, POINT origin, const win::Region& visible);
void set_surface_visible(HDC hdc, POINT origin, const win::Region& visible);

// Points a memory DC at a bitmap's pixels.
void attach_bitmap(DeviceContext& dc, Bitmap& bmp);
HDC create_printer_dc_object(const DeviceCaps& caps, std::unique_ptr<PrintJob> job, bool info);
HDC create_metafile_dc(std::unique_ptr<MetafileRecorder> recorder);

// The selected object of a kind, falling back to the stock default.
struct Pen* selected_pen(const DeviceContext& dc);
struct Brush* selected_brush(const DeviceContext& dc);
struct Font* selected_font(const DeviceContext& dc);

// Colours resolved as the device shows them: palette indices looked up in
// the selected palette, and black or white on a monochrome target.
std::uint32_t device_color(const DeviceContext& dc, COLORREF color);

} // namespace gdi
