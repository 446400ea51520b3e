// Reflowed lines: appending formatted lines to the paragraph accumulator,
// measuring and breaking them, and filling the display-line cache forward
// and backward.
#include "reflow.h"

#include "reflow_checkpoints.h"
#include "word_scan.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// A layout that never settles (a directive read again and again) must not
// hang the view.
constexpr int max_steps = 100000;

// Without a callback every run is as wide as nothing.
std::uint16_t no_width(void*, const char*, std::uint16_t, std::uint8_t) {
    return 0;
}

// The window layer's measure of the runs of the accumulated text, taken in
// order: it keeps the attribute of the next run's first character, so that
// a line's words cost a call each and little more (the callback a plain
// pointer, never tested again). `Faces` is false for a text whose
// attributes are all 0 and kept as none: every run's is 0 then, and the
// loop around the calls holds one value fewer.
template <bool Faces>
class Measure {
public:
    Measure(const ViewObject& view, const BKREFLOW& reflow)
        : m_callback(view.reflow_callback != nullptr ? view.reflow_callback : no_width),
          m_context(view.reflow_context),
          m_attribute_offset(reinterpret_cast<std::uintptr_t>(reflow.attributes.data()) -
                             reinterpret_cast<std::uintptr_t>(reflow.text.data())) {}
    // The width of the run of the accumulated text from `from` to `to`, of
    // one character or more. (Its first character's attribute lies as far
    // from it as the attributes from the text: one load, with nothing carried
    // from run to run.)
    std::uint32_t next(const char* from, const char* to) {
        std::uint8_t attribute = 0;
        if constexpr (Faces)
            attribute =
                *reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(from) + m_attribute_offset);
        const auto count = static_cast<std::uint16_t>(std::min<std::ptrdiff_t>(to - from, 65535));
        return m_callback(m_context, from, count, attribute);
    }

private:
    BKWIDTHCALLBACK m_callback;
    void* m_context;
    std::uintptr_t m_attribute_offset;
};

void clear_text(BKREFLOW& reflow) {
    reflow.text.clear();
    reflow.attributes.clear();
    reflow.positions.clear();
    reflow.scan_position = 0;
    reflow.scan_width = 0;
    reflow.record_counter = 0;
}

// Zero attributes kept as none while the text fits the zeros; a longer
// text gets them written out.
void keep_zeros_in_reach(BKREFLOW& reflow) {
    if (reflow.attributes.empty() && reflow.text.size() > BK_ZERO_ATTRIBUTES)
        reflow.attributes.append_repeated(reflow.text.size(), 0);
}

// Puts `n` blanks of attribute 0 in front, positioned at the first
// character's place.
void insert_front_blanks(BKREFLOW& reflow, std::size_t n) {
    if (n == 0 || reflow.text.empty())
        return;
    const BKCHARPOSITION at { 0, reflow.positions.front().index };
    reflow.text.insert_front(n, ' ');
    if (!reflow.attributes.empty())
        reflow.attributes.insert_front(n, 0);
    keep_zeros_in_reach(reflow);
    reflow.positions.insert_front_repeated(at, n);
}

// Leaves the first `length` elements in `line` and the rest in `held`. The
// line takes the held buffer whole (a full cache hands over the buffer of
// its oldest line in exchange), so that only the rest is copied.
template <typename Buffer>
void split_buffer(Buffer& held, Buffer& line, std::size_t length) {
    line.swap(held);
    held.assign_tail(line, length);
    line.truncate(length);
}

