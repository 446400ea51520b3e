// The vectors a search fills, kept with their room between the searches of
// a document, so that a search does not map fresh memory and fault it in.
#pragma once

#include "result_set.h"

#include <cstddef>
#include <vector>

namespace librane {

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
