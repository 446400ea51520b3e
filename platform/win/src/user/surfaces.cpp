// Framebuffers of top-level windows, kept the size of the window, and the
// damage region of each since the display last took it.
#include "user/surfaces.h"

#include "user/window_dc.h"
#include "user/window_manager.h"

#include <algorithm>
#include <map>
#include <memory>

namespace user {
namespace {

// Owns one framebuffer for each top-level window drawn so far, together with the region changed
// since it was last taken. surface_of creates or resizes the buffer on demand, drawing code
// reports changes through add_damage, and the listener hears when damage first appears so that
// take_damage can be called. Whenever a buffer is replaced or dropped, open window DCs are
// retargeted, since they would otherwise point at freed pixels.
struct Surface {
    std::unique_ptr<gdi::Framebuffer> pixels;
    win::Region damage;
};

struct Surfaces {
    std::map<HWND, Surface> by_window;
    std::function<void(HWND)> listener;
    SurfaceMemory memory;
};

Surfaces& surfaces() {
    static Surfaces s;
    return s;
}

// A resized window keeps what it showed at its top left; the rest starts
// black until painted (and the whole window is invalid after a resize).
void remake(HWND top, Surface& s, int width, int height) {
    std::optional<gdi::LentPixels> lent;
    if (surfaces().memory)
        lent = surfaces().memory(top, width, height);
    std::unique_ptr<gdi::Framebuffer> next;
    if (lent) {
        next = std::make_unique<gdi::Framebuffer>(width, height, std::move(*lent));
        // Lent memory may hold anything, so it is blanked before the old picture is copied in.
        std::fill_n(next->data(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    } else {
        next = std::make_unique<gdi::Framebuffer>(width, height);
    }
    if (s.pixels) {
        // Only the overlap is copied: going from 300x200 to 400x150 keeps 300x150 pixels.
        int w = std::min(next->width(), s.pixels->width());
        int h = std::min(next->height(), s.pixels->height());
        for (int y = 0; y < h; ++y)
            std::copy_n(s.pixels->row(y), w, next->row(y));
    }
    // The old buffer is freed here, so the copy above must come first and the DCs must be
    // retargeted before anything draws again.
    s.pixels = std::move(next);
    s.damage = win::Region(s.pixels->bounds());
    retarget_window_dcs(top, s.pixels.get());
}

void fit(HWND top, Surface& s, int width, int height) {
    // A window of zero width or height still gets a buffer of at least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!s.pixels || s.pixels->width() != width || s.pixels->height() != height)
        remake(top, s, width, height);
}

} // namespace

// The pointer holds only until the buffer is remade or forgotten, so ask again after a resize and
// do not keep it.
gdi::Framebuffer* surface_of(HWND top) {
    Window* w = WindowManager::get().find_live(top);
    if (!w || w->parent)
        return nullptr;
    Surface& s = surfaces().by_window[top];
    fit(top, s, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    return s.pixels.get();
}

win::Region take_damage(HWND top) {
    auto& all = surfaces().by_window;
    auto it = all.find(top);
    if (it == all.end())
        return {};
    win::Region out = std::move(it->second.damage);
    it->second.damage.clear();
    return out;
}

void set_surface_memory(SurfaceMemory provider) { surfaces().memory = std::move(provider); }

void renew_surface(HWND top) {
    auto& all = surfaces().by_window;
    auto it = all.find(top);
    // A window without a buffer is skipped; surface_of will ask the provider when it makes the
    // first one.
    if (it != all.end() && it->second.pixels)
        remake(top, it->second, it->second.pixels->width(), it->second.pixels->height());
}

void set_damage_listener(std::function<void(HWND)> listener) { surfaces().listener = std::move(listener); }

void add_damage(HWND top, const win::Region& area) {
    if (area.empty())
        return;
    auto& all = surfaces().by_window;
    auto it = all.find(top);
    if (it == all.end())
        return;
    // Read before the new area is added, since the listener is told only when damage goes from
    // none to some: ten drawings between two take_damage calls notify it once.
    bool was_clean = it->second.damage.empty();
    it->second.damage.unite(area);
    it->second.damage.intersect(it->second.pixels->bounds());
    if (was_clean && !it->second.damage.empty() && surfaces().listener)
        surfaces().listener(top);
}

void forget_surface(HWND top) {
    // The DCs let go of the buffer before the erase frees it.
    retarget_window_dcs(top, nullptr);
    surfaces().by_window.erase(top);
}

void reset_surfaces() { surfaces().by_window.clear(); }

} // namespace user