// Moves the first `length` characters into display line `n` of the cache;
// the rest stays, its records counted from the record of its first
// character. Returns where that character stood before. (Inline: it runs
// for every display line, and its call saved and restored most of the
// layout loop's registers.)
[[gnu::always_inline]] inline BKCHARPOSITION cache_line(BKLINECACHE& cache, std::int32_t n, std::size_t length,
                                                      std::uint16_t kind) {
    BKREFLOW& reflow = cache.reflow;
    BKCACHEDLINE& line = BkAddCachedLine(cache, n);
    std::memcpy(line.marker, reflow.marker, sizeof line.marker);
    line.style = reflow.style;
    line.kind = kind;
    line.start_ordinal = reflow.start_ordinal;
    line.start_column = reflow.start_column;
    split_buffer(reflow.text, line.text, length);
    if (reflow.attributes.empty())
        line.attributes.clear();
    else
        split_buffer(reflow.attributes, line.attributes, length);
    std::swap(reflow.positions, line.positions);
    return line.positions.split(length, reflow.positions);
}

// The rest after a break starts the next line; its first character stood
// at `first` of the line broken.
void start_next_line(BKREFLOW& reflow, BKCHARPOSITION first, std::size_t indent) {
    reflow.scan_position = 0;
    reflow.scan_width = 0;
    reflow.record_counter = 0;
    if (reflow.text.empty()) {
        reflow.pending_indent = static_cast<std::uint16_t>(indent);
        return;
    }
    reflow.start_ordinal = static_cast<std::uint16_t>(reflow.start_ordinal + first.delta);
    reflow.start_column = first.index;
    // Records joined later continue after the last one held.
    reflow.record_counter = reflow.positions.back().delta;
    insert_front_blanks(reflow, indent);
}

bool covers_or_passes(const BKCACHEDLINE& line, std::uint16_t ordinal, std::uint16_t column) {
    if (line.positions.empty())
        return line.start_ordinal > ordinal || (line.start_ordinal == ordinal && line.start_column >= column);
    const BKCHARPOSITION last = line.positions.back();
    const std::uint32_t end_ordinal = line.start_ordinal + last.delta;
    return end_ordinal > ordinal || (end_ordinal == ordinal && last.index >= column);
}

BKRC mapped(LBRRC rc) {
    if (rc == 0)
        return BKRC_OK;
    return rc == 1 ? BKRC_END : BkMapLibraryError(rc);
}

// Moves the document to where reflowed display line 0 (the view's first
// line, a record-mode line number) begins.
BKRC move_to_first_line(ViewObject& view, BKREFLOW& reflow) {
    const BKCURSOR& cursor = *view.cursor;
    const std::int32_t first = view.first_line;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = 0;
    if (first <= 0) {
        rc = BkCursorSeekRecord(cursor, 1);
        reflow.mode = 0;
    } else if (first == 1) {
        rc = BkCursorSeekRecord(cursor, 1);
        if (rc == 0)
            rc = BkCursorFindTagFrom(cursor, 0, "ST", value);
    } else if (first == view.main_lines) {
        rc = BkCursorSeekRecord(cursor, view.menu_record_base);
    } else if (first > view.main_lines) {
        rc = BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(first - view.main_lines + view.menu_record_base + 1));
    } else {
        rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(first));
    }
    return rc == 0 ? BKRC_OK : BKRC_END;
}

BKRC produce_range(ViewObject& view, BKLINECACHE& cache, std::int32_t from, std::int32_t to) {
    for (std::int32_t line = from; line <= to; ++line) {
        const BKRC rc = BkProduceLine(view, cache, line);
        if (rc != BKRC_OK)
            return rc;
    }
    return BKRC_OK;
}

// Lines laid out past the one asked for when a full cache is read forward
// one line at a time, so that the calls for them find them cached.
constexpr std::int32_t lines_ahead = 7;

// Produces line `n`, the next of a full cache, and the lines ahead of it;
// a line ahead that does not come is kept, with its result, for the next
// call that needs it.
BKRC produce_ahead(ViewObject& view, BKLINECACHE& cache, std::int32_t n) {
    const BKRC rc = BkProduceLine(view, cache, n);
    for (std::int32_t k = 1; rc == BKRC_OK && k <= lines_ahead; ++k) {
        const BKRC ahead = BkProduceLine(view, cache, n + k);
        if (ahead != BKRC_OK) {
            cache.failed_ahead = true;
            cache.failed_ahead_line = n + k;
            cache.failed_ahead_rc = ahead;
            break;
        }
    }
    return rc;
}

