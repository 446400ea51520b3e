// TList<T>: a List of T that owns its objects: inserted objects are freed
// with the list, and a removed one is handed back to the caller.
#pragma once

#include "starview/list.h"

#include <memory>

template <class T> class TList {
public:
    explicit TList(std::uint16_t block = 16, std::uint16_t grow = 16) : m_list(block, grow) {}
    ~TList() { Clear(); }
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;

    // Takes ownership of `object`; it becomes the current entry.
    void Insert(T* object, std::size_t pos = LIST_APPEND) { m_list.Insert(object, pos); }
    void Insert(std::unique_ptr<T> object, std::size_t pos = LIST_APPEND) { Insert(object.release(), pos); }
    // Takes `object` out of the list; null when the list does not hold it.
    std::unique_ptr<T> Remove(T* object) {
        return std::unique_ptr<T>(static_cast<T*>(m_list.Remove(object)));
    }
    void Clear() {
        while (void* object = m_list.Remove(std::size_t{ 0 }))
            delete static_cast<T*>(object);
    }

    std::size_t Count() const { return m_list.Count(); }
    T* GetObject(std::size_t pos) const { return static_cast<T*>(m_list.GetObject(pos)); }
    T* GetCurObject() const { return static_cast<T*>(m_list.GetCurObject()); }
    T* First() { return static_cast<T*>(m_list.First()); }
    T* Next() { return static_cast<T*>(m_list.Next()); }

private:
    List m_list;
};
