// Record-mode display lines: each topic line formatted from its records,
// and, while lines are asked one after another, the lines that follow laid
// out ahead in the same pass and handed out from there.
#pragma once

#include "engine_objects.h"
#include "record_formatter.h"

#include <array>

// Record-mode line N of the view, the document standing at the view's
// place. When N follows the line handed out last, the lines after it are
// laid out too (as many again as last time, up to the batch's size); the
// document is then put back after line N's records, where the line alone
// leaves it.
BKRC BkRecordModeLine(ViewObject& view, std::int32_t n, BKLINE& out);
// Forgets the lines laid out ahead (the topic was set up again).
void BkForgetLaidOutLines(ViewObject& view);

// One line laid out: its BKLINE (all but the notes, counted as it is
// handed out) and its strings, and where the line left the document and
// the view.
struct LaidOutLine {
    BKLINE line;
    std::uint32_t record { 0 };    // the record read last: the document's place after the line
    std::uint16_t ordinal { 0 };   // the view's current ordinal after the line
    bool attributes_raised { false };   // attributes may hold other than 0
    std::array<std::uint8_t, BK_LINE_UNITS> text {};   // ANSI once laid out, NUL-terminated
    std::array<std::uint8_t, BK_LINE_UNITS> attributes {};
    // The records read for the line; a text record's text stays there.
    std::array<std::uint8_t, LBR_RECORD_UNITS + 1> records;
};

// The lines of one pass: lines[0] handed out by the pass, the others as
// they are asked in turn.
struct BKRECORDLINES {
    // Some 65 KB with the records read for them: the lines of a pass stay
    // in the second-level cache.
    static constexpr std::size_t capacity = 64;
    std::array<LaidOutLine, capacity> lines;
    // What the lines were laid out for.
    std::uint16_t topic { 0 };
    std::uint8_t flags { 0 };
    std::uint16_t document_topic { 0 };   // the topic the document read them in
    std::int32_t first { 0 };             // the topic line of lines[0]
    std::size_t size { 0 };               // lines the pass set out to lay out
    std::size_t count { 0 };              // lines it laid out
    std::size_t next { 0 };               // lines handed out
    // The view's place saved after lines[0], until lines[1] is handed out.
    PositionBlock place {};
    bool placed { false };
    // The records of the later lines, read in runs (their texts stay
    // there), and the ordinal after each record of the run taken now.
    static constexpr std::size_t run_bytes = 12 * 1024;
    std::array<std::uint8_t, run_bytes> run_records;
    std::array<std::int32_t, capacity> run_ordinals;
    BKRECORDRUN run;
};

namespace record_lines {

// The notes on a line handed out. (Apart: the hand-out's common path then
// keeps few registers.)
void count_notes(const ViewObject& view, BKLINE& out);

inline void hand_out(const ViewObject& view, const LaidOutLine& laid, BKLINE& out) {
    out = laid.line;   // its notes 0
    if (view.notes != nullptr)
        count_notes(view, out);
}

// Whether the view's saved block is the one saved after the pass's first
// line. (Apart: asked once a pass.)
bool at_pass_place(const BKRECORDLINES& lines, const ViewObject& view);

// Lines laid out for the view still show what the view would show now.
// Search results mark hits that are read with each line, and the notes are
// counted as each line is handed out.
inline bool still_shown(const BKRECORDLINES& lines, const ViewObject& view) {
    return lines.topic == view.topic && lines.flags == view.flags && view.search_results == 0 &&
           !is_contents_topic(view) && !is_index_topic(view);
}

} // namespace record_lines

// Hands out line N when it was laid out ahead with the line handed out
// before it, the view still stands where that line left it and nothing the
// line shows has changed (topic and its set-up, view flags, search results,
// the topic's kind); the document and the view's place are set as the line
// leaves them. False, with nothing changed, otherwise. (Inline: the display
// line call's common path.)
inline bool BkTakeLaidOutLine(ViewObject& view, std::int32_t n, BKLINE& out) {
    using namespace record_lines;
    BKRECORDLINES* const lines = view.record_lines.get();
    if (lines == nullptr || lines->next >= lines->count ||
        view.first_line + n != lines->first + static_cast<std::int32_t>(lines->next) || !still_shown(*lines, view))
        return false;
    // The view must stand where the line before left it: the line read on
    // from there. That place is a block saved after the pass, or a record
    // read after the lines handed out since.
    const LaidOutLine& before = lines->lines[lines->next - 1];
    const bool there = view.read_position != 0
                           ? view.read_position == before.record && view.read_position_topic == lines->document_topic
                           : at_pass_place(*lines, view);
    if (!there || view.current_ordinal != before.ordinal)
        return false;
    const LaidOutLine& laid = lines->lines[lines->next];
    // The document goes where the line leaves it; the view keeps that as a
    // record read, its block made only when a restore needs it.
    if (BkCursorSetReadPosition(*view.cursor, lines->document_topic, laid.record, nullptr) != 0)
        return false;
    view.book->active_view = &view;
    view.read_position = laid.record;
    view.read_position_topic = lines->document_topic;
    view.current_ordinal = laid.ordinal;
    lines->placed = false;
    ++lines->next;
    hand_out(view, laid, out);
    return true;
}