// Moves the document to the paragraph start at or before ordinal `back`
// (the topic's start, with its heading line, for 1 or less); `start` is its
// ordinal, 0 for the topic's start.
LBRRC seek_paragraph_start(ViewObject& view, std::int64_t back, std::int32_t& start) {
    const BKCURSOR& cursor = *view.cursor;
    start = 0;
    if (back <= 1)
        return BkCursorSeekRecord(cursor, 1);
    const LBRRC rc = BkCursorGoToOrdinal(cursor, static_cast<std::uint16_t>(back));
    if (rc == 0 && view.paragraph_starts.find(cursor.document, start) == 1) {
        start = 0;
        return BkCursorSeekRecord(cursor, 1);
    }
    return rc;
}

// Lays out `fresh` up to the line that starts where `head` does: from the
// latest checkpoint after the paragraph start at or before ordinal `back`
// that leaves a line before `head`, else from that paragraph start.
BKRC lay_out_to(ViewObject& view, BKLINECACHE& fresh, const BKCACHEDLINE& head, std::int64_t back) {
    std::int32_t start = 0;
    LBRRC rc = seek_paragraph_start(view, back, start);
    if (rc != 0)
        return mapped(rc);
    for (std::size_t skip = 0; skip < 2 && view.reflow_checkpoints; ++skip) {
        const BKREFLOWCHECKPOINT* checkpoint =
            view.reflow_checkpoints->before(view, head.start_ordinal, head.start_column, start, skip);
        if (checkpoint == nullptr)
            break;
        ReflowCheckpoints::restore(view, fresh, *checkpoint);
        const BKRC produced = BkProduceLinesTo(view, fresh, head.start_ordinal, head.start_column);
        if (produced != BKRC_OK || fresh.count() > 1)
            return produced;
        // The checkpoint stood right before `head`: nothing new above it.
        BkResetLineCache(fresh);
        rc = seek_paragraph_start(view, back, start);
        if (rc != 0)
            return mapped(rc);
    }
    fresh.checkpoints_allowed = true;
    return BkProduceLinesTo(view, fresh, head.start_ordinal, head.start_column);
}

// Lays out anew from an earlier paragraph start (or a checkpoint after it)
// so that line n, before the cache's first line, is cached; the lines that
// were cached keep their numbers.
BKRC fill_backward(ViewObject& view, std::int32_t n) {
    while (n < view.line_cache->first_line) {
        BKLINECACHE& old = *view.line_cache;
        const BKCACHEDLINE& head = old.first();
        if (head.start_ordinal == 0 && head.start_column == 0)
            return BKRC_END;
        // The cache replaced last time serves again, its line buffers with it.
        LineCachePtr fresh = view.spare_line_cache ? std::move(view.spare_line_cache) : BkCreateLineCache();
        BkResetLineCache(*fresh);
        // Two records back for every line missing.
        const std::int64_t back = std::max<std::int64_t>(
            1, std::int64_t { head.start_ordinal } + 2 * (std::int64_t { n } - old.first_line));
        const BKRC produced = lay_out_to(view, *fresh, head, back);
        if (produced != BKRC_OK)
            return produced;
        const std::int32_t first = old.first_line - static_cast<std::int32_t>(fresh->count()) + 1;
        if (first >= old.first_line)
            return BKRC_END;
        BkSetCacheFirstLine(*fresh, first);
        view.spare_line_cache = std::move(view.line_cache);
        view.line_cache = std::move(fresh);
    }
    return BKRC_OK;
}

// The accumulated text ended before the width was reached.
constexpr BKRC BKRC_TEXTENDED = 1212;

