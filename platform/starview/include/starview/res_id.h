// ResId: a resource's number together with the kind it is looked up as and,
// optionally, the resource manager of the module that holds it.
#pragma once

#include "starview/resource_type.h"

#include <cstdint>

class ResMgr;

class ResId {
public:
    // The kind is left open for the class that takes the id to set it.
    explicit ResId(std::uint16_t id, ResMgr* manager = nullptr) : m_id(id), m_manager(manager) {}

    std::uint16_t GetId() const { return m_id; }
    ResourceType GetType() const { return m_type; }
    // The manager the id names, else null (the current one is used).
    ResMgr* GetResMgr() const { return m_manager; }

    // The same id looked up as `type`; a kind already given stays.
    ResId As(ResourceType type) const;

private:
    std::uint16_t m_id;
    ResourceType m_type{ ResourceType::none };
    ResMgr* m_manager;
};
