// Selection: a range of character positions in an edit; a bound of
// SELECTION_END (32767) or beyond the text stands for the end of the text.
#pragma once

#include <cstddef>
#include <utility>

constexpr long SELECTION_END = 32767;

class Selection {
public:
    Selection() = default;
    // A caret at `pos` (an empty selection).
    explicit Selection(long pos) : m_min(pos), m_max(pos) {}
    Selection(long a, long b) : m_min(a), m_max(b) {}

    long Min() const { return m_min; }
    long Max() const { return m_max; }

    // The positions in a text of `length` characters, in order: "end" and
    // bounds past the text become `length`, negative bounds 0.
    std::pair<std::size_t, std::size_t> InText(std::size_t length) const;

    friend bool operator==(const Selection&, const Selection&) = default;

private:
    long m_min{ 0 };
    long m_max{ 0 };
};
