// The array behind CObArray, CPtrArray, CWordArray and CStringArray:
// elements in one contiguous block that grows by a step the owner chooses.
#pragma once

#include "mfc/position.h"
#include "win/types.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace mfc::detail {

template <class T, class Arg = T>
class GrowArray {
public:
    GrowArray() = default;
    GrowArray(const GrowArray&) = delete;
    GrowArray& operator=(const GrowArray&) = delete;

    int GetSize() const { return m_size; }
    int GetUpperBound() const { return m_size - 1; }
    // New elements are zero (empty texts); nGrowBy >= 0 sets the step by
    // which the block grows when an element is added past its end.
    void SetSize(int nNewSize, int nGrowBy = -1) {
        if (nNewSize < 0)
            collection_fault("array size is negative");
        if (nGrowBy >= 0)
            m_grow_by = nGrowBy;
        reserve(nNewSize, m_allocated > 0); // the first block is the size asked for
        for (int i = nNewSize; i < m_size; ++i)
            m_data[static_cast<std::size_t>(i)] = T {};
        m_size = nNewSize;
    }
    // Drops the room kept beyond the last element.
    void FreeExtra() { reallocate(m_size); }
    void RemoveAll() {
        m_data.reset();
        m_size = m_allocated = 0;
    }

    T GetAt(int nIndex) const { return m_data[checked(nIndex)]; }
    void SetAt(int nIndex, Arg value) { m_data[checked(nIndex)] = value; }
    T& ElementAt(int nIndex) { return m_data[checked(nIndex)]; }
    T operator[](int nIndex) const { return GetAt(nIndex); }
    T& operator[](int nIndex) { return ElementAt(nIndex); }
    const T* GetData() const { return m_data.get(); }
    T* GetData() { return m_data.get(); }

    // Sets the element at nIndex, growing the array to hold it.
    void SetAtGrow(int nIndex, Arg value) {
        if (nIndex < 0)
            collection_fault("array index is negative");
        T copy = value; // value may be an element the growth moves
        if (nIndex >= m_size)
            grow_to(nIndex + 1);
        m_data[static_cast<std::size_t>(nIndex)] = std::move(copy);
    }
    int Add(Arg value) {
        int index = m_size;
        SetAtGrow(index, value);
        return index;
    }
    // nCount copies of value before nIndex; an index past the end grows the
    // array to it.
    void InsertAt(int nIndex, Arg value, int nCount = 1) {
        if (nIndex < 0 || nCount < 0)
            collection_fault("array insert out of range");
        T copy = value;
        int old_size = m_size;
        grow_to(std::max(nIndex, old_size) + nCount);
        if (nIndex < old_size)
            std::move_backward(m_data.get() + nIndex, m_data.get() + old_size, m_data.get() + old_size + nCount);
        std::fill(m_data.get() + nIndex, m_data.get() + nIndex + nCount, copy);
    }
    void InsertAt(int nStartIndex, const GrowArray* pNewArray) {
        GrowArray copy_source_first; // the array may insert itself
        for (int i = 0; i < pNewArray->m_size; ++i)
            copy_source_first.Add(pNewArray->m_data[static_cast<std::size_t>(i)]);
        for (int i = 0; i < copy_source_first.m_size; ++i)
            InsertAt(nStartIndex + i, copy_source_first.m_data[static_cast<std::size_t>(i)]);
    }
    void RemoveAt(int nIndex, int nCount = 1) {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_size)
            collection_fault("array remove out of range");
        std::move(m_data.get() + nIndex + nCount, m_data.get() + m_size, m_data.get() + nIndex);
        std::fill(m_data.get() + m_size - nCount, m_data.get() + m_size, T {});
        m_size -= nCount;
    }

protected:
    // The number of elements the block has room for.
    int allocated() const { return m_allocated; }

private:
    std::size_t checked(int nIndex) const {
        if (nIndex < 0 || nIndex >= m_size)
            collection_fault("array index out of range");
        return static_cast<std::size_t>(nIndex);
    }
    // Without a step of its own the block grows by an eighth of its size,
    // at least 4 and at most 1024 elements.
    int step() const { return m_grow_by > 0 ? m_grow_by : std::clamp(m_size / 8, 4, 1024); }
    void grow_to(int size) {
        reserve(size, true);
        m_size = size;
    }
    void reserve(int size, bool by_step) {
        if (size <= m_allocated)
            return;
        reallocate(by_step ? std::max(size, m_allocated + step()) : size);
    }
    void reallocate(int room) {
        auto data = std::make_unique<T[]>(static_cast<std::size_t>(room));
        std::move(m_data.get(), m_data.get() + std::min(m_size, room), data.get());
        m_data = std::move(data);
        m_allocated = room;
    }

    std::unique_ptr<T[]> m_data;
    int m_size { 0 };
    int m_allocated { 0 };
    int m_grow_by { 0 };
};

} // namespace mfc::detail
