// The edit control's text model: selection, replacing within the limit, the
// one-step undo and the word and character steps the keys move by.
#include "controls/edit_text.h"

#include <algorithm>

namespace controls {

// Holds an edit's bytes and the rules for changing them. replace_selection fits the new text to
// the limit, updates the undo record and only then splices m_text, because the record copies what
// the splice removes. Caret and anchor are byte positions, which clamp keeps out of the middle of
// a "\r\n". The undo record describes one splice, so neighbouring changes are merged into it where
// extends_undo allows, and undo swaps it for its own inverse. The move methods only compute
// positions and leave the selection alone.
static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t EditText::clamp(std::size_t pos) const {
    pos = std::min(pos, m_text.size());
    // In "a\r\nb" position 2 becomes 1.
    if (pos > 0 && pos < m_text.size() && m_text[pos - 1] == '\r' && m_text[pos] == '\n')
        --pos;
    return pos;
}

void EditText::select(std::size_t anchor, std::size_t caret) {
    m_anchor = clamp(anchor);
    m_caret = clamp(caret);
}

void EditText::set_text(std::string_view text) {
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    // The old record's positions mean nothing in the new text.
    m_undo = {};
}

std::string EditText::fit_to_limit(std::string_view text, bool& cut_short) const {
    std::size_t kept = m_text.size() - (sel_end() - sel_start());
    // The text may already exceed the limit, through set_text or a lowered limit, so the
    // subtraction is guarded. With limit 10, 8 bytes and 3 of them selected, room is 5.
    std::size_t room = kept >= m_limit ? 0 : m_limit - kept;
    cut_short = text.size() > room;
    if (!cut_short)
        return std::string(text);
    // A line break is kept or left out whole.
    if (room > 0 && text[room - 1] == '\r' && text[room] == '\n')
        --room;
    return std::string(text.substr(0, room));
}

bool EditText::extends_undo(Kind kind, std::size_t start, std::size_t end) const {
    if (!m_undo.valid)
        return false;
    switch (kind) {
    case Kind::typing:
        // Typing also joins a backspace record, so correcting and retyping undo together.
        return start == end && (m_undo.kind == Kind::typing || m_undo.kind == Kind::backspace) &&
               start == m_undo.pos + m_undo.inserted;
    case Kind::backspace: return m_undo.kind == Kind::backspace && m_undo.inserted == 0 && end == m_undo.pos;
    case Kind::del: return m_undo.kind == Kind::del && m_undo.inserted == 0 && start == m_undo.pos;
    case Kind::other: break;
    }
    return false;
}

EditChange EditText::replace_selection(std::string_view text, Kind kind) {
    EditChange change;
    std::string fitted = fit_to_limit(text, change.cut_short);
    std::size_t start = sel_start(), end = sel_end();
    // cut_short is still reported here: a full edit can refuse input without changing.
    if (fitted.empty() && start == end)
        return change;
    if (kind == Kind::backspace || kind == Kind::del) {
        // The removed text goes into the record, with the caret before it.
        std::string gone = m_text.substr(start, end - start);
        // After "abc" typed at 5, a backspace over [7, 8) leaves inserted at 2, and undo will not
        // bring the c back.
        bool inside_typed = m_undo.valid && m_undo.kind == Kind::typing && kind == Kind::backspace &&
                            start >= m_undo.pos && end == m_undo.pos + m_undo.inserted;
        if (inside_typed) {
            // Backspace over what was just typed takes it out of the typed run.
            m_undo.inserted -= gone.size();
        } else if (extends_undo(kind, start, end)) {
            // Backspace takes text from right to left, so each piece goes in front and pos moves
            // down with it; delete stays at pos and appends.
            if (kind == Kind::backspace) {
                m_undo.removed.insert(0, gone);
                m_undo.pos = start;
            } else {
                m_undo.removed += gone;
            }
        } else {
            m_undo = Undo { true, kind, start, 0, gone };
        }
    } else if (extends_undo(kind, start, end)) {
        m_undo.inserted += fitted.size();
        m_undo.kind = Kind::typing;
    } else {
        m_undo = Undo { true, kind, start, fitted.size(), m_text.substr(start, end - start) };
    }
    m_text.replace(start, end - start, fitted);
    m_anchor = m_caret = start + fitted.size();
    m_modified = true;
    change.changed = true;
    return change;
}

bool EditText::undo() {
    if (!m_undo.valid)
        return false;
    std::size_t pos = std::min(m_undo.pos, m_text.size());
    std::size_t inserted = std::min(m_undo.inserted, m_text.size() - pos);
    std::string taken = m_text.substr(pos, inserted);
    m_text.replace(pos, inserted, m_undo.removed);
    // The text put back is selected; undoing again puts the change back.
    m_anchor = pos;
    m_caret = pos + m_undo.removed.size();
    // Removed and inserted text trade places, which makes a second undo the redo. Kind::other
    // keeps later typing from joining this record.
    m_undo = Undo { true, Kind::other, pos, m_undo.removed.size(), taken };
    m_modified = true;
    return true;
}

std::size_t EditText::char_left(std::size_t pos) const {
    pos = clamp(pos);
    if (pos == 0)
        return 0;
    if (pos >= 2 && m_text[pos - 1] == '\n' && m_text[pos - 2] == '\r')
        return pos - 2;
    return pos - 1;
}

std::size_t EditText::char_right(std::size_t pos) const {
    pos = clamp(pos);
    if (pos >= m_text.size())
        return m_text.size();
    if (m_text[pos] == '\r' && pos + 1 < m_text.size() && m_text[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

std::size_t EditText::word_left(std::size_t pos) const {
    pos = clamp(pos);
    // Line breaks count as blanks here, so the move can go to an earlier line.
    while (pos > 0 && is_blank(m_text[pos - 1]))
        --pos;
    while (pos > 0 && !is_blank(m_text[pos - 1]))
        --pos;
    return pos;
}

std::size_t EditText::word_right(std::size_t pos) const {
    pos = clamp(pos);
    std::size_t n = m_text.size();
    // A line break is a stop of its own: from it the move goes past it.
    if (pos < n && (m_text[pos] == '\r' || m_text[pos] == '\n'))
        return char_right(pos);
    while (pos < n && !is_blank(m_text[pos]))
        ++pos;
    // Line breaks are not skipped, so the move stops at the end of a line.
    while (pos < n && (m_text[pos] == ' ' || m_text[pos] == '\t'))
        ++pos;
    return pos;
}

std::pair<std::size_t, std::size_t> EditText::word_at(std::size_t pos) const {
    pos = clamp(pos);
    std::size_t n = m_text.size();
    if (n == 0)
        return { 0, 0 };
    // At the end of the text the last byte decides.
    std::size_t probe = pos < n ? pos : n - 1;
    bool blank = is_blank(m_text[probe]);
    std::size_t first = probe, last = probe;
    // Both loops stop at a "\r\n", so the result stays within the line. In "one two" position 5
    // gives [4, 7).
    while (first > 0 && is_blank(m_text[first - 1]) == blank && m_text[first - 1] != '\n')
        --first;
    while (last < n && is_blank(m_text[last]) == blank && m_text[last] != '\r')
        ++last;
    return { first, std::max(last, first) };
}

} // namespace controls
