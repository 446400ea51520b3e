// Positioning, reading and finding in a library document, following the
// position model of the README: a topic and the gap after record p.
#include "document.h"

#include "widen_units.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace librane {

static constexpr std::string_view LAST_LABEL = "LAST";

Document::Document(std::shared_ptr<const BookFile> file, LBRSESSION session, const Session& s)
    : m_file(std::move(file)), m_session_handle(session), m_session(s) {
    const CodePage& book = s.book_code_page();
    const CodePage* stored_page = CodePage::get(m_file->code_page());
    if (stored_page && stored_page != &book) {
        m_read = translation_between(*stored_page, book);
    } else {
        for (unsigned b = 0; b < 256; ++b)
            m_read[b] = static_cast<std::uint8_t>(b);
        m_same_code_page = true;
    }
    set_topic(m_file->topic(0).value_or(TopicInfo {}));
}

void Document::set_topic(const TopicInfo& info) {
    m_topic = info;
    m_walk = m_file->topic_records(info);
}

BookText Document::book_text(std::string_view stored_text) const {
    BookText out;
    out.reserve(stored_text.size());
    for (char c : stored_text)
        out.push_back(m_read[static_cast<unsigned char>(c)]);
    return out;
}

void Document::set_place(const Place& place, const TopicInfo& info) {
    m_place = place;
    set_topic(info);
    m_last = 0;
}

LBRRC Document::go_to_topic(std::uint32_t topic) {
    if (topic >= m_file->topic_count())
        return LBR_NONE;
    auto info = m_file->topic(topic);
    if (!info)
        return LBR_E_FORMAT;
    set_place({ topic, 1 }, *info);
    return LBR_OK;
}

LBRRC Document::go_to_label(const std::uint16_t* label, bool id) {
    while (*label == ' ')
        ++label;
    std::string key;
    for (; *label; ++label) {
        if (*label > 0x7F)
            return LBR_NONE;
        char c = static_cast<char>(*label);
        key.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c);
    }
    std::optional<Anchor> anchor;
    if (id) {
        anchor = m_file->find_id(key);
        // A label also answers as the id "TOP" + label or "HDR" + label (when
        // the book has no such id): links to labels are written so.
        if (!anchor && key.size() > 3 && (key.compare(0, 3, "TOP") == 0 || key.compare(0, 3, "HDR") == 0)) {
            key.erase(0, 3);
            id = false;
        }
    }
    if (!id && key == LAST_LABEL) {
        std::uint32_t last = m_file->topic_count() - 1;
        auto info = m_file->topic(last);
        if (!info)
            return LBR_E_FORMAT;
        set_place({ last, info->count }, *info);
        return LBR_OK;
    }
    if (!id)
        anchor = m_file->find_label(key);
    if (!anchor)
        return LBR_NONE;
    auto info = m_file->topic(anchor->topic);
    if (!info || anchor->gap < 1 || anchor->gap > info->count)
        return LBR_E_FORMAT;
    set_place({ anchor->topic, anchor->gap }, *info);
    return LBR_OK;
}

LBRRC Document::seek(std::uint32_t record) {
    if (record > m_topic.count)
        return LBR_NONE;
    m_place.gap = record;
    return LBR_OK;
}

// -1 when the record index lacks the record.
static std::int32_t lines_at(const BookFile::TopicRecords& topic, std::uint32_t r) {
    return r == 0 ? 0 : BookFile::lines_of(topic, r);
}

LBRRC Document::go_to_ordinal(std::uint32_t ordinal) {
    if (ordinal == 0)
        return LBR_NONE;
    const std::int32_t total = lines_at(m_walk, m_topic.count);
    if (total < 0)
        return LBR_E_FORMAT;
    if (ordinal > static_cast<std::uint32_t>(total))
        return LBR_NONE;
    if (ordinal == 1) {
        m_place.gap = std::min(m_topic.base, m_topic.count);
        return LBR_OK;
    }
    // The first record whose line count reaches ordinal - 1.
    std::uint32_t lo = m_topic.base + 1, hi = m_topic.count;
    while (lo < hi) {
        std::uint32_t mid = lo + (hi - lo) / 2;
        const std::int32_t lines = lines_at(m_walk, mid);
        if (lines < 0)
            return LBR_E_FORMAT;
        if (static_cast<std::uint32_t>(lines) >= ordinal - 1)
            hi = mid;
        else
            lo = mid + 1;
    }
    m_place.gap = lo;
    return LBR_OK;
}

std::int32_t Document::ordinal() const {
    return ordinal_at(m_place.gap);
}

LBRRC Document::advance() {
    for (std::uint32_t r = m_place.gap + 2; r <= m_topic.count; ++r) {
        auto rec = m_file->record(m_topic, r);
        if (!rec)
            return LBR_E_FORMAT;
        if (rec->kind == RecordKind::Layout || rec->kind == RecordKind::Empty) {
            m_place.gap = r - 1;
            return LBR_OK;
        }
    }
    return LBR_NONE;
}

