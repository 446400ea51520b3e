// The live-object registry behind every engine handle.
#include "handle_registry.h"

#include <unordered_map>

namespace {

struct Registry {
    std::unordered_map<std::uint32_t, std::unique_ptr<EngineObject>> objects;
    std::uint32_t next { 1 };
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::uint32_t registry_add(std::unique_ptr<EngineObject> object) {
    Registry& r = registry();
    // A counter that only wraps after 4 billion objects, skipping 0 and any
    // id still alive, keeps a stale handle from naming a new object.
    while (r.next == 0 || r.objects.contains(r.next))
        ++r.next;
    const std::uint32_t id = r.next++;
    object->m_id = id;
    r.objects.emplace(id, std::move(object));
    return id;
}

EngineObject* registry_look_up(std::uint32_t id, ObjectKind kind) {
    Registry& r = registry();
    auto it = r.objects.find(id);
    if (it == r.objects.end())
        return nullptr;
    registry_last_found = { id, it->second.get() };
    return it->second->kind() == kind ? it->second.get() : nullptr;
}

std::unique_ptr<EngineObject> registry_remove(std::uint32_t id) {
    Registry& r = registry();
    auto it = r.objects.find(id);
    if (it == r.objects.end())
        return nullptr;
    std::unique_ptr<EngineObject> object = std::move(it->second);
    r.objects.erase(it);
    if (registry_last_found.id == id)
        registry_last_found = {};
    return object;
}
