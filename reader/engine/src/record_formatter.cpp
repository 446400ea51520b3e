// The record formatter: from the records at a view's position to one
// formatted line with its marker, style and per-character attributes.
#include "record_formatter.h"

#include "book_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

// The control tags the formatter looks for, in book text. They depend only on
// the session's code page, so each session converts them once.
struct FormatterTags {
    BookText font, menu_item, menu, select, paragraph, heading;
    explicit FormatterTags(LBRSESSION session) {
        to_book_text(session, "CFONT", font);
        to_book_text(session, "CMITEM", menu_item);
        to_book_text(session, "CMENU", menu);
        to_book_text(session, "CSELECT", select);
        to_book_text(session, "CZ", paragraph);
        to_book_text(session, "SH", heading);
    }
};

namespace {

template <typename Unit>
using Record = Unit[LBR_RECORD_UNITS + 1];
constexpr std::uint8_t face_bits = 0x1F;
constexpr std::uint8_t link_bit = 0x20;
constexpr std::uint8_t hit_bit = 0x40;
constexpr std::uint8_t default_heading_face = 26;

// Face of a "CFONT" group's code unit; 0 for any code not listed.
std::uint8_t face_of(std::uint16_t code) {
    static constexpr std::array<std::uint8_t, 128> faces = [] {
        std::array<std::uint8_t, 128> t {};
        t['0'] = 25;
        for (int d = 1; d <= 9; ++d)
            t['0' + d] = static_cast<std::uint8_t>(d);
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const std::uint8_t letter_faces[26] { 23, 11, 10, 13, 20, 12, 16, 26, 27, 28, 29, 30, 31,
                                              0, 14, 2, 7, 18, 0, 17, 21, 2, 15, 19, 22, 7 };
        for (int i = 0; i < 26; ++i)
            t[static_cast<std::size_t>(letters[i])] = letter_faces[i];
        t['_'] = 24;
        return t;
    }();
    return code < faces.size() ? faces[code] : 0;
}

void raise_face(std::uint8_t& attribute, std::uint8_t face) {
    if ((attribute & face_bits) < face)
        attribute = static_cast<std::uint8_t>((attribute & ~face_bits) | face);
}

// A decimal number of record units from `at` (units 1..count) up to the next
// blank; `at` is left after that blank. Non-digits before the blank are
// skipped; the value stops at 65535.
template <typename Unit>
std::uint32_t read_field(const Unit* r, std::uint16_t count, std::size_t& at) {
    std::uint32_t n = 0;
    bool digits = true;
    for (; at <= count && r[at] != ' '; ++at) {
        if (digits && r[at] >= '0' && r[at] <= '9')
            n = std::min<std::uint32_t>(n * 10 + (r[at] - '0'), 65535);
        else
            digits = false;
    }
    ++at;
    return n;
}

template <typename Unit>
void skip_to_blank(const Unit* r, std::uint16_t count, std::size_t& at) {
    while (at <= count && r[at] != ' ')
        ++at;
    ++at;
}

template <typename Unit>
bool tag_is(const Unit* r, const BookText& tag) {
    for (std::size_t i = 0; i + 1 < tag.size(); ++i)
        if (r[1 + i] != tag[i])
            return false;
    return true;
}

// Inline: asked once a line.
[[gnu::always_inline]] inline const FormatterTags& tags_of(const ViewObject& view) {
    SessionObject& session = *view.book->session;
    if (!session.formatter_tags)
        session.formatter_tags = std::make_shared<const FormatterTags>(session.library);
    return *session.formatter_tags;
}

void clear_layout(BKLAYOUTSTATE& layout) { layout = BKLAYOUTSTATE {}; }

std::uint16_t indent_from_column(std::uint32_t column) {
    // A column left of the text indents nothing.
    return static_cast<std::uint16_t>(column < 3 ? 0 : column - 3);
}

template <typename Unit>
BKRC apply_directive(const Unit* r, std::uint16_t count, BKLAYOUTSTATE& layout) {
    const std::uint16_t letter = count >= 5 ? r[5] : 0;
    std::size_t at = 0;
    switch (letter) {
    case 'F': case 'f':
        layout.mode = 0;
        break;
    case 'L': case 'l': {
        layout.mode = 1;
        at = 9;
        skip_to_blank(r, count, at);
        const std::uint32_t first = read_field(r, count, at);
        const std::uint32_t second = read_field(r, count, at);
        if (first < 3)
            return BKRC_FORMAT;
        layout.first_indent = indent_from_column(first);
        layout.other_indent = indent_from_column(second);
        break;
    }
    case 'R': case 'r':
        at = 6;
        skip_to_blank(r, count, at);
        layout.first_indent = 0;
        layout.other_indent = indent_from_column(read_field(r, count, at));
        break;
    default:
        layout.mode = 1;
        layout.first_indent = 0;
        layout.other_indent = 0;
        break;
    }
    return BKRC_BREAK;
}

// Hit data of the record last read or found, when the view marks hits:
// byte k set when column k - 1 is in a hit. The number of flag bytes (0 when
// there is no hit data) goes to `n`.
BKRC read_hits(const ViewObject& view, std::array<std::uint8_t, LBR_HITDATA_BYTES>& data, std::size_t& n) {
    n = 0;
    if (view.search_results == 0 || (view.flags & 0x01) == 0)
        return BKRC_OK;
    data.fill(0);
    const LBRRC rc = LbrReadData(view.cursor->document, view.search_results, data.data(), 0);
    if (rc == 1)
        return BKRC_OK;
    if (rc != 0)
        return BkMapLibraryError(rc);
    n = std::min<std::size_t>(data[0], data.size() - 1);
    return BKRC_OK;
}

// Copies `count` units of a record into a line.
template <typename Unit>
void copy_text(Unit* to, const Unit* from, std::size_t count) {
    copy_short(to, from, count * sizeof(Unit));
}

// The same for a text record's text; true when units one a byte are ASCII
// without NUL (looked at in the same pass).
bool copy_record_text(std::uint16_t* to, const std::uint16_t* from, std::size_t count) {
    copy_text(to, from, count);
    return false;
}
bool copy_record_text(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    return copy_plain_units(to, from, count);
}
// The same look at a text left in place.
bool plain_record_text(const std::uint16_t*, std::size_t) {
    return false;
}
bool plain_record_text(const std::uint8_t* text, std::size_t count) {
    return book_units::plain_bytes(text, count);
}

// The record one a unit: the 16-bit read or the library's narrow read.
LBRRC read_record(const BKCURSOR& cursor, std::uint32_t value, std::uint16_t* record) {
    return BkCursorReadRecord(cursor, value, record, 0);
}
LBRRC read_record(const BKCURSOR& cursor, std::uint32_t value, std::uint8_t* record) {
    return BkCursorReadBytes(cursor, value, record);
}

// Where a line's records are read: the caller's buffer (units one a byte
// only), else the formatter's own.
template <typename Unit>
Unit* record_buffer(BasicRecordLine<Unit>& line, Record<Unit>& own) {
    if constexpr (sizeof(Unit) == 1)
        return line.record != nullptr ? line.record : own;
    return own;
}
template <typename Unit>
bool in_place(const BasicRecordLine<Unit>& line, const Unit* r) {
    if constexpr (sizeof(Unit) == 1)
        return r == line.record;
    return false;
}

// Where the formatter's records come from: read at the document's place...
template <typename Unit>
struct DocumentRecords {
    const BKCURSOR& cursor;
    LBRRC read(const ViewObject& view, BasicRecordLine<Unit>& line, Record<Unit>& own, Unit*& r) const {
        r = record_buffer(line, own);
        return read_record(cursor, view.search_results, r);
    }
    std::int32_t record_number() const { return LbrGetRecordNumber(cursor.document); }
    std::int32_t ordinal() const { return BkCursorGetOrdinal(cursor); }
    // The document stands where the records were read.
    BKRC place() const { return BKRC_OK; }
};

// ... or taken from a run read ahead, then read at the document's place.
struct RunRecords {
    const ViewObject& view;
    BKRECORDRUN& run;
    LBRRC read(const ViewObject&, BKRECORDCHARS& line, Record<std::uint8_t>&, std::uint8_t*& r) const {
        LBRRC rc = 0;
        if (run.left != 0) {
            r = run.take();
        } else {
            // Every record of the run taken: the document stands after them.
            run.at_document = true;
            r = run.spare;
            rc = read_record(*view.cursor, view.search_results, r);
        }
        line.record = r;
        return rc;
    }
    std::int32_t record_number() const {
        return run.at_document ? LbrGetRecordNumber(view.cursor->document) : static_cast<std::int32_t>(run.record);
    }
    std::int32_t ordinal() const { return run.at_document ? BkCursorGetOrdinal(*view.cursor) : run.ordinal; }
    BKRC place() const { return BkPlaceAfterRun(view, run); }
};

// Inline: the line most records make.
template <typename Unit>
[[gnu::always_inline]] inline BKRC text_line(ViewObject& view, Unit* r, BasicRecordLine<Unit>& line, std::uint16_t ordinal,
               bool caseMap, bool picture, std::uint16_t pictureLength) {
    const std::uint16_t count = r[0];
    line.text_length = static_cast<std::uint16_t>(count - 3);
    line.marker = r[2];
    line.style = 0;
    line.ordinal = ordinal;
    if (in_place(line, r)) {
        // The text stays where it was read, its NUL after it.
        line.text = r + 4;
        line.plain = plain_record_text(line.text, line.text_length) && !caseMap;
    } else {
        line.plain = copy_record_text(line.text, r + 4, line.text_length) && !caseMap;
        line.text[line.text_length] = 0;
    }
    if (caseMap)
        for (std::uint16_t i = 0; i < line.text_length; ++i)
            if (line.attributes[i] == 4 || line.attributes[i] == 9)
                line.text[i] = static_cast<Unit>(LbrMapChar(view.cursor->session, line.text[i]));
    if (picture) {
        std::uint16_t lead = 0;
        while (lead < line.text_length && line.text[lead] == ' ')
            ++lead;
        if (line.text_length - lead == pictureLength)
            line.flags |= BKFMT_PICTURE;
    }
    std::array<std::uint8_t, LBR_HITDATA_BYTES> data;
    std::size_t n = 0;
    const BKRC rc = read_hits(view, data, n);
    if (n >= 2 && data[2] != 0)
        line.style = BKFMT_MARKER_HIT;
    if (n >= 4)
        line.attributes_raised = true;
    for (std::size_t k = 4; k <= n && k - 4 < line.text_length; ++k)
        if (data[k] != 0)
            line.attributes[k - 4] |= hit_bit;
    return rc;
}

template <typename Unit>
BKRC heading_line(ViewObject& view, const Unit* r, BasicRecordLine<Unit>& line) {
    const BKCURSOR& cursor = *view.cursor;
    const std::uint16_t count = r[0];
    const std::uint16_t number = static_cast<std::uint16_t>(count >= 2 ? count - 2 : 0);
    copy_text(line.text, r + 3, number);
    line.text_length = number;
    std::uint16_t value[LBR_VALUE_UNITS] {};
    std::uint8_t face = default_heading_face;
    LBRRC rc = BkCursorFindTagFrom(cursor, 0, "CHDLEVEL", value);
    if (rc == 0)
        face = BkGetHeadingFace(view, value);
    else if (rc != 1)
        return BkMapLibraryError(rc);
    rc = BkCursorFindTagFrom(cursor, view.search_results, "ST", value);
    if (rc == 1)
        return BKRC_FORMAT;
    if (rc != 0)
        return BkMapLibraryError(rc);
    line.marker = value[0] == 0 ? ' ' : value[0];
    // The title follows the number; the whole line is cut to the buffer.
    for (std::size_t i = 1; value[0] != 0 && value[i] != 0 && line.text_length < BK_LINE_UNITS - 1; ++i)
        line.text[line.text_length++] = static_cast<Unit>(value[i]);
    line.text[line.text_length] = 0;
    line.ordinal = 0;
    std::fill(line.attributes, line.attributes + line.text_length, face);
    line.attributes_raised = true;
    line.style = face;
    std::array<std::uint8_t, LBR_HITDATA_BYTES> data;
    std::size_t n = 0;
    const BKRC hits = read_hits(view, data, n);
    if (n >= 3 && data[3] != 0)
        line.style = BKFMT_MARKER_HIT;
    for (std::size_t k = 5; k <= n; ++k) {
        const std::size_t at = number + 1 + k - 5;
        if (data[k] != 0 && at < line.text_length)
            line.attributes[at] |= hit_bit;
    }
    return hits;
}

// Raises the attributes under a "CFONT" record's groups to their faces;
// caseMap is set when a group of face 4 or 9 was applied.
template <typename Unit>
void apply_font_runs(const Unit* record, std::uint8_t* attributes, std::uint16_t count, bool& caseMap) {
    std::size_t at = 7;
    while (at <= count) {
        const std::uint32_t start = read_field(record, count, at);
        const std::uint32_t length = read_field(record, count, at);
        if (at > count)
            break;
        const std::uint8_t face = face_of(record[at]);
        if (face == 4 || face == 9)
            caseMap = true;
        const std::uint8_t e = static_cast<std::uint8_t>(start - 3);
        const std::uint8_t end = static_cast<std::uint8_t>(e + length - 1);
        // A one-character gap between two runs of one face is closed.
        if (e > 1 && (attributes[e - 2] & face_bits) == face)
            raise_face(attributes[e - 1], face);
        for (unsigned i = e; i <= end; ++i)
            raise_face(attributes[i], face);
        at += 2;
    }
}

// Marks a "CSELECT" record's range as link text; a "PIC" link gives its
// length as the picture length.
template <typename Unit>
void apply_link_run(const ViewObject& view, const Unit* record, std::uint8_t* attributes, std::uint16_t count,
                    bool& picture, std::uint16_t& pictureLength) {
    std::size_t at = 9;
    const std::uint32_t start = read_field(record, count, at);
    const std::uint32_t length = read_field(record, count, at);
    BookText pic;
    to_book_text(view.cursor->session, "PIC", pic);
    picture = false;
    if (at + 2 <= count) {
        // The three units compared, as book text.
        const std::uint16_t id[4] { record[at], record[at + 1], record[at + 2], 0 };
        picture = LbrCompareText(view.cursor->session, id, pic.data(), 3) == 0;
    }
    pictureLength = picture ? static_cast<std::uint16_t>(length) : 0;
    const std::int64_t first = std::max<std::int64_t>(static_cast<std::int64_t>(start) - 3, 0);
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(start) - 3 + length - 1, 255);
    for (std::int64_t i = first; i <= last; ++i)
        attributes[i] |= link_bit;
}