// Measures the accumulated text on from where the last call stopped, up to
// the break: BKRC_OK with the offset of the run that does not fit, or
// BKRC_TEXTENDED when the text ends first (the offset its end, once a word
// is measured). Local to the one caller, which runs it again after each
// record appended, so that it is compiled into that caller's loop.
template <bool Faces>
BKRC measure_line(const ViewObject& view, BKREFLOW& reflow, std::size_t& breakOffset) {
    const char* const text = reflow.text.data();
    const char* const end = text + reflow.text.size();
    Measure<Faces> measure(view, reflow);
    // What is left of the width; the first word alone may pass it.
    std::int64_t room = std::int64_t { view.reflow_width } - reflow.scan_width;
    const char* at = text + reflow.scan_position;
    const char* const word = skip_blanks(at, end);
    // Nothing is measured yet: blanks alone wait for a word. (Once a word is
    // measured the text holds one until the line breaks.)
    const bool fresh = at == text;
    if (fresh && word == end)
        return BKRC_TEXTENDED;
    Runs runs(word, end);
    // The first run measured: on a new line the blanks before the first
    // word, the word and the blanks after it (the first word stays on the
    // line however wide it is); else the blanks where the last call stopped.
    const char* run_end = fresh ? runs.next() : word;
    if (run_end > at) {
        room -= measure.next(at, run_end);
        at = run_end;
    }
    // At the text's end a line that is not full waits for more; a full one
    // breaks there.
    while (at < end) {
        run_end = runs.next();
        const std::uint32_t run = measure.next(at, run_end);
        if (run >= room)
            break;
        at = run_end;
        room -= run;
    }
    if (at >= end && room > 0) {
        reflow.scan_position = static_cast<std::size_t>(at - text);
        reflow.scan_width = static_cast<std::uint32_t>(view.reflow_width - room);
        breakOffset = reflow.text.size();
        return BKRC_TEXTENDED;
    }
    reflow.scan_position = 0;
    reflow.scan_width = 0;
    breakOffset = static_cast<std::size_t>(at - text);
    return BKRC_OK;
}

// The same, for a text whose attributes are written out or kept as none.
BKRC fill_line(const ViewObject& view, BKREFLOW& reflow, std::size_t& breakOffset) {
    return reflow.attributes.empty() ? measure_line<false>(view, reflow, breakOffset)
                                     : measure_line<true>(view, reflow, breakOffset);
}

} // namespace

