// The map between handles and the framework's objects of one kind: objects
// that own their handle, and temporary ones made for a handle the framework
// met without an object, deleted at the application's idle time.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace mfc::detail {

// Object holds its handle in the member Handle_; a temporary's handle is
// cleared before it is deleted, so deleting it never frees the handle.
template <class Base, class Handle, Handle Base::*Handle_>
class HandleMap {
public:
    Base* permanent(Handle h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    Base* temporary(Handle h) const {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    // The object takes h as its own; FALSE when h is 0 or it has one.
    bool attach(Base* object, Handle h) {
        if (h == Handle(0) || object->*Handle_ != Handle(0))
            return false;
        m_permanent[h] = object;
        object->*Handle_ = h;
        return true;
    }
    // The object lets go of its handle, which it answers.
    Handle detach(Base* object) {
        const Handle h = object->*Handle_;
        if (h != Handle(0) && permanent(h) == object)
            m_permanent.erase(h);
        object->*Handle_ = Handle(0);
        return h;
    }

    // The object of h as a T: the permanent one when it is a T, else a
    // temporary T (the same one until the next idle time).
    template <class T>
    T* from_handle(Handle h) {
        if (h == Handle(0))
            return nullptr;
        if (Base* object = permanent(h); object && dynamic_cast<T*>(object))
            return static_cast<T*>(object);
        if (Base* object = temporary(h); object && dynamic_cast<T*>(object))
            return static_cast<T*>(object);
        auto made = std::make_unique<T>();
        made.get()->*Handle_ = h;
        T* result = made.get();
        if (auto it = m_temporary.find(h); it != m_temporary.end())
            m_replaced.push_back(std::move(it->second)); // still valid until idle
        m_temporary[h] = std::move(made);
        return result;
    }

    void delete_temporaries() {
        for (auto& [h, object] : m_temporary)
            object.get()->*Handle_ = Handle(0);
        for (auto& object : m_replaced)
            object.get()->*Handle_ = Handle(0);
        m_temporary.clear();
        m_replaced.clear();
    }
    std::size_t temporary_count() const { return m_temporary.size() + m_replaced.size(); }

private:
    std::unordered_map<Handle, Base*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Base>> m_temporary;
    std::vector<std::unique_ptr<Base>> m_replaced;
};

} // namespace mfc::detail
