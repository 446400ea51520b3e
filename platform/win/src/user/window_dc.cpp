// GetDC, GetWindowDC and ReleaseDC: surface DCs of the drawing layer over a
// top-level window's framebuffer, each remembered until released so that
// what it could reach becomes that window's damage.
#include "user/window_dc.h"

#include "gdi/device_context.h"
#include "user/surfaces.h"
#include "user/visible_region.h"

#include <map>

namespace user {

// The window DCs handed out and not yet released.
struct OpenDc {
    HWND top;
    win::Region reach; // framebuffer coordinates
};

std::map<HDC, OpenDc>& open_dcs() {
    static std::map<HDC, OpenDc> m;
    return m;
}

HDC open_window_dc(Window& w, bool client, const win::Region* limit) {
    Window* top = top_level_of(w);
    gdi::Framebuffer* pixels = top ? surface_of(top->hwnd) : nullptr;
    if (!pixels)
        return 0;
    win::Region reach = visible_region(w, client);
    if (limit)
        reach.intersect(*limit);
    POINT origin = surface_offset(w, client);
    win::Region device = reach;
    device.offset(-origin.x, -origin.y);
    HDC dc = gdi::create_surface_dc(*pixels, origin, device);
    if (dc)
        open_dcs()[dc] = OpenDc { top->hwnd, std::move(reach) };
    return dc;
}

bool close_window_dc(HDC hdc) {
    auto it = open_dcs().find(hdc);
    if (it == open_dcs().end())
        return false;
    add_damage(it->second.top, it->second.reach);
    open_dcs().erase(it);
    DeleteDC(hdc);
    return true;
}

void retarget_window_dcs(HWND top, gdi::Framebuffer* pixels) {
    // What a DC of a window that went away draws lands in a pixel nobody shows.
    static gdi::Framebuffer nowhere(1, 1);
    for (auto& [dc, open] : open_dcs()) {
        if (open.top != top || top == 0)
            continue;
        if (gdi::DeviceContext* d = gdi::find_dc(dc)) {
            d->target = pixels ? pixels : &nowhere;
            if (!pixels) {
                gdi::set_surface_visible(dc, POINT { 0, 0 }, win::Region());
                open.reach.clear();
            }
        }
    }
}

void reset_window_dcs() {
    for (auto& [dc, open] : open_dcs())
        DeleteDC(dc);
    open_dcs().clear();
}

} // namespace user

HDC GetDC(HWND hwnd) {
    if (hwnd == 0) {
        // The screen: an information DC for measuring, released like the others.
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        if (dc)
            user::open_dcs()[dc] = user::OpenDc { 0, {} };
        return dc;
    }
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    return w ? user::open_window_dc(*w, true) : 0;
}

HDC GetWindowDC(HWND hwnd) {
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    return w ? user::open_window_dc(*w, false) : 0;
}

int ReleaseDC(HWND, HDC hdc) { return user::close_window_dc(hdc) ? 1 : 0; }