template <typename Unit, typename Source>
BKRC format_record(ViewObject& view, BasicRecordLine<Unit>& line, BKLAYOUTSTATE& layout, BKREADSTATE& read,
                   const Source& source) {
    const BKCURSOR& cursor = *view.cursor;
    const FormatterTags& tags = tags_of(view);
    const bool reflow = in_reflow(view);
    const auto ordinal = static_cast<std::uint16_t>(line.ordinal_wanted ? source.ordinal() : 0);
    bool case_map = false, picture = false;
    std::uint16_t picture_length = 0;
    BKRC result = BKRC_OK;
    for (bool reading = true; reading;) {
        // The library writes the count, the units and a NUL; nothing past
        // that NUL is read.
        Record<Unit> own;
        Unit* r = nullptr;
        const LBRRC rc = source.read(view, line, own, r);
        if (rc != 0) {
            result = rc == 1 ? BKRC_END : BkMapLibraryError(rc);
            break;
        }
        const std::uint16_t count = r[0];
        reading = false;
        if (count == 0 || (count <= 3 && r[1] == ' ')) {
            if (reflow && read.replay != -1) {
                layout.mode = 0;
                result = BKRC_BREAK;
                read.record = static_cast<std::uint32_t>(source.record_number());
            } else {
                line.text[0] = ' ';
                line.text[1] = 0;
                line.text_length = 1;
                line.attributes[0] = 0;
                line.marker = ' ';
                line.style = 0;
                line.ordinal = ordinal;
                clear_layout(layout);
            }
        } else if (r[1] == ' ') {
            result = text_line(view, r, line, ordinal, case_map, picture, picture_length);
        } else if (tag_is(r, tags.paragraph)) {
            if (!reflow) {
                reading = true;
            } else if (read.replay == -1) {
                read.replay = 0;
                line.flags |= BKFMT_PARAGRAPH;
                reading = true;
            } else {
                result = apply_directive(r, count, layout);
                read.record = static_cast<std::uint32_t>(source.record_number());
            }
        } else if (tag_is(r, tags.font)) {
            if ((view.flags & 0x10) != 0) {
                apply_font_runs(r, line.attributes, count, case_map);
                line.attributes_raised = true;
            }
            reading = true;
        } else if (tag_is(r, tags.select)) {
            apply_link_run(view, r, line.attributes, count, picture, picture_length);
            line.attributes_raised = true;
            reading = true;
        } else if (tag_is(r, tags.menu_item)) {
            line.text_length = static_cast<std::uint16_t>(count >= 7 ? count - 7 : 0);
            line.marker = ' ';
            line.style = 0;
            line.ordinal = static_cast<std::uint16_t>(source.record_number() - view.menu_record_base + ordinal - 1);
            copy_text(line.text, r + 8, line.text_length);
            line.text[line.text_length] = 0;
            clear_layout(layout);
            line.attributes_raised = true;
            for (std::uint16_t i = 0; i < line.text_length && line.text[i] != ' '; ++i)
                line.attributes[i] |= link_bit;
        } else if (tag_is(r, tags.menu)) {
            if (reflow && read.replay != -1) {
                clear_layout(layout);
                result = BKRC_BREAK;
                read.record = static_cast<std::uint32_t>(source.record_number());
            } else {
                BookText label;
                to_book_text(cursor.session, view.book->session->label, label);
                std::size_t n = 0;
                for (; n + 1 < BK_LINE_UNITS && label[n] != 0; ++n)
                    line.text[n] = static_cast<Unit>(label[n]);
                line.text[n] = 0;
                line.text_length = static_cast<std::uint16_t>(n);
                line.marker = ' ';
                line.style = 0;
                line.ordinal = ordinal;
            }
        } else if (tag_is(r, tags.heading)) {
            // Its tags are found from the document's place.
            result = source.place();
            if (result == BKRC_OK)
                result = heading_line(view, r, line);
        } else {
            reading = true;
        }
    }
    if (result == BKRC_BREAK) {
        read.replay = -1;
        source.place();
        BkCursorSeekRecord(cursor, static_cast<std::uint16_t>(read.record - 1));
    } else {
        read.replay = 0;
    }
    const std::int32_t current = source.ordinal();
    if (current > 0)
        view.current_ordinal = static_cast<std::uint16_t>(current);
    return result;
}

} // namespace

