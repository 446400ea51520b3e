// The engine's registry of live objects: every handle the engine hands out
// is an id looked up here with the kind it must have, so stale, destroyed
// and wrongly kinded handles are refused without touching freed memory.
#pragma once

#include "book_engine.h"

#include <cstdint>
#include <memory>

enum class ObjectKind : std::uint8_t { session, book, view, footnote, link, list };

struct EngineObject {
    explicit EngineObject(ObjectKind kind) : m_kind(kind) {}
    virtual ~EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ObjectKind kind() const { return m_kind; }
    std::uint32_t id() const { return m_id; }

private:
    friend std::uint32_t registry_add(std::unique_ptr<EngineObject>);
    ObjectKind m_kind;
    std::uint32_t m_id { 0 };
};

// Takes ownership and returns the new id (never 0; ids are not reused soon).
std::uint32_t registry_add(std::unique_ptr<EngineObject> object);
// The object found last (id 0: none); a view is looked up for every display
// line, so that look-up is made in place.
struct RegistryLastFound {
    std::uint32_t id { 0 };
    EngineObject* object { nullptr };
};
inline RegistryLastFound registry_last_found;
// The live object with this id and kind, or null, looked up in the table.
EngineObject* registry_look_up(std::uint32_t id, ObjectKind kind);
inline EngineObject* registry_find(std::uint32_t id, ObjectKind kind) {
    const RegistryLastFound& last = registry_last_found;
    if (id != 0 && id == last.id)
        return last.object->kind() == kind ? last.object : nullptr;
    return registry_look_up(id, kind);
}
// Removes the object from the registry (its handle is dead from now on) and
// hands it back for destruction.
std::unique_ptr<EngineObject> registry_remove(std::uint32_t id);

inline std::uint32_t mask_handle(std::uint32_t id) { return id ^ BK_HANDLE_MASK; }

// Typed look-ups. T declares `static constexpr ObjectKind object_kind`.
template <class T>
T* find_plain(std::uint32_t handle) {
    return static_cast<T*>(registry_find(handle, T::object_kind));
}
template <class T>
T* find_masked(std::uint32_t handle) {
    return find_plain<T>(mask_handle(handle));
}
// Whether a masked handle is the object found last, of kind T: then it is
// live without a look-up (a caller's path that must make no call).
template <class T>
bool is_last_found_masked(std::uint32_t handle) {
    const std::uint32_t id = mask_handle(handle);
    const RegistryLastFound& last = registry_last_found;
    return id != 0 && id == last.id && last.object->kind() == T::object_kind;
}
