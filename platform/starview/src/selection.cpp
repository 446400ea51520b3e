// Selection: a range turned into positions of a given text.
#include "starview/selection.h"

#include <algorithm>

namespace {

std::size_t position_in(long bound, std::size_t length) {
    if (bound <= 0)
        return 0;
    if (bound >= SELECTION_END || static_cast<std::size_t>(bound) > length)
        return length;
    return static_cast<std::size_t>(bound);
}

} // namespace

std::pair<std::size_t, std::size_t> Selection::InText(std::size_t length) const {
    std::size_t a = position_in(m_min, length);
    std::size_t b = position_in(m_max, length);
    return { std::min(a, b), std::max(a, b) };
}
