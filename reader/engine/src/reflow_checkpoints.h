// Checkpoints of reflow inside long paragraphs: the whole layout state at
// some line starts already laid out, for a backward fill to start from.
#pragma once

#include "line_cache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Everything a layout carries from one line to the next, taken after a
// line broken from a flowing paragraph was cached: the accumulator with
// the text held over, the formatter's read state, the document's place and
// the ordinal the formatter last left in the view.
struct BKREFLOWCHECKPOINT {
    std::uint16_t line_ordinal { 0 };   // where the line laid out before it starts
    std::uint16_t line_column { 0 };
    std::uint32_t record { 0 };
    std::uint16_t current_ordinal { 0 };
    BKREADSTATE read;
    BKREFLOW reflow;
};

// A view's checkpoints, for the topic, width, measure and options they were
// laid out with; any other of those empties them.
class ReflowCheckpoints {
public:
    // After a flowing line that started at (ordinal, column) was cached:
    // takes a checkpoint every `spacing` lines of a layout that began at a
    // paragraph start or a checkpoint. (Inline: it runs for every line, and
    // takes one for one line in `spacing`.)
    void after_line(const ViewObject& view, BKLINECACHE& cache, std::uint16_t ordinal, std::uint16_t column) {
        if (cache.checkpoints_allowed && ++cache.lines_since_checkpoint >= m_spacing)
            take(view, cache, ordinal, column);
    }
    // The latest checkpoint after a line that starts before (ordinal,
    // column) and in a record after `after`, `skip` of them left out from
    // the latest on; nullptr when there is none.
    const BKREFLOWCHECKPOINT* before(const ViewObject& view, std::uint16_t ordinal, std::uint16_t column,
                                     std::int32_t after, std::size_t skip);
    // Puts the checkpoint's state into `cache` and the view's document.
    static void restore(ViewObject& view, BKLINECACHE& cache, const BKREFLOWCHECKPOINT& checkpoint);
    void clear();

private:
    // What the lines laid out depend on besides the book.
    struct Settings {
        std::int32_t topic { -1 };
        std::uint16_t width { 0 };
        BKWIDTHCALLBACK callback { nullptr };
        void* context { nullptr };
        std::uint8_t flags { 0 };
        LBRRESULTS search_results { 0 };
        BKNOTES* notes { nullptr };
        std::uint16_t menu_record_base { 0 };
        bool operator==(const Settings&) const = default;
    };
    static Settings settings_of(const ViewObject& view);
    // Empties the checkpoints when the view's settings are not theirs.
    void check_settings(const ViewObject& view);
    // Takes a checkpoint after the line that started at (ordinal, column).
    void take(const ViewObject& view, BKLINECACHE& cache, std::uint16_t ordinal, std::uint16_t column);
    // How many checkpoints follow lines that start before (ordinal, column).
    std::size_t count_before(std::uint16_t ordinal, std::uint16_t column) const;

    // At most this many (about 750 bytes each); when full every other one
    // goes and the spacing doubles.
    static constexpr std::size_t max_checkpoints = 512;
    static constexpr std::uint32_t first_spacing = 16;

    Settings m_settings;
    std::uint32_t m_spacing { first_spacing };
    // The first m_count ascending by line start; the ones after them given
    // up and kept, so that a layout after every new width fills their
    // buffers again instead of allocating new ones.
    std::vector<BKREFLOWCHECKPOINT> m_checkpoints;
    std::size_t m_count { 0 };
};