void BkClearLineAttributes(std::uint8_t* attributes) {
    // In 16-byte steps: a clear of the whole is made a string instruction
    // that is slow to start, and this runs once a display line.
    static_assert(BK_LINE_UNITS % 16 == 0);
    for (std::size_t at = 0; at < BK_LINE_UNITS; at += 16)
        std::memset(attributes + at, 0, 16);
}

std::uint8_t BkGetHeadingFace(const ViewObject& view, const std::uint16_t* level) {
    std::string text;
    if (from_book_text(view.cursor->session, level, text) != 0)
        return 0;
    static constexpr std::pair<const char*, std::uint8_t> faces[] = {
        { ":H1", 26 }, { ":H2", 27 }, { ":H3", 28 }, { ":H4", 29 },
        { ":H5", 30 }, { ":H6", 31 }, { ":H0", 25 },
    };
    for (const auto& [name, face] : faces)
        if (text == name)
            return face;
    return 0;
}

BKRC BkFormatRecord(ViewObject& view, BKRECORDLINE& line, BKLAYOUTSTATE& layout, BKREADSTATE& read) {
    return format_record(view, line, layout, read, DocumentRecords<std::uint16_t> { *view.cursor });
}

BKRC BkFormatRecord(ViewObject& view, BKRECORDCHARS& line, BKLAYOUTSTATE& layout, BKREADSTATE& read) {
    return format_record(view, line, layout, read, DocumentRecords<std::uint8_t> { *view.cursor });
}

BKRC BkFormatRecord(ViewObject& view, BKRECORDCHARS& line, BKLAYOUTSTATE& layout, BKREADSTATE& read,
                    BKRECORDRUN& run) {
    // A line's own ordinal and hit data are asked of the document's place.
    if (line.ordinal_wanted || view.search_results != 0) {
        const BKRC rc = BkPlaceAfterRun(view, run);
        if (rc != BKRC_OK)
            return rc;
    }
    return format_record(view, line, layout, read, RunRecords { view, run });
}

bool BkIsParagraphDirective(const ViewObject& view, const std::uint8_t* record) {
    return tag_is(record, tags_of(view).paragraph);
}

BKRC BkPlaceAfterRun(const ViewObject& view, BKRECORDRUN& run) {
    if (run.at_document)
        return BKRC_OK;
    run.at_document = true;
    // With every record taken the document already stands after them.
    if (run.left == 0)
        return BKRC_OK;
    run.left = 0;
    return BkCursorSetReadPosition(*view.cursor, run.topic, run.record, nullptr) == 0 ? BKRC_OK : BKRC_CONVERT;
}
