// An open library document: a book (or index) file read in a session's book
// code page, with its position (a topic and the gap after record p) and the
// record last read or found.
#pragma once

#include "book_file.h"
#include "code_page.h"
#include "search_storage.h"
#include "session.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace librane {

struct Place {
    std::uint32_t topic { 0 };
    std::uint32_t gap { 1 };
};

class Document {
public:
    Document(std::shared_ptr<const BookFile> file, LBRSESSION session, const Session& s);

    const BookFile& file() const { return *m_file; }
    LBRSESSION session_handle() const { return m_session_handle; }
    const Session& session() const { return m_session; }
    // Stored byte to book unit.
    std::uint16_t unit(std::uint8_t stored) const { return m_read[stored]; }
    BookText book_text(std::string_view stored) const;

    LBRRC go_to_topic(std::uint32_t topic);
    LBRRC go_to_label(const std::uint16_t* label, bool id);
    LBRRC seek(std::uint32_t record);
    LBRRC go_to_ordinal(std::uint32_t ordinal);
    LBRRC advance();
    LBRRC previous();
    LBRRC go_to_end();
    std::int32_t record_number() const { return static_cast<std::int32_t>(m_place.gap); }
    std::int32_t topic_number() const { return static_cast<std::int32_t>(m_place.topic); }
    std::int32_t ordinal() const;

    // The next record into out (LBR_RECORD_UNITS units); context is noted
    // for the hit data of the record.
    LBRRC read(std::uint16_t* out, std::uint32_t context);
    // The same record with one byte a unit (units are 0..255): count, units
    // and NUL in LBR_RECORD_UNITS bytes, for a caller that wants characters.
    LBRRC read(std::uint8_t* out, std::uint32_t context);
    // Narrow reads one after another into `size` bytes from `out`, each
    // right after the one before, up to `wanted` records and while
    // LBR_RECORD_UNITS bytes are left; `read` counts them. Where `starts`
    // is not null, starts[k] is where the k-th starts and starts[read] where
    // the next would; with `ordinals`, ordinals[k] is what ordinal() gives
    // right after the k-th is read.
    LBRRC read_run(std::uint8_t* out, std::size_t size, std::uint16_t wanted, std::uint16_t& read,
                   std::uint32_t* starts = nullptr, std::int32_t* ordinals = nullptr);
    // A find of a book-text tag: from the record after the gap, from the
    // current record (from_current) or over the whole topic.
    enum class FindFrom { After, Current, TopicStart };
    LBRRC find(const BookText& tag, FindFrom from, std::uint16_t* value, std::uint32_t context);

    LBRRC save(std::uint8_t* block) const;
    LBRRC restore(const std::uint8_t* block);
    // True when the document stands where the block says (its topic, its
    // gap and its last record), with no context noted: a restore of a
    // block made by save would change nothing. The check sum is not looked
    // at: the block is the caller's own, made by save.
    bool at(const std::uint8_t* block) const;
    // The place a read of `record` of `topic` leaves, saved into `block`
    // unless it is null; LBR_NONE when the topic or the record does not
    // exist.
    LBRRC place_after_read(std::uint32_t topic, std::uint32_t record, std::uint8_t* block);
    // The same in the current topic, where it is cheap; false (nothing
    // changed) for another topic or a record it lacks.
    bool place_after_read_here(std::uint32_t topic, std::uint32_t record) {
        if (topic != m_place.topic || record == 0 || record > m_topic.count)
            return false;
        m_place.gap = m_last = record;
        m_last_context = 0;
        return true;
    }

    const Place& place() const { return m_place; }
    const TopicInfo& topic_info() const { return m_topic; }
    // Moves to a place already known to exist (a hit).
    void set_place(const Place& place, const TopicInfo& info);
    // The record last read or found (0 none) and the context it was read with.
    std::uint32_t last_record() const { return m_last; }
    std::uint32_t last_context() const { return m_last_context; }

    // Book properties, made on first use and kept until the document closes.
    const char* const* properties();
    // The room of the document's searches, kept from one to the next.
    SearchStorage& search_storage() { return m_search_storage; }

private:
    // ordinal() with the gap before record `gap`, inline for a run of reads.
    std::int32_t ordinal_at(std::uint32_t gap) const {
        if (gap <= m_topic.base)
            return 1;
        const std::int32_t lines = gap == 0 ? 0 : BookFile::lines_of(m_walk, gap);
        return lines >= 0 ? 1 + lines : LBR_E_FORMAT;
    }
    template <class Unit, class CopySame>
    LBRRC read_units(Unit* out, std::uint32_t context, CopySame copy_same);
    void set_topic(const TopicInfo& info);
    bool matches(const RecordInfo& record, const BookText& tag) const;

    std::shared_ptr<const BookFile> m_file;
    LBRSESSION m_session_handle { 0 };
    const Session& m_session;
    Translation m_read {};
    bool m_same_code_page { false };
    Place m_place;
    TopicInfo m_topic;
    // The current topic's records as a read needs them.
    BookFile::TopicRecords m_walk;
    std::uint32_t m_last { 0 };
    std::uint32_t m_last_context { 0 };
    std::array<std::string, LBR_PROPERTY_SLOTS> m_property_texts;
    std::array<const char*, LBR_PROPERTY_SLOTS> m_properties {};
    bool m_have_properties { false };
    SearchStorage m_search_storage;
};

} // namespace librane
