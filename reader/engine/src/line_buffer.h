// The characters or attributes of a line while reflow builds it and after it
// is cached: a growable array whose copies are made in place (a reflowed
// line is copied a few times on its way into the cache).
#pragma once

#include "short_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

template <typename T>
class LineBuffer {
    static_assert(sizeof(T) == 1 && std::is_trivially_copyable_v<T>);

public:
    LineBuffer() = default;
    // A copy holds the elements only (a reflow checkpoint keeps one).
    LineBuffer(const LineBuffer& other) { *this = other; }
    LineBuffer& operator=(const LineBuffer& other) {
        if (this != &other) {
            clear();
            if (!other.empty())
                append(other.m_data.get(), other.m_size);
        }
        return *this;
    }
    LineBuffer(LineBuffer&&) noexcept = default;
    LineBuffer& operator=(LineBuffer&&) noexcept = default;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The elements, followed by a zero one (so that a text is a C string),
    // and, once there are any, 64 more that may be read (whatever they
    // hold), for scans that look at 64 at a time.
    const T* data() const { return m_data ? m_data.get() : &zero; }
    T back() const { return m_data[m_size - 1]; }

    void clear() { set_size(0); }
    void push_back(T value) {
        reserve(m_size + 1);
        m_data[m_size] = value;
        set_size(m_size + 1);
    }
    void append(const T* from, std::size_t n) {
        reserve(m_size + n);
        copy_short(m_data.get() + m_size, from, n);
        set_size(m_size + n);
    }
    // Room for `most` elements after the last, to be written there and
    // then taken in by `extend` (a truncate to the size leaves the buffer as
    // it was), so that a text is made straight into the buffer.
    T* room_after(std::size_t most) {
        reserve(m_size + most);
        return m_data.get() + m_size;
    }
    void extend(std::size_t n) { set_size(m_size + n); }
    void append_repeated(std::size_t n, T value) {
        reserve(m_size + n);
        std::fill_n(m_data.get() + m_size, n, value);
        set_size(m_size + n);
    }
    void insert_front(std::size_t n, T value) {
        reserve(m_size + n);
        std::memmove(m_data.get() + n, m_data.get(), m_size);
        std::fill_n(m_data.get(), n, value);
        set_size(m_size + n);
    }
    // Of a buffer of `n` elements or more: keeps the first `n`.
    void truncate(std::size_t n) { set_size(n); }
    // Becomes the elements of `other` from `from` on.
    void assign_tail(const LineBuffer& other, std::size_t from) {
        const std::size_t n = other.m_size - from;
        reserve(n);
        copy_short(m_data.get(), other.m_data.get() + from, n);
        set_size(n);
    }
    void swap(LineBuffer& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    static constexpr T zero {};
    static constexpr std::size_t readable = 64;

    // Room for `n` elements, the zero after them and the 64 that may be
    // read; the buffer at least doubles, so that a paragraph's appends
    // cost no more than its copies.
    void reserve(std::size_t n) {
        if (n + readable < m_capacity)
            return;
        const std::size_t capacity = std::max<std::size_t>({ n + 1 + readable, 2 * m_capacity, 64 });
        std::unique_ptr<T[]> grown(new T[capacity]());
        if (m_size != 0)
            std::memcpy(grown.get(), m_data.get(), m_size);
        m_data = std::move(grown);
        m_capacity = capacity;
    }
    void set_size(std::size_t n) {
        m_size = n;
        if (m_data)
            m_data[n] = zero;
    }
    std::unique_ptr<T[]> m_data;
    std::size_t m_size { 0 };
    std::size_t m_capacity { 0 };   // elements, the zero and the readable ones included
};