BKRC BkAppendRecord(ViewObject& view, BKREFLOW& reflow, BKREADSTATE& read) {
    // The formatter ends the text with a NUL and raises attributes from 0.
    // Most records raise none: the buffer is cleared only after one that did.
    // Its units come one a byte from the library's narrow read.
    std::uint8_t* const attributes = reflow.format_attributes.data();
    if (reflow.format_attributes_raised)
        BkClearLineAttributes(attributes);
    // A record of a flowing paragraph joins the text held; any other line
    // stands alone.
    if (reflow.mode != 1)
        clear_text(reflow);
    const std::size_t held = reflow.text.size();
    // The formatter writes the line straight after the text held and the
    // joining blank, where it is then converted in place: its units are
    // copied once.
    const std::size_t joint = held != 0 ? 1 : 0;
    char* const room = reflow.text.room_after(joint + BK_LINE_UNITS);
    BKRECORDCHARS line;
    line.text = reinterpret_cast<std::uint8_t*>(room + joint);
    line.attributes = attributes;
    // Only the record that starts the accumulated text gives it its ordinal.
    line.ordinal_wanted = reflow.mode != 1 || held == 0;
    BKLAYOUTSTATE layout { reflow.mode, reflow.first_indent, reflow.other_indent };
    const BKRC rc = BkFormatRecord(view, line, layout, read);
    reflow.format_attributes_raised = line.attributes_raised;
    if (rc != BKRC_OK)
        reflow.text.truncate(held);
    if (rc == BKRC_BREAK) {
        reflow.pending_indent = 0;
        reflow.mode = layout.mode;
        reflow.first_indent = layout.first_indent;
        reflow.other_indent = layout.other_indent;
        return BKRC_BREAK;
    }
    if (rc != BKRC_OK)
        return rc;

    const std::uint8_t* const text = line.text;
    std::size_t strip = 0;
    if (reflow.mode == 1) {
        if ((line.flags & BKFMT_PARAGRAPH) != 0) {
            reflow.first_pending = true;
            strip = reflow.first_indent;
        } else {
            strip = reflow.other_indent;
        }
        if (line.text_length < strip) {
            strip = 0;
            while (strip < line.text_length && text[strip] == ' ')
                ++strip;
        }
    }
    const AnsiTable& table = *view.book->session->ansi;
    // The text without the blanks stripped, then converted where it stands
    // (each unit becomes one character in its own place); ASCII that the
    // conversion keeps is its own text.
    char* const out = room + joint;
    const std::size_t units = line.text_length - strip;
    if (strip != 0)
        std::memmove(out, out + strip, units);
    std::size_t converted = units;
    if (!line.plain || !table.keeps_ascii()) {
        converted = table.convert(reinterpret_cast<const std::uint8_t*>(out), units, out);
        if (converted == std::string_view::npos) {
            reflow.text.truncate(held);
            return BKRC_CONVERT;
        }
    }
    // A joining blank between the records of a paragraph.
    if (joint != 0)
        room[0] = ' ';
    reflow.text.extend(joint + converted);
    if (held != 0) {
        reflow.positions.append_repeated(BKCHARPOSITION { reflow.record_counter, reflow.positions.back().index }, 1);
        ++reflow.record_counter;
    } else {
        reflow.start_ordinal = line.ordinal;
        reflow.start_column = 0;
        reflow.record_counter = 0;
    }
    reflow.kind = (line.flags & BKFMT_PICTURE) != 0 ? 1 : reflow.mode == 1 ? 2 : 0;
    reflow.marker[0] = table.character(line.marker, ' ');
    reflow.marker[1] = 0;
    reflow.style = line.style;
    // The joining blank takes the attribute of the character before it.
    if (!reflow.attributes.empty()) {
        if (held != 0)
            reflow.attributes.push_back(reflow.attributes.back());
        reflow.attributes.append(attributes + strip, converted);
    } else if (line.attributes_raised) {
        reflow.attributes.append_repeated(reflow.text.size() - converted, 0);
        reflow.attributes.append(attributes + strip, converted);
    } else {
        keep_zeros_in_reach(reflow);
    }
    reflow.positions.append_text(reflow.record_counter, static_cast<std::uint16_t>(strip), converted);
    if (held == 0 && reflow.mode == 1 && !reflow.first_pending)
        insert_front_blanks(reflow, reflow.pending_indent);
    reflow.pending_indent = 0;
    return BKRC_OK;
}

BKRC BkProduceLine(ViewObject& view, BKLINECACHE& cache, std::int32_t line) {
    BKREFLOW& reflow = cache.reflow;
    for (int step = 0; step < max_steps; ++step) {
        if (reflow.mode == 0) {
            const BKRC rc = BkAppendRecord(view, reflow, cache.read);
            if (rc == BKRC_BREAK)
                continue;
            if (rc != BKRC_OK)
                return rc;
            cache_line(cache, line, reflow.text.size(), reflow.kind);
            clear_text(reflow);
            return BKRC_OK;
        }
        std::size_t offset = 0;
        const BKRC filled = fill_line(view, reflow, offset);
        bool appended = false, ended = false;
        if (filled == BKRC_TEXTENDED) {
            const BKRC rc = BkAppendRecord(view, reflow, cache.read);
            if (rc == BKRC_END && reflow.text.empty())
                return BKRC_END;
            if (rc != BKRC_OK && rc != BKRC_END && rc != BKRC_BREAK)
                return rc;
            appended = rc == BKRC_OK;
            ended = !appended;
        }
        if (filled == BKRC_OK || ended) {
            if (ended)
                offset = reflow.text.size();
            if (offset == 0)
                continue;
            const BKCHARPOSITION first = cache_line(cache, line, offset, 2);
            const BKCACHEDLINE& cached = cache.last();
            reflow.first_pending = false;
            start_next_line(reflow, first, filled == BKRC_OK ? reflow.other_indent : 0);
            if (view.reflow_checkpoints)
                view.reflow_checkpoints->after_line(view, cache, cached.start_ordinal, cached.start_column);
            return BKRC_OK;
        }
        if (appended && reflow.first_pending) {
            reflow.first_pending = false;
            insert_front_blanks(reflow, reflow.first_indent);
        }
    }
    return BKRC_FORMAT;
}

