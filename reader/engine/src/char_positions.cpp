// Character positions of reflowed text as runs.
#include "char_positions.h"

// Walks the runs, taking each run's length off the column until it falls inside one: with runs of
// 5 and 3, column 6 is character 1 of the second.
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

void CharPositions::clear() {
    m_runs.clear();
    m_size = 0;
}
