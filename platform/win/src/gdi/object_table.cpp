// The process's table of drawing objects: handles from the GDI range,
// handed out round robin so a stale handle rarely names a new object.
#include "gdi/objects.h"

#include "kernel/handle_range.h"
#include "kernel/object_handles.h"

#include <map>

namespace gdi {

namespace {

struct Table {
    kernel::HandleRange range { kernel::GDI_OBJECT_FIRST, kernel::GDI_OBJECT_LAST };
    std::map<HGDIOBJ, std::unique_ptr<Object>> objects;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

HGDIOBJ add_object(std::unique_ptr<Object> object) {
    Table& t = table();
    HGDIOBJ h = t.range.allocate();
    if (h)
        t.objects.emplace(h, std::move(object));
    return h;
}

Object* find_object(HGDIOBJ handle) {
    Table& t = table();
    auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second.get();
}

bool remove_object(HGDIOBJ handle) {
    Table& t = table();
    auto it = t.objects.find(handle);
    if (it == t.objects.end())
        return false;
    t.objects.erase(it);
    t.range.release(handle);
    return true;
}

bool bitmap_size_ok(long long width, long long height) {
    return width > 0 && height > 0 && width <= MAX_BITMAP_SIDE && height <= MAX_BITMAP_SIDE
        && width * height <= MAX_BITMAP_PIXELS;
}

} // namespace gdi