LBRRC Document::previous() {
    if (m_place.gap == 0)
        return LBR_NONE;
    --m_place.gap;
    return LBR_OK;
}

LBRRC Document::go_to_end() {
    m_place.gap = m_topic.count;
    return LBR_OK;
}


// Both reads: the checks, the move and the record's count and NUL, then its
// units, translated or copied straight (last, so that a read ends in the
// copy). Inlined into each so that neither pays for the other.
template <class Unit, class CopySame>
[[gnu::always_inline]] inline LBRRC Document::read_units(Unit* out, std::uint32_t context, CopySame copy_same) {
    if (m_place.gap >= m_topic.count)
        return LBR_NONE;
    std::string_view units;
    if (!BookFile::units_of(m_walk, m_place.gap + 1, units))
        return LBR_E_FORMAT;
    const std::size_t c = units.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(units.data());
    out[0] = static_cast<Unit>(c);
    out[c + 1] = 0;
    m_last = ++m_place.gap;
    m_last_context = context;
    if (!m_same_code_page) {
        for (std::size_t i = 0; i < c; ++i)
            out[i + 1] = static_cast<Unit>(m_read[bytes[i]]);
        return LBR_OK;
    }
    return copy_same(bytes, c, out + 1);
}

// The record read. Its code starts a cache line (as do the library's entry
// to it and the widening), so that its speed does not move with the size of
// whatever code is placed before it.
[[gnu::aligned(64)]] LBRRC Document::read(std::uint16_t* out, std::uint32_t context) {
    return read_units(out, context, widen_units);
}

bool Document::matches(const RecordInfo& record, const BookText& tag) const {
    if (record.units.size() < tag.size())
        return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (m_read[static_cast<unsigned char>(record.units[i])] != tag[i])
            return false;
    return true;
}

LBRRC Document::find(const BookText& tag, FindFrom from, std::uint16_t* value, std::uint32_t context) {
    if (tag.empty())
        return LBR_E_ARGUMENT;
    std::uint32_t start = from == FindFrom::After     ? m_place.gap + 1
                          : from == FindFrom::Current ? std::max<std::uint32_t>(m_place.gap, 1)
                                                      : 1;
    for (std::uint32_t r = start; r <= m_topic.count; ++r) {
        auto rec = m_file->record(m_topic, r);
        if (!rec)
            return LBR_E_FORMAT;
        if (!matches(*rec, tag))
            continue;
        std::string_view rest = rec->units.substr(tag.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(rest.data());
        for (std::size_t i = 0; i < rest.size(); ++i)
            value[i] = m_read[bytes[i]];
        value[rest.size()] = 0;
        m_place.gap = m_last = r;
        m_last_context = context;
        return LBR_OK;
    }
    return LBR_NONE;
}

[[maybe_unused]] static void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

static std::uint32_t get32(const std::uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The block's words: "LP", 1, 0; the file's identity; topic; gap; last
// record; the check of the five before it. All little-endian.
static constexpr std::uint32_t POSITION_HEADER = 'L' | 'P' << 8 | 1 << 16;

// The check of a position block's other words. Views save and restore their
// place around every line, so it must cost next to nothing: each checked
// word times an odd factor of its own, summed, so that the products need not
// wait for each other. Multiplying by an odd number is a bijection, so a
// block that differs in any one of its checked words never gets the same
// check.
static std::uint32_t position_check(std::uint32_t header, std::uint32_t identity, std::uint32_t topic,
                                    std::uint32_t gap, std::uint32_t last) {
    const std::uint32_t check = 0x9E3779B9u + header * 0x9E3779B1u + identity * 0x85EBCA77u +
                                topic * 0xC2B2AE3Du + gap * 0x27D4EB2Fu + last * 0x165667B1u;
    return check ^ (check >> 15);
}

// Word `n` of a block, from and to the values in hand: a word put together
// on the stack and copied would be read back before its parts are written.
static void put_word(std::uint8_t* block, std::size_t n, std::uint32_t value) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(block + 4 * n, &value, 4);
    else
        put32(block + 4 * n, value);
}

static std::uint32_t get_word(const std::uint8_t* block, std::size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t value;
        std::memcpy(&value, block + 4 * n, 4);
        return value;
    }
    return get32(block + 4 * n);
}

LBRRC Document::save(std::uint8_t* block) const {
    const std::uint32_t identity = m_file->identity();
    put_word(block, 0, POSITION_HEADER);
    put_word(block, 1, identity);
    put_word(block, 2, m_place.topic);
    put_word(block, 3, m_place.gap);
    put_word(block, 4, m_last);
    put_word(block, 5, position_check(POSITION_HEADER, identity, m_place.topic, m_place.gap, m_last));
    return LBR_OK;
}

