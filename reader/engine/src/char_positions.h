// Where the characters of a reflowed line came from, kept as runs: the text
// of a record is one run of consecutive text indexes, a joining blank or an
// indent one run that repeats a single position. A line holds a handful of
// runs against a hundred characters or more, so that appending a record,
// breaking a line off and caching it cost by the run, not by the character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a character of a reflowed line came from: records after the line's
// start record, and the text index in that record. Wider than the 8-bit
// fields of old so that long paragraphs and records never wrap.
struct BKCHARPOSITION {
    std::uint32_t delta { 0 };
    std::uint16_t index { 0 };
};

class CharPositions {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Of positions that are not empty: character `column`'s (a column past
    // the last character stands at the last), the first's and the last's.
    BKCHARPOSITION at(std::size_t column) const;
    BKCHARPOSITION front() const { return m_runs.front().at(0); }
    BKCHARPOSITION back() const { return m_runs.back().at(m_runs.back().length - 1); }

    // `n` characters of record `delta`, from text index `index` on.
    void append_text(std::uint32_t delta, std::uint16_t index, std::size_t n) {
        append(Run { delta, index, 1, static_cast<std::uint32_t>(n) });
    }
    // `n` characters that all stand at `at`.
    void append_repeated(BKCHARPOSITION at, std::size_t n) {
        append(Run { at.delta, at.index, 0, static_cast<std::uint32_t>(n) });
    }
    void insert_front_repeated(BKCHARPOSITION at, std::size_t n);
    // Keeps the first `n` characters and puts the others in `rest` (in its
    // own storage), their records counted from the record of the first of
    // them. Returns where that one stood before (nothing when none is left).
    // (Inline: it runs for every display line.)
    BKCHARPOSITION split(std::size_t n, CharPositions& rest);
    void clear();

private:
    struct Run {
        std::uint32_t delta;
        std::uint16_t index;
        std::uint16_t step;   // 1 through a record's text, 0 for a repeated position
        std::uint32_t length;
        BKCHARPOSITION at(std::size_t k) const {
            return BKCHARPOSITION { delta, static_cast<std::uint16_t>(index + step * k) };
        }
    };
    void append(Run run) {
        if (run.length == 0)
            return;
        m_runs.push_back(run);
        m_size += run.length;
    }

    std::vector<Run> m_runs;
    std::size_t m_size { 0 };
};

inline BKCHARPOSITION CharPositions::split(std::size_t n, CharPositions& rest) {
    rest.m_runs.clear();
    rest.m_size = 0;
    if (n >= m_size)
        return BKCHARPOSITION {};
    // A line breaks in its last record as a rule: the run broken is looked
    // for from the end.
    std::size_t last = m_runs.size() - 1;
    std::size_t after = m_size - n;   // characters in the run broken and after it
    while (after > m_runs[last].length) {
        after -= m_runs[last].length;
        --last;
    }
    Run& broken = m_runs[last];
    const auto kept = static_cast<std::uint32_t>(broken.length - after);
    const BKCHARPOSITION first = broken.at(kept);
    rest.m_runs.push_back(Run { 0, first.index, broken.step, static_cast<std::uint32_t>(after) });
    for (std::size_t k = last + 1; k < m_runs.size(); ++k) {
        Run run = m_runs[k];
        run.delta -= first.delta;
        rest.m_runs.push_back(run);
    }
    rest.m_size = m_size - n;
    broken.length = kept;
    m_runs.resize(kept == 0 ? last : last + 1);
    m_size = n;
    return first;
}
