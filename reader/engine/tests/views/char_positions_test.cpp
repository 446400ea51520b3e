// Character positions kept as runs: breaking a line at every kind of place
// (inside a run, on a run's edge, inside the indent, past the end) keeps
// the positions of both parts, and the part after the break counts its
// records from its own first character.
#include "char_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Expanded = std::vector<std::pair<std::uint32_t, std::uint16_t>>;

Expanded expand(const CharPositions& positions) {
    Expanded out;
    for (std::size_t column = 0; column < positions.size(); ++column) {
        const BKCHARPOSITION at = positions.at(column);
        out.emplace_back(at.delta, at.index);
    }
    return out;
}

// "  alpha beta": an indent of two at the first character's index, record
// 0's text from index 4, the joining blank, record 1's text from index 0.
CharPositions paragraph() {
    CharPositions positions;
    positions.append_text(0, 4, 5);
    positions.append_repeated(BKCHARPOSITION { 0, 8 }, 1);
    positions.append_text(1, 0, 4);
    positions.insert_front_repeated(BKCHARPOSITION { 0, 4 }, 2);
    return positions;
}

const Expanded whole {
    { 0, 4 }, { 0, 4 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 7 }, { 0, 8 }, { 0, 8 }, { 1, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 },
};

TEST(CharPositions, RunsReadBackCharacterByCharacter) {
    const CharPositions positions = paragraph();
    ASSERT_EQ(positions.size(), whole.size());
    EXPECT_EQ(expand(positions), whole);
    EXPECT_EQ(positions.front().index, 4);
    EXPECT_EQ(positions.back().delta, 1u);
    EXPECT_EQ(positions.back().index, 3);
    // A column past the last character stands at the last character.
    EXPECT_EQ(positions.at(whole.size() + 5).index, 3);
}

TEST(CharPositions, ASplitKeepsBothPartsAndRebasesTheRest) {
    for (std::size_t n : { 0u, 1u, 2u, 7u, 8u, 10u, 11u, 12u, 20u }) {
        CharPositions kept = paragraph();
        CharPositions rest;
        rest.append_text(7, 7, 7);   // whatever it held is replaced
        const BKCHARPOSITION first = kept.split(n, rest);
        const std::size_t cut = std::min(n, whole.size());
        EXPECT_EQ(expand(kept), Expanded(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut))) << n;
        // The end of a cached line's span (its notes, where a backward fill stops).
        if (cut > 0) {
            EXPECT_EQ(kept.back().delta, whole[cut - 1].first) << n;
            EXPECT_EQ(kept.back().index, whole[cut - 1].second) << n;
        }
        Expanded after(whole.begin() + static_cast<std::ptrdiff_t>(cut), whole.end());
        if (!after.empty()) {
            EXPECT_EQ(first.delta, after.front().first) << n;
            EXPECT_EQ(first.index, after.front().second) << n;
        }
        for (auto& [delta, index] : after)
            delta -= first.delta;
        EXPECT_EQ(expand(rest), after) << n;
        EXPECT_EQ(rest.empty(), after.empty()) << n;
    }
}

TEST(CharPositions, TheRestGrowsOnAfterASplit) {
    CharPositions line = paragraph();
    CharPositions rest;
    // Broken inside record 1: the rest is that record's "ta" at delta 0.
    line.split(10, rest);
    rest.append_repeated(BKCHARPOSITION { 0, 3 }, 1);
    rest.append_text(1, 0, 2);
    rest.insert_front_repeated(BKCHARPOSITION { 0, 2 }, 1);
    EXPECT_EQ(expand(rest), (Expanded { { 0, 2 }, { 0, 2 }, { 0, 3 }, { 0, 3 }, { 1, 0 }, { 1, 1 } }));
    EXPECT_EQ(expand(line), Expanded(whole.begin(), whole.begin() + 10));
}

} // namespace
