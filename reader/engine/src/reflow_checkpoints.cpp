// Checkpoints of reflow inside long paragraphs: taken as lines are laid
// out, looked up and restored by a backward fill.
#include "reflow_checkpoints.h"

#include <algorithm>
#include <utility>

namespace {

// Orders strictly by record ordinal and then by column, so a checkpoint taken at exactly the given
// line start doesn't count as before it.
bool starts_before(const BKREFLOWCHECKPOINT& checkpoint, std::uint16_t ordinal, std::uint16_t column) {
    return checkpoint.line_ordinal < ordinal || (checkpoint.line_ordinal == ordinal && checkpoint.line_column < column);
}

} // namespace

void ReflowCheckpointsDeleter::operator()(ReflowCheckpoints* checkpoints) const {
    delete checkpoints;
}

ReflowCheckpoints::Settings ReflowCheckpoints::settings_of(const ViewObject& view) {
    return Settings { LbrGetTopicNumber(view.cursor->document), view.reflow_width, view.reflow_callback,
                      view.reflow_context, view.flags, view.search_results, view.notes, view.menu_record_base };
}

// Both take and before call this first, so a checkpoint laid out at one width, say, is dropped
// before a layout at another width could look it up.
void ReflowCheckpoints::check_settings(const ViewObject& view) {
    const Settings now = settings_of(view);
    if (now == m_settings)
        return;
    clear();
    m_settings = now;
}

// The result is also the index where a checkpoint for this line start belongs. The search stops at
// m_count because the entries after it are given up and in no order, while a binary search needs
// them ascending.
std::size_t ReflowCheckpoints::count_before(std::uint16_t ordinal, std::uint16_t column) const {
    // A layout forward takes its checkpoints after all the others.
    if (m_count == 0 || starts_before(m_checkpoints[m_count - 1], ordinal, column))
        return m_count;
    const auto live_end = m_checkpoints.begin() + static_cast<std::ptrdiff_t>(m_count);
    const auto end = std::partition_point(m_checkpoints.begin(), live_end,
                                          [&](const BKREFLOWCHECKPOINT& c) { return starts_before(c, ordinal, column); });
    return static_cast<std::size_t>(end - m_checkpoints.begin());
}

// Only the count goes to zero. The entries stay in the vector so that take can refill their
// buffers.
void ReflowCheckpoints::clear() {
    m_count = 0;
    m_spacing = first_spacing;
    m_settings = Settings {};
}

void ReflowCheckpoints::take(const ViewObject& view, BKLINECACHE& cache, std::uint16_t ordinal, std::uint16_t column) {
    // Reset even when the checkpoint turns out to exist already, so that after_line waits a full
    // spacing before it calls again.
    cache.lines_since_checkpoint = 0;
    check_settings(view);
    const std::size_t at = count_before(ordinal, column);
    // A backward fill can lay out the same lines again from an earlier place; the checkpoint
    // already held for this start is kept, and starts stay unique.
    if (at != m_count && m_checkpoints[at].line_ordinal == ordinal && m_checkpoints[at].line_column == column)
        return;
    if (m_count == m_checkpoints.size())
        m_checkpoints.emplace_back();
    // Filled at the end, in the buffers one given up left there, then moved
    // to its place (a forward layout's place is the end).
    BKREFLOWCHECKPOINT& checkpoint = m_checkpoints[m_count];
    checkpoint.line_ordinal = ordinal;
    checkpoint.line_column = column;
    checkpoint.record = static_cast<std::uint32_t>(LbrGetRecordNumber(view.cursor->document));
    checkpoint.current_ordinal = view.current_ordinal;
    checkpoint.read = cache.read;
    checkpoint.reflow = cache.reflow;
    const auto first = m_checkpoints.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = m_checkpoints.begin() + static_cast<std::ptrdiff_t>(m_count);
    // With five checkpoints and a place of 2, the new one moves from index 5 to 2 and the former 2
    // to 4 each shift up by one. When the place is the end, nothing moves.
    std::rotate(first, last, last + 1);
    if (++m_count < max_checkpoints)
        return;
    // The first stays where it is; every other one after it is given up.
    std::size_t kept = 1;
    // At 512 entries this keeps the old indexes 0, 2, 4 and so on to 510, which makes 256, still
    // ascending. Swapping instead of copying leaves the dropped ones' buffers behind m_count for
    // reuse.
    for (std::size_t i = 2; i < m_count; i += 2)
        std::swap(m_checkpoints[kept++], m_checkpoints[i]);
    m_count = kept;
    m_spacing *= 2;
}

const BKREFLOWCHECKPOINT* ReflowCheckpoints::before(const ViewObject& view, std::uint16_t ordinal,
                                                    std::uint16_t column, std::int32_t after, std::size_t skip) {
    check_settings(view);
    const std::size_t found = count_before(ordinal, column);
    // Also keeps the unsigned index below from wrapping: with found at 5 and skip at 1 the entry
    // is index 3, but with found at 1 and skip at 1 there is none.
    if (found <= skip)
        return nullptr;
    // The pointer returned leads into m_checkpoints, so a later take may move or overwrite what it
    // points to. Use it before laying out further lines.
    const BKREFLOWCHECKPOINT& checkpoint = m_checkpoints[found - 1 - skip];
    return checkpoint.line_ordinal > after ? &checkpoint : nullptr;
}

// Copies the state, so the checkpoint itself stays usable for later fills. The line count restarts
// at zero because spacing is measured from here.
void ReflowCheckpoints::restore(ViewObject& view, BKLINECACHE& cache, const BKREFLOWCHECKPOINT& checkpoint) {
    cache.reflow = checkpoint.reflow;
    cache.read = checkpoint.read;
    cache.checkpoints_allowed = true;
    cache.lines_since_checkpoint = 0;
    view.current_ordinal = checkpoint.current_ordinal;
    BkCursorSeekRecord(*view.cursor, static_cast<std::uint16_t>(checkpoint.record));
}
