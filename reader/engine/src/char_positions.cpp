// Character positions of reflowed text as runs.
#include "char_positions.h"

BKCHARPOSITION CharPositions::at(std::size_t column) const {
    for (const Run& run : m_runs) {
        if (column < run.length)
            return run.at(column);
        column -= run.length;
    }
    return back();
}

void CharPositions::insert_front_repeated(BKCHARPOSITION at, std::size_t n) {
    if (n == 0)
        return;
    m_runs.insert(m_runs.begin(), Run { at.delta, at.index, 0, static_cast<std::uint32_t>(n) });
    m_size += n;
}

BKCHARPOSITION CharPositions::split(std::size_t n, CharPositions& rest) {
    rest.clear();
    if (n >= m_size)
        return BKCHARPOSITION {};
    auto run = m_runs.begin();
    std::size_t k = n;
    while (k >= run->length) {
        k -= run->length;
        ++run;
    }
    const BKCHARPOSITION first = run->at(k);
    Run tail = *run;
    tail.index = first.index;
    tail.length -= static_cast<std::uint32_t>(k);
    rest.m_runs.push_back(tail);
    rest.m_runs.insert(rest.m_runs.end(), run + 1, m_runs.end());
    for (Run& r : rest.m_runs)
        r.delta -= first.delta;
    rest.m_size = m_size - n;
    run->length = static_cast<std::uint32_t>(k);
    m_runs.erase(k == 0 ? run : run + 1, m_runs.end());
    m_size = n;
    return first;
}

void CharPositions::clear() {
    m_runs.clear();
    m_size = 0;
}
