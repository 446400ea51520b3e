// The library's C entry points for sessions, texts, documents, positioning
// and reading.
#include "exports_guard.h"
#include "registry.h"

#include "win/dos.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace librane;

static constexpr std::size_t MAX_DOCUMENTS = 1024;

static Document* doc_of(LBRDOC doc) { return Registry::instance().document(doc); }

template <typename Body>
static LBRRC with_doc(LBRDOC doc, Body body) {
    return guarded([&]() -> LBRRC {
        Document* d = doc_of(doc);
        return d ? body(*d) : LBR_E_HANDLE;
    });
}

extern "C" {

LBRRC LbrInit(uint16_t, uint16_t codePage, const char*, uint16_t, uint16_t, LBRSESSION* session) {
    return guarded([&]() -> LBRRC {
        if (!session)
            return LBR_E_ARGUMENT;
        unsigned oem = static_cast<unsigned>(std::atoi(dos::machine_setting("machine", "oemcodepage", "437").c_str()));
        auto s = Session::create(codePage, oem ? oem : 437);
        if (!s)
            return LBR_E_CODEPAGE;
        *session = Registry::instance().add_session(std::move(s));
        return LBR_OK;
    });
}

LBRRC LbrTerminate(LBRSESSION session) {
    return guarded([&]() -> LBRRC { return Registry::instance().remove_session(session) ? LBR_OK : LBR_E_HANDLE; });
}

LBRRC LbrSetSearchChars(LBRSESSION session, const char* andText, const char* orText, const char* notText) {
    return guarded([&]() -> LBRRC {
        Session* s = Registry::instance().session(session);
        if (!s)
            return LBR_E_HANDLE;
        if (!andText || !orText || !notText || !*andText || !*orText || !*notText)
            return LBR_E_ARGUMENT;
        s->set_operators(s->to_book(andText), s->to_book(orText), s->to_book(notText));
        return LBR_OK;
    });
}

LBRRC LbrToBookText(LBRSESSION session, uint16_t* out, const char* text) {
    Session* s = Registry::instance().session(session);
    if (!s)
        return LBR_E_HANDLE;
    if (!out || !text)
        return LBR_E_ARGUMENT;
    s->to_book(text, out);
    return LBR_OK;
}

LBRRC LbrFromBookText(LBRSESSION session, char* out, const uint16_t* text) {
    Session* s = Registry::instance().session(session);
    if (!s)
        return LBR_E_HANDLE;
    if (!out || !text)
        return LBR_E_ARGUMENT;
    return s->from_book(text, out);
}

uint16_t LbrMapChar(LBRSESSION session, uint16_t unit) {
    Session* s = Registry::instance().session(session);
    return s ? s->map_char(unit) : unit;
}

int16_t LbrCompareText(LBRSESSION, const uint16_t* a, const uint16_t* b, uint16_t n) {
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    for (uint16_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
        if (a[i] == 0)
            break;
    }
    return 0;
}

static LBRRC open_file(LBRSESSION session, const char* path, FileKind kind, LBRDOC* doc,
                       std::shared_ptr<const BookFile>* out_file) {
    Session* s = Registry::instance().session(session);
    if (!s)
        return LBR_E_HANDLE;
    if (!path || !doc)
        return LBR_E_ARGUMENT;
    dos::Resolved where;
    const int fd = dos::open_for_reading(path, where);
    const int open_error = errno;
    if (where.error == dos::ERR_FILE_NOT_FOUND || where.error == dos::ERR_PATH_NOT_FOUND ||
        where.error == dos::ERR_INVALID_DRIVE)
        return LBR_NOTFOUND;
    if (where.error != dos::ERR_OK)
        return LBR_E_READ;
    if (Registry::instance().document_count() >= MAX_DOCUMENTS) {
        if (fd >= 0)
            ::close(fd);
        return LBR_E_NOROOM;
    }
    if (fd < 0)
        return BookFile::open_failure(open_error);
    LBRRC rc = LBR_OK;
    auto file = BookFile::adopt(fd, &rc);
    if (!file)
        return rc;
    if (file->kind() != kind)
        return LBR_E_NOTINDEX;
    *out_file = file;
    *doc = Registry::instance().add_document(std::make_unique<Document>(file, session, *s));
    return LBR_OK;
}

LBRRC LbrOpenBook(LBRSESSION session, const char* path, LBRDOC* doc) {
    return guarded([&]() -> LBRRC {
        std::shared_ptr<const BookFile> file;
        return open_file(session, path, FileKind::Book, doc, &file);
    });
}

LBRRC LbrCloseBook(LBRDOC doc) {
    return guarded([&]() -> LBRRC { return Registry::instance().remove_document(doc) ? LBR_OK : LBR_E_HANDLE; });
}

static LBRRC identification(LBRDOC doc, uint16_t* out, std::size_t units) {
    Document* d = doc_of(doc);
    if (!d)
        return LBR_E_HANDLE;
    if (!out)
        return LBR_E_ARGUMENT;
    auto front = d->file().topic(0);
    if (!front)
        return LBR_E_FORMAT;
    static constexpr std::string_view TAG = "CBOOKID=";
    for (std::uint32_t r = 1; r <= front->count; ++r) {
        auto rec = d->file().record(*front, r);
        if (rec && rec->units.substr(0, TAG.size()) == TAG) {
            BookText id = d->book_text(rec->units.substr(TAG.size(), units - 1));
            std::copy(id.begin(), id.end(), out);
            out[id.size()] = 0;
            return LBR_OK;
        }
    }
    return LBR_NONE;
}

LBRRC LbrGetBookId(LBRDOC doc, uint16_t* id) {
    return guarded([&]() -> LBRRC { return identification(doc, id, LBR_BOOKID_UNITS); });
}

LBRRC LbrGetIndexName(LBRDOC doc, uint16_t* name) {
    return guarded([&]() -> LBRRC { return identification(doc, name, LBR_INDEXNAME_UNITS); });
}

const char* const* LbrGetBookProperties(LBRDOC doc) {
    return guarded<const char* const*>(nullptr, [&]() -> const char* const* {
        Document* d = doc_of(doc);
        return d ? d->properties() : nullptr;
    });
}

// ---- positioning ----------------------------------------------------------

LBRRC LbrGoToTopic(LBRDOC doc, uint16_t topic) {
    return with_doc(doc, [&](Document& d) { return d.go_to_topic(topic); });
}

LBRRC LbrGoToTopicEntry(LBRDOC doc, uint16_t topic) {
    return with_doc(doc, [&](Document& d) { return d.go_to_topic(topic); });
}

LBRRC LbrGoToLabel(LBRDOC doc, const uint16_t* label) {
    return with_doc(doc, [&](Document& d) { return label ? d.go_to_label(label, false) : LBR_E_ARGUMENT; });
}

LBRRC LbrGoToId(LBRDOC doc, const uint16_t* id) {
    return with_doc(doc, [&](Document& d) { return id ? d.go_to_label(id, true) : LBR_E_ARGUMENT; });
}

LBRRC LbrSeekRecord(LBRDOC doc, uint16_t record) {
    return with_doc(doc, [&](Document& d) { return d.seek(record); });
}

LBRRC LbrGoToOrdinal(LBRDOC doc, uint16_t ordinal) {
    return with_doc(doc, [&](Document& d) { return d.go_to_ordinal(ordinal); });
}

LBRRC LbrAdvance(LBRDOC doc) {
    return with_doc(doc, [&](Document& d) { return d.advance(); });
}

LBRRC LbrPreviousRecord(LBRDOC doc) {
    return with_doc(doc, [&](Document& d) { return d.previous(); });
}

LBRRC LbrGoToEnd(LBRDOC doc) {
    return with_doc(doc, [&](Document& d) { return d.go_to_end(); });
}

int32_t LbrGetRecordNumber(LBRDOC doc) {
    Document* d = doc_of(doc);
    return d ? d->record_number() : LBR_E_HANDLE;
}

int32_t LbrGetOrdinal(LBRDOC doc) {
    Document* d = doc_of(doc);
    return d ? d->ordinal() : LBR_E_HANDLE;
}

int32_t LbrGetTopicNumber(LBRDOC doc) {
    Document* d = doc_of(doc);
    return d ? d->topic_number() : LBR_E_HANDLE;
}

LBRRC LbrSavePosition(LBRDOC doc, uint8_t* position) {
    return with_doc(doc, [&](Document& d) { return position ? d.save(position) : LBR_E_ARGUMENT; });
}

LBRRC LbrRestorePosition(LBRDOC doc, const uint8_t* position) {
    return with_doc(doc, [&](Document& d) { return position ? d.restore(position) : LBR_E_ARGUMENT; });
}

// ---- reading ----------------------------------------------------------------

[[gnu::cold, gnu::noinline]] static LBRRC read_record(LBRDOC doc, uint32_t context, uint16_t* record) {
    Document* d = doc_of(doc);
    if (!d)
        return LBR_E_HANDLE;
    if (!record)
        return LBR_E_ARGUMENT;
    return d->read(record, context);
}

// Called once for every record a reader reads: the document kept at hand
// goes straight to its read, anything else the long way. (Its code starts
// a cache line, as the read's does.)
[[gnu::aligned(64)]] LBRRC LbrReadRecord(LBRDOC doc, uint32_t context, uint16_t* record, uint16_t) {
    Document* d = Registry::instance().cached_document(doc);
    if (d && record)
        return d->read(record, context);
    return read_record(doc, context, record);
}

static LBRRC find_tag(LBRDOC doc, uint32_t context, const char* tag, uint16_t* value, Document::FindFrom from) {
    return with_doc(doc, [&](Document& d) -> LBRRC {
        if (!tag || !value)
            return LBR_E_ARGUMENT;
        return d.find(d.session().to_book(std::string_view(tag)), from, value, context);
    });
}

LBRRC LbrFindTag(LBRDOC doc, uint32_t context, const char* tag, uint16_t* value, uint16_t flag) {
    return find_tag(doc, context, tag, value, flag == 1 ? Document::FindFrom::TopicStart : Document::FindFrom::After);
}

LBRRC LbrFindTagFrom(LBRDOC doc, uint32_t context, const char* tag, uint16_t* value) {
    return find_tag(doc, context, tag, value, Document::FindFrom::Current);
}

// The narrow read, the same way.
LBRRC LbrReadRecordBytes(LBRDOC doc, uint32_t context, uint8_t* record) {
    if (Document* d = Registry::instance().cached_document(doc); d && record)
        return d->read(record, context);
    return with_doc(doc, [&](Document& d) { return record ? d.read(record, context) : LBR_E_ARGUMENT; });
}

// Last with the narrow read, so that the entry points above keep their
// places in the library's code.
int32_t LbrIsAtPosition(LBRDOC doc, const uint8_t* position) {
    Document* d = Registry::instance().document(doc);
    if (!d)
        return LBR_E_HANDLE;
    if (!position)
        return LBR_E_ARGUMENT;
    return d->at(position) ? 1 : 0;
}

// LbrSetReadPosition with a block to fill, or for another topic or
// document: apart, so that the common path saves no register.
[[gnu::noinline]] static LBRRC set_read_position(LBRDOC doc, uint16_t topic, uint32_t record,
                                                 uint8_t* position) {
    if (Document* d = Registry::instance().cached_document(doc); d && d->place_after_read_here(topic, record))
        return position ? d->save(position) : LBR_OK;
    return with_doc(doc, [&](Document& d) { return d.place_after_read(topic, record, position); });
}

// A view's place after a line it laid out ahead: once a line, nearly always
// in the current topic of the document kept at hand, with no block.
LBRRC LbrSetReadPosition(LBRDOC doc, uint16_t topic, uint32_t record, uint8_t* position) {
    if (Document* d = Registry::instance().cached_document(doc);
        d && !position && d->place_after_read_here(topic, record))
        return LBR_OK;
    return set_read_position(doc, topic, record, position);
}

// The run of narrow reads, after every other entry point.
LBRRC LbrReadRecordsBytes(LBRDOC doc, uint8_t* buffer, uint32_t size, uint16_t wanted, uint16_t* read) {
    if (read)
        *read = 0;
    return with_doc(doc, [&](Document& d) {
        return buffer && read ? d.read_run(buffer, size, wanted, *read) : LBR_E_ARGUMENT;
    });
}

// The same run with where each record starts, after it. Nothing in a run
// allocates or throws, so it needs no exception guard; without one it adds
// no cold code, which the linker puts in front of every other call's code
// (so that the single read's code would move).
LBRRC LbrReadRecordsBytesAt(LBRDOC doc, uint8_t* buffer, uint32_t size, uint16_t wanted, uint16_t* read,
                            uint32_t* starts) {
    if (read)
        *read = 0;
    if (starts)
        starts[0] = 0;
    Document* const d = doc_of(doc);
    if (!d)
        return LBR_E_HANDLE;
    return buffer && read && starts ? d->read_run(buffer, size, wanted, *read, starts) : LBR_E_ARGUMENT;
}

// The same run with the ordinal after each record: once for a pass of
// record-mode lines, on the document kept at hand.
LBRRC LbrReadRecordsOrdinals(LBRDOC doc, uint8_t* buffer, uint32_t size, uint16_t wanted, int32_t* ordinals,
                             uint16_t* read) {
    // Nothing here allocates or throws: no guard, so that no code of its
    // own lands in front of the other entry points.
    if (read)
        *read = 0;
    Document* const d = doc_of(doc);
    if (!d)
        return LBR_E_HANDLE;
    if (!buffer || !ordinals || !read)
        return LBR_E_ARGUMENT;
    return d->read_run(buffer, size, wanted, *read, nullptr, ordinals);
}

} // extern "C"