BKRC BkProduceLinesTo(ViewObject& view, BKLINECACHE& cache, std::uint16_t ordinal, std::uint16_t column) {
    for (std::int32_t line = 0;; ++line) {
        const BKRC rc = BkProduceLine(view, cache, line);
        if (rc != BKRC_OK)
            return rc;
        if (covers_or_passes(cache.last(), ordinal, column))
            return BKRC_OK;
    }
}

BKRC BkFillCache(ViewObject& view, std::int32_t n) {
    BKLINECACHE* cache = view.line_cache.get();
    if (cache->count() == 0) {
        if (move_to_first_line(view, cache->reflow) != BKRC_OK)
            return BKRC_END;
        std::int32_t start = 0;
        if (view.first_line > 1 && view.first_line < view.main_lines &&
            view.paragraph_starts.find(view.cursor->document, start) != 1) {
            // Lay out from the paragraph's start; the line that holds the
            // first line's record becomes line 0.
            cache->checkpoints_allowed = true;
            const BKRC rc = BkProduceLinesTo(view, *cache, static_cast<std::uint16_t>(view.first_line), view.hit_column);
            if (rc != BKRC_OK)
                return rc;
            BkSetCacheFirstLine(*cache, 1 - static_cast<std::int32_t>(cache->count()));
        } else {
            if (move_to_first_line(view, cache->reflow) != BKRC_OK)
                return BKRC_END;
            // From the topic's start (not its title or menu).
            cache->checkpoints_allowed = view.first_line <= 0;
            const BKRC rc = BkProduceLine(view, *cache, 0);
            if (rc != BKRC_OK)
                return rc;
        }
    }
    if (n < cache->first_line) {
        if (n < 0 && view.first_line == 0)
            return BKRC_END;
        return fill_backward(view, n);
    }
    const std::int32_t next = cache->first_line + static_cast<std::int32_t>(cache->count());
    if (n < next)
        return BKRC_OK;
    if (cache->failed_ahead && cache->failed_ahead_line == next) {
        // The line after the cache was laid out ahead and did not come: its
        // result, once, as if it had been laid out now.
        cache->failed_ahead = false;
        return cache->failed_ahead_rc;
    }
    if (n == next && cache->count() == BK_CACHE_LINES)
        return produce_ahead(view, *cache, n);
    return produce_range(view, *cache, next, n);
}

BKRC BkSetReflow(BKVIEW view, BKWIDTHCALLBACK callback, void* context, std::uint16_t width) {
    ViewObject* v = find_masked<ViewObject>(view);
    if (v == nullptr)
        return BKRC_BADHANDLE;
    if (v->book->reflow_allowed == 0)
        return BKRC_ABSENT;
    v->reflow_callback = callback;
    v->reflow_context = context;
    v->reflow_width = width;
    v->flags = static_cast<std::uint8_t>(v->flags | 0x20);
    v->book->selection = BKSELECTION {};
    // The measure may have changed with the same callback.
    if (v->reflow_checkpoints)
        v->reflow_checkpoints->clear();
    else
        v->reflow_checkpoints.reset(new ReflowCheckpoints());
    if (v->line_cache)
        BkResetLineCache(*v->line_cache);
    else
        v->line_cache = BkCreateLineCache();
    std::int32_t count = 0, first = 0;
    BkPositionView(view, v->topic, v->first_line & 0xFFFF, &count, &first);
    return BKRC_OK;
}
