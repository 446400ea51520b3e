// The library's C entry points for a bookshelf's search index: opening and
// checking it against its books, and searching many books at once.
#include "exports_guard.h"
#include "registry.h"
#include "search.h"

#include "win/dos.h"

#include <algorithm>
#include <sys/stat.h>

using namespace librane;

// The scan runs from record 1, and the first record that starts with the tag wins. The rest of it
// is returned as stored, so "BKNAME=ABC" gives "ABC". Records that cannot be had are passed over.
// A missing tag gives an empty string, the same as a tag with nothing after it.
static std::string topic_value(const BookFile& file, const TopicInfo& topic, std::string_view tag) {
    for (std::uint32_t r = 1; r <= topic.count; ++r) {
        auto rec = file.record(topic, r);
        if (rec && rec->units.substr(0, tag.size()) == tag)
            return std::string(rec->units.substr(tag.size()));
    }
    return {};
}

// Any failure of stat counts as absent. A link to a regular file counts as present, a directory
// does not.
static bool host_exists(const std::string& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The host path of an indexed book: by its name beside the index, else by
// the path it was indexed from.
static std::string locate_book(const std::string& index_dos_path, const std::string& name, std::string_view stored) {
    // The directory and the name are joined with nothing between them, so the directory part has
    // to bring its own separator.
    auto [dir, file] = dos::split_dir(index_dos_path);
    dos::Resolved beside = dos::resolve(dir + name + ".BOO");
    if (beside.error == dos::ERR_OK && host_exists(beside.host))
        return beside.host;
    // The stored path is tested as a host path, without DOS resolution. An empty result tells
    // check_books that the book is missing.
    std::string indexed(stored);
    return host_exists(indexed) ? indexed : std::string {};
}

// -202 missing, -211 rebuilt, -201 newer than indexed: the worst found.
static LBRRC check_books(const BookFile& index, const std::string& index_dos_path) {
    LBRRC worst = LBR_OK;
    // The codes do not sort by severity as numbers: missing (-202) has to outrank rebuilt (-211).
    // After -211, a -202 replaces it because 3 > 2, while a later -201 does not. LBR_OK ranks 0
    // and so never replaces anything.
    auto rank = [](LBRRC rc) { return rc == LBR_INDEX_MISSING ? 3 : rc == LBR_INDEX_CHANGED ? 2 : rc == LBR_INDEX_STALE ? 1 : 0; };
    // Books start at topic 1. A topic or entry that cannot be had ends the check at once with
    // LBR_INDEX_FORMAT, whatever was found before it.
    for (std::uint32_t t = 1; t < index.topic_count(); ++t) {
        auto topic = index.topic(t);
        auto entry = index.indexed_book(t);
        if (!topic || !entry)
            return LBR_INDEX_FORMAT;
        std::string host = locate_book(index_dos_path, topic_value(index, *topic, "BKNAME="), entry->path);
        LBRRC rc = LBR_OK;
        if (host.empty()) {
            rc = LBR_INDEX_MISSING;
        } else {
            LBRRC open_rc = LBR_OK;
            auto book = BookFile::open(host, &open_rc);
            // The order matters: the later tests use the book, so it must be open and of the right
            // kind first. Differing identifications are reported ahead of a newer time, so a book
            // with both counts as rebuilt.
            if (!book || book->kind() != FileKind::Book)
                rc = LBR_INDEX_MISSING;
            else if (topic_value(*book, *book->topic(0), "CBOOKID=") != topic_value(index, *topic, "BKDATETIME="))
                rc = LBR_INDEX_CHANGED;
            else if (book->modified() > entry->modified)
                rc = LBR_INDEX_STALE;
        }
        if (rank(rc) > rank(worst))
            worst = rc;
    }
    return worst;
}

// Codes without an index counterpart pass through unchanged.
static LBRRC index_code(LBRRC rc) {
    switch (rc) {
    case LBR_E_FORMAT: return LBR_INDEX_FORMAT;
    case LBR_E_VERSION: return LBR_INDEX_VERSION;
    case LBR_E_READ: return LBR_INDEX_READ;
    default: return rc;
    }
}

// The chosen topics in ascending order, at most part.count of them; the
// scan of the caller's map stops at the last one it needs.
static std::vector<std::uint32_t> chosen_topics(const LBRINDEXPART& part, std::uint32_t topics) {
    std::vector<std::uint32_t> chosen;
    // Map bits run from the high bit down: topic 10 is byte 1, mask 128 >> 2 = 32. The bit of
    // topic 0 is never looked at. Without a map, the first part.count topics from 1 on are taken.
    for (std::uint32_t t = 1; t < topics && chosen.size() < part.count; ++t)
        if (!part.topicMap || (part.topicMap[t / 8] & (128 >> (t % 8))))
            chosen.push_back(t);
    return chosen;
}

// A book that cannot be resolved, opened or searched gives 0, just like one without hits, so one
// bad book drops out of the result and does not fail the whole search.
static std::uint32_t book_hits(const char* dos_path, const QueryNode& query,
                               const SearchOptions& options) {
    dos::Resolved where = dos::resolve(dos_path);
    if (where.error != dos::ERR_OK)
        return 0;
    LBRRC rc = LBR_OK;
    auto book = BookFile::open(where.host, &rc);
    FoundSet found;
    if (!book || book->kind() != FileKind::Book || !search_book(*book, query, options, found))
        return 0;
    // Each found topic counts at least once, so hits of 0, 3 and 1 add up to 5. A book found only
    // through topics with a zero count thus still differs from one not found.
    std::uint32_t hits = 0;
    for (const TopicHits& f : found.topics)
        hits += std::max<std::uint32_t>(f.hits, 1);
    return hits;
}

extern "C" {

// A missing, rebuilt or stale book does not stop the opening: doc is set and the code returned
// along with it, so the caller has a document to close even when the result is not LBR_OK. On the
// other failures doc is left unwritten.
LBRRC LbrOpenIndex(LBRSESSION session, const char* path, uint16_t mode, LBRDOC* doc) {
    return guarded([&]() -> LBRRC {
        Session* s = Registry::instance().session(session);
        if (!s)
            return LBR_E_HANDLE;
        if (!path || !doc)
            return LBR_E_ARGUMENT;
        if (mode != 'Y' && mode != 'N')
            return LBR_INDEX_MODE;
        dos::Resolved where = dos::resolve(path);
        if (where.error == dos::ERR_FILE_NOT_FOUND || where.error == dos::ERR_PATH_NOT_FOUND ||
            where.error == dos::ERR_INVALID_DRIVE)
            return LBR_NOTFOUND;
        if (where.error != dos::ERR_OK)
            return LBR_INDEX_READ;
        LBRRC rc = LBR_OK;
        auto file = BookFile::open(where.host, &rc);
        if (!file)
            return index_code(rc);
        if (file->kind() != FileKind::Index)
            return LBR_INDEX_NOTINDEX;
        if (file->topic_count() <= 1)
            return LBR_INDEX_EMPTY;
        // The DOS path is passed, not the host path, because locate_book resolves the neighbouring
        // books from it. Mode 'N' opens none of the books.
        LBRRC checked = mode == 'Y' ? check_books(*file, where.dos) : LBR_OK;
        if (checked == LBR_INDEX_FORMAT)
            return checked;
        *doc = Registry::instance().add_document(std::make_unique<Document>(file, session, *s));
        return checked;
    });
}

LBRRC LbrRunIndexSearch(LBRSESSION session, const LBRINDEXQUERY* query, uint16_t, uint16_t setKind,
                        const LBRBOOKSET* set, uint16_t* hitCount, uint16_t* hitArray, void* out1, void*) {
    return guarded<LBRRC>(LBR_S_NOMEMORY, [&]() -> LBRRC {
        Session* s = Registry::instance().session(session);
        if (!s)
            return LBR_S_BOOK;
        if (!query || !query->text || !set || !hitCount || !hitArray || setKind != LBR_BOOKSET_KIND)
            return LBR_S_OPTIONS;
        SearchOptions options;
        // A match or scope value outside the known ones is ignored, and the default of
        // SearchOptions stays.
        if (query->match >= LBR_MATCH_CASE && query->match <= LBR_MATCH_FUZZY)
            options.match = query->match;
        if (query->scope & (LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED))
            options.scope = query->scope;
        BookText units;
        // The size is tested before the push, so at most 256 units are copied.
        for (const uint16_t* p = query->text; *p && units.size() <= 255; ++p)
            units.push_back(*p);
        const CodePage& page = s->book_code_page();
        ParsedQuery parsed = parse_query(to_unicode(page, units),
                                         { to_unicode(page, s->and_op()), to_unicode(page, s->or_op()), to_unicode(page, s->not_op()) });
        if (parsed.error)
            return static_cast<LBRRC>(parsed.error);
        std::vector<std::pair<std::uint16_t, std::uint32_t>> books; // ordinal, hits
        const LBRBOOKNODE* node = set->outside;
        // A node without a path is skipped but still uses up one of outsideCount.
        for (std::uint16_t i = 0; node && i < set->outsideCount; ++i, node = node->next)
            if (node->path)
                if (std::uint32_t hits = book_hits(node->path, *parsed.root, options))
                    books.emplace_back(node->ordinal, hits);
        if (const LBRINDEXPART* part = set->index; part && part->indexPath && part->ordinals) {
            dos::Resolved where = dos::resolve(part->indexPath);
            LBRRC rc = LBR_OK;
            auto index = where.error == dos::ERR_OK ? BookFile::open(where.host, &rc) : nullptr;
            // An index that does not open, or is of another kind, is passed over, and the outside
            // books still make a result.
            if (index && index->kind() == FileKind::Index) {
                std::vector<std::uint32_t> chosen = chosen_topics(*part, index->topic_count());
                std::vector<std::uint32_t> from_index;
                // The caller's ordinals and paths follow the order of the chosen topics, counted
                // from 1, not the topic numbers. With topics 2 and 5 chosen, position_of[5] is 2,
                // so a hit in topic 5 reports ordinals[2].
                std::vector<std::size_t> position_of(index->topic_count(), 0);
                for (std::size_t i = 0; i < chosen.size(); ++i) {
                    position_of[chosen[i]] = i + 1;
                    const char* path = part->paths ? part->paths[i + 1] : nullptr;
                    // A query of several words goes to the book's own file where the caller gave a
                    // path; everything else is answered from the index. A book searched by its
                    // file is not tried in the index again.
                    if (parsed.word_count > 1 && path) {
                        if (std::uint32_t hits = book_hits(path, *parsed.root, options))
                            books.emplace_back(part->ordinals[i + 1], hits);
                    } else {
                        from_index.push_back(chosen[i]);
                    }
                }
                FoundSet found;
                // A failure here ends the call before any output is written, so hits already
                // gathered are dropped.
                if (!from_index.empty() && !search_index(*index, *parsed.root, options, from_index, found))
                    return LBR_S_FAILED;
                for (const TopicHits& f : found.topics)
                    books.emplace_back(part->ordinals[position_of[f.topic]], std::max<std::uint32_t>(f.hits, 1));
            }
        }
        // Books with equal hits keep the order they were added in: outside books first, then those
        // searched by file, then those from the index.
        std::stable_sort(books.begin(), books.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        // The hit counts are optional and run parallel to hitArray. No capacity is passed in, so
        // the caller must provide room for every book that can be found.
        auto* hitsOut = static_cast<std::uint32_t*>(out1);
        for (std::size_t i = 0; i < books.size(); ++i) {
            hitArray[i] = books[i].first;
            if (hitsOut)
                hitsOut[i] = books[i].second;
        }
        *hitCount = static_cast<uint16_t>(books.size());
        return LBR_OK;
    });
}

} // extern "C"
