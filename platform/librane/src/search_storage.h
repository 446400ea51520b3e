// The vectors a search fills, kept with their room between the searches of
// a document, so that a search does not map fresh memory and fault it in.
#pragma once

#include "result_set.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace librane {

// Reserves room for n elements. Fresh room of many pages (the first search
// of a process, or of a document, on a large book) has its pages made in
// one call rather than one fault at a time as the search fills them; the
// room is filled at once anyway. Where the kernel cannot, the pages fault
// in as before.
template <typename T>
void reserve_populated(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity())
        return;
    v.reserve(n);
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(v.data()) + page - 1) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(v.data() + v.capacity()) & ~(page - 1);
    if (end < first + 8 * page)
        return;
    // Room the allocator had in use before is there already: only fresh
    // room (its last page not yet made) is worth the call.
    unsigned char made = 0;
    if (::mincore(reinterpret_cast<void*>(end - page), page, &made) == 0 && !(made & 1))
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

template <typename T>
class Spares {
public:
    // An empty vector, with the room of one given back before when there is.
    std::vector<T> take() {
        if (m_spare.empty())
            return {};
        std::vector<T> v = std::move(m_spare.back());
        m_spare.pop_back();
        return v;
    }
    void give(std::vector<T>&& v) {
        if (v.capacity() == 0 || m_spare.size() >= MAX_SPARES)
            return;
        v.clear();
        m_spare.push_back(std::move(v));
    }

private:
    // A search holds a few at once (one per operand of an and, or, not).
    static constexpr std::size_t MAX_SPARES = 4;
    std::vector<std::vector<T>> m_spare;
};

struct SearchStorage {
    Spares<TopicHits> topics;
    Spares<PostingRef> refs;
};

} // namespace librane
