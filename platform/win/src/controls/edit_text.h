// The text an edit control holds, apart from how it is shown: the bytes, the
// selection, the limit, the modify flag and the one-step undo.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace controls {

// What a change of the text did.
struct EditChange {
    bool changed { false };     // the text is different now
    bool cut_short { false };   // the limit kept some of the new text out
};

class EditText {
public:
    // How a change came about, so that runs of typing undo as one step.
    enum class Kind { other, typing, backspace, del };

    // The limit a new edit has, and the largest one EM_LIMITTEXT can give.
    static constexpr std::size_t default_limit = 30000;
    static constexpr std::size_t largest_limit = 65535;

    const std::string& text() const { return m_text; }
    std::size_t size() const { return m_text.size(); }

    // The selection runs between the anchor and the caret, either way round.
    std::size_t anchor() const { return m_anchor; }
    std::size_t caret() const { return m_caret; }
    std::size_t sel_start() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t sel_end() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool has_selection() const { return m_anchor != m_caret; }
    std::string selected() const { return m_text.substr(sel_start(), sel_end() - sel_start()); }
    // Positions beyond the text are taken as its end; one between the CR and
    // LF of a line break as the break's start.
    void select(std::size_t anchor, std::size_t caret);
    std::size_t clamp(std::size_t pos) const;

    // Replaces the whole text (not undoable; the modify flag is cleared).
    // The limit does not apply: it limits what the user enters.
    void set_text(std::string_view text);
    // Puts text in place of the selection, cut to what the limit leaves room
    // for (never between the CR and LF of a line break); the caret goes after
    // it. Undoable, and sets the modify flag when anything changed.
    EditChange replace_selection(std::string_view text, Kind kind = Kind::other);

    std::size_t limit() const { return m_limit; }
    void set_limit(std::size_t limit) { m_limit = limit; }
    bool modified() const { return m_modified; }
    void set_modified(bool modified) { m_modified = modified; }

    // The one step of undo: the last change, undone by putting back what it
    // removed; undoing twice redoes it.
    bool can_undo() const { return m_undo.valid; }
    bool undo();
    void empty_undo() { m_undo = {}; }

    // Word moves: the start of the word at or before pos, and the start of
    // the next word after pos (words are runs of anything but blanks and
    // line breaks).
    std::size_t word_left(std::size_t pos) const;
    std::size_t word_right(std::size_t pos) const;
    // The word (or run of blanks) around pos, as [first, last).
    std::pair<std::size_t, std::size_t> word_at(std::size_t pos) const;
    // The position one character before or after pos, stepping over a line
    // break "\r\n" whole.
    std::size_t char_left(std::size_t pos) const;
    std::size_t char_right(std::size_t pos) const;

private:
    struct Undo {
        bool valid { false };
        Kind kind { Kind::other };
        std::size_t pos { 0 };          // where the change happened
        std::size_t inserted { 0 };     // how many bytes it put there
        std::string removed;            // what it took away
    };
    // Whether a change of [start, end) of this kind continues the last one.
    bool extends_undo(Kind kind, std::size_t start, std::size_t end) const;
    std::string fit_to_limit(std::string_view text, bool& cut_short) const;

    std::string m_text;
    std::size_t m_anchor { 0 };
    std::size_t m_caret { 0 };
    std::size_t m_limit { default_limit };
    bool m_modified { false };
    Undo m_undo;
};

} // namespace controls