LBRRC Document::restore(const std::uint8_t* block) {
    const std::uint32_t header = get_word(block, 0), identity = get_word(block, 1), topic = get_word(block, 2),
                        gap = get_word(block, 3), last = get_word(block, 4);
    if (header != POSITION_HEADER || get_word(block, 5) != position_check(header, identity, topic, gap, last) ||
        identity != m_file->identity())
        return LBR_E_POSITION;
    // Views restore their place around every line, nearly always in the
    // topic the document is in: its entry is already at hand.
    if (topic == m_place.topic) {
        if (gap > m_topic.count || last > m_topic.count)
            return LBR_E_POSITION;
        m_place.gap = gap;
    } else {
        auto info = m_file->topic(topic);
        if (!info || gap > info->count || last > info->count)
            return LBR_E_POSITION;
        set_place({ topic, gap }, *info);
    }
    m_last = last;
    m_last_context = 0;
    return LBR_OK;
}

bool Document::at(const std::uint8_t* block) const {
    return get_word(block, 0) == POSITION_HEADER && get_word(block, 1) == m_file->identity() &&
           get_word(block, 2) == m_place.topic && get_word(block, 3) == m_place.gap && get_word(block, 4) == m_last &&
           m_last_context == 0;
}

// The narrow read: the wide read's checks and moves, its copy as bytes.
LBRRC Document::read(std::uint8_t* out, std::uint32_t context) {
    return read_units(out, context, copy_record_bytes);
}

// Last, so that the calls above keep their places in the library's code.
LBRRC Document::place_after_read(std::uint32_t topic, std::uint32_t record, std::uint8_t* block) {
    if (!place_after_read_here(topic, record)) {
        if (topic == m_place.topic || topic >= m_file->topic_count())
            return LBR_NONE;
        auto info = m_file->topic(topic);
        if (!info)
            return LBR_E_FORMAT;
        if (record == 0 || record > info->count)
            return LBR_NONE;
        set_place({ topic, record }, *info);
        m_last_context = 0;
        m_last = record;
    }
    return block ? save(block) : LBR_OK;
}

// A run of narrow reads (after the single reads, whose code keeps its
// place): each record read as one narrow read would read it, and where
// asked where it starts and the ordinal after it. Where the stored bytes
// are the units, what holds for the whole run (how many records the topic
// and its record index have left) is found once, each record is copied
// with its count in one move, and the place is set once.
LBRRC Document::read_run(std::uint8_t* out, std::size_t size, std::uint16_t wanted, std::uint16_t& read,
                         std::uint32_t* starts, std::int32_t* ordinals) {
    read = 0;
    if (!m_same_code_page) {
        LBRRC rc = LBR_OK;
        std::size_t used = 0;
        for (; read < wanted && size - used >= LBR_RECORD_UNITS; ++read) {
            rc = read_units(out + used, 0, copy_record_bytes);
            if (rc != LBR_OK)
                break;
            if (starts)
                starts[read] = static_cast<std::uint32_t>(used);
            if (ordinals)
                ordinals[read] = ordinal_at(m_place.gap);
            used += std::size_t { out[used] } + 2;
        }
        if (starts)
            starts[read] = static_cast<std::uint32_t>(used);
        return rc;
    }
    const std::uint32_t gap = m_place.gap;
    const std::uint32_t in_topic = gap < m_topic.count ? m_topic.count - gap : 0;
    const std::uint32_t indexed = gap < m_walk.count ? m_walk.count - gap : 0;
    const std::uint32_t at_hand = std::min<std::uint32_t>({ wanted, in_topic, indexed });
    const std::uint8_t* const entries = m_walk.entries + std::size_t { gap } * RIDX_ENTRY;
    const std::uint8_t* const records = m_walk.records.data();
    const std::size_t records_size = m_walk.records.size();
    LBRRC rc = LBR_OK;
    std::uint32_t n = 0;
    std::size_t used = 0;
    for (; size - used >= LBR_RECORD_UNITS; ++n) {
        if (n == at_hand) {
            // The read after the last one at hand: the topic's end, a record
            // its index lacks, or none wanted.
            rc = n == wanted ? LBR_OK : n == in_topic ? LBR_NONE : LBR_E_FORMAT;
            break;
        }
        // The record's own bytes checked as a single read checks them.
        const std::size_t offset = le32_at(entries + std::size_t { n } * RIDX_ENTRY);
        if (offset >= records_size) {
            rc = LBR_E_FORMAT;
            break;
        }
        const std::size_t count = records[offset];
        if (count > MAX_RECORD_UNITS || count >= records_size - offset) {
            rc = LBR_E_FORMAT;
            break;
        }
        copy_bytes_exactly(records + offset, count + 1, out + used);
        out[used + count + 1] = 0;
        if (starts)
            starts[n] = static_cast<std::uint32_t>(used);
        if (ordinals)
            ordinals[n] = ordinal_at(gap + n + 1);
        used += count + 2;
    }
    if (starts)
        starts[n] = static_cast<std::uint32_t>(used);
    if (n != 0) {
        m_place.gap = gap + n;
        m_last = m_place.gap;
        m_last_context = 0;
    }
    read = static_cast<std::uint16_t>(n);
    return rc;
}

} // namespace librane
