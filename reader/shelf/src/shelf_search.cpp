// The multiple-book search: the book set (index books by topic, the others
// by path) built from the chosen entries, and the one library call.
#include "shelf/shelf_search.h"

#include "library_session.h"
#include "shelf/book_properties.h"

#include <win/dos.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <vector>

namespace {

// Runs one library search over many books at once. SearchShelfBooks trims and checks the request,
// collects the entries to search, splits them into index books, picked by topic, and outside
// books, chained by path, and passes both to RunIndexSearch, which turns the request into the
// library's query. Hits and hit counts land in the list, while entries that could not be searched
// are counted for the caller. The SHELFBOOK_CHOSEN flag marks picked entries during the call and
// is cleared before the final return.
constexpr std::size_t REQUEST_LIMIT = 254;
constexpr const char* WORD_SEPARATORS = "* ?,|&!()";

bool has_word(const std::string& request)
{
    return request.find_first_not_of(WORD_SEPARATORS) != std::string::npos;
}

// Counts runs of non-blanks, so "red  fox" gives 2 and "red|fox" gives 1. For the last word find
// returns npos, and searching on from npos ends the loop.
std::size_t blank_separated_words(const std::string& request)
{
    std::size_t words = 0;
    for (std::size_t at = request.find_first_not_of(' '); at != std::string::npos;
         at = request.find_first_not_of(' ', request.find(' ', at)))
        ++words;
    return words;
}

bool file_exists(const char* dos_path)
{
    BYTE attributes = 0;
    return dos_path != nullptr && dos::get_attributes(dos_path, attributes) == dos::ERR_OK &&
           (attributes & dos::A_SUBDIR) == 0;
}

// An entry without a topic number of its own falls back to its ordinal plus one, so ordinal 0
// gives topic 1.
std::uint16_t topic_of(const SHELFBOOK& entry)
{
    return entry.index_topic != 0 ? entry.index_topic : static_cast<std::uint16_t>(entry.ordinal + 1);
}

// What one search hands to the library; everything is freed with it, on
// every way out.
struct BookSet {
    // Once filled, set points at index and index points into the vectors below, so a BookSet must
    // stay in place while the library uses it.
    LBRBOOKSET set {};
    LBRINDEXPART index {};
    std::vector<std::uint8_t> topic_map;
    std::vector<std::uint16_t> ordinals;
    std::vector<const char*> paths;
    std::deque<LBRBOOKNODE> outside;  // nodes never move as the chain grows
};

} // namespace

SHELFRC RunIndexSearch(const SHELFSEARCHREQ& request, std::uint16_t* hit_count, std::uint16_t* hits, void* out1,
                       void* out2)
{
    std::u16string units;
    if (!request.request.empty())
        units = ToBookText(request.session, request.request);
    // The library gets a zero-terminated text even for an empty request, and the vector must
    // outlive the call because the query holds only its address.
    std::vector<uint16_t> text(units.begin(), units.end());
    text.push_back(0);
    LBRINDEXQUERY query {};
    query.text = text.data();
    query.word = request.second_value;
    query.value = request.long_value;
    query.match = request.options[0];
    query.scope = request.options[1];
    query.option4 = request.options[3];
    query.option3 = request.options[2];
    const LBRRC rc = LbrRunIndexSearch(request.session, &query, request.value, request.set_kind, request.set,
                                       hit_count, hits, out1, out2);
    return rc == LBR_OK ? SHELFRC_OK : SHELFRC_SEARCHFAILED;
}

SHELFRC SearchShelfBooks(const char* search_path, SHELFSEARCHREQ& request, std::uint16_t* not_searched,
                         const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool subset,
                         SHELFLIST& list)
{
    list.hit_count = 0;
    std::uint16_t missed = 0;
    if (not_searched != nullptr)
        *not_searched = 0;
    // Shortens the caller's own request, and does so before the word check: a request whose first
    // word starts beyond the limit is refused.
    if (request.request.size() > REQUEST_LIMIT)
        request.request.resize(REQUEST_LIMIT);
    if (!has_word(request.request))
        return SHELFRC_NOWORD;
    const bool several_words = blank_separated_words(request.request) > 1;
    const bool chosen_only = count != 0 || subset;

    // Declared outside the try block so that the flags can be cleared even after an allocation
    // fails.
    std::vector<SHELFBOOK*> considered;
    SHELFRC rc = SHELFRC_OK;
    try {
        const std::uint16_t books = count != 0 ? count : (subset ? SubsetLiveCount(list) : LiveCount(list));
        for (std::uint16_t i = 0; i < books; ++i) {
            SHELFBOOK* entry = GetSortedEntry(key, count != 0 ? positions[i] : i, subset, list);
            if (entry == nullptr) {
                ++missed;  // a missing entry is counted once, not once per kind of book
                continue;
            }
            if (chosen_only)
                entry->flags |= SHELFBOOK_CHOSEN;
            considered.push_back(entry);
        }
        auto chosen = [&](const SHELFBOOK& entry) { return !chosen_only || (entry.flags & SHELFBOOK_CHOSEN) != 0; };

        BookSet books_set;
        if (list.inside_index > 0) {
            std::vector<SHELFBOOK*> index_books;
            // The topic map is left out only when the index state is verified, inside_index equals
            // index_books and the caller picked neither positions nor a subset.
            const bool whole_index = (list.index_state & SHELFINDEX_VERIFIED) != 0 &&
                                     list.inside_index == list.index_books && count == 0 && !subset;
            if (whole_index) {
                for (SHELFBOOK& entry : list.entries)
                    if ((entry.flags & SHELFBOOK_INDEXED) != 0)
                        index_books.push_back(&entry);
            } else {
                for (SHELFBOOK* entry : considered)
                    if ((entry->flags & SHELFBOOK_INDEXED) != 0 && chosen(*entry))
                        index_books.push_back(entry);
            }
            // The library pairs the chosen topics, in ascending order, with
            // the ordinals in the order given.
            std::stable_sort(index_books.begin(), index_books.end(),
                             [](const SHELFBOOK* a, const SHELFBOOK* b) { return topic_of(*a) < topic_of(*b); });
            // Two entries with the same topic would set one bit but add two ordinals and shift the
            // pairing. The stable sort makes the one met first survive.
            index_books.erase(std::unique(index_books.begin(), index_books.end(),
                                          [](const SHELFBOOK* a, const SHELFBOOK* b) { return topic_of(*a) == topic_of(*b); }),
                              index_books.end());
            if (!whole_index) {
                // The map spans at least list.index_books topics, one bit each with the high bit
                // first. With 20 books and topics 3 and 10 chosen it has 20 / 8 + 1 = 3 bytes;
                // topic 3 sets 128 >> 3 = 16 in byte 0, topic 10 sets 128 >> 2 = 32 in byte 1.
                std::size_t highest = list.index_books;
                for (const SHELFBOOK* entry : index_books)
                    highest = std::max<std::size_t>(highest, topic_of(*entry));
                books_set.topic_map.assign(highest / 8 + 1, 0);
                for (const SHELFBOOK* entry : index_books)
                    books_set.topic_map[topic_of(*entry) / 8] |= static_cast<std::uint8_t>(128 >> (topic_of(*entry) % 8));
            }
            // Slot 0 is a filler in both arrays; the books follow from slot 1, and the count
            // passed on leaves the filler out.
            books_set.ordinals.assign(1, 0);
            books_set.paths.assign(1, nullptr);
            for (SHELFBOOK* entry : index_books) {
                books_set.ordinals.push_back(entry->ordinal);
                const char* path = nullptr;
                // Files of index books are looked up only for a request of several blank-separated
                // words; a book that cannot be located keeps a null path but stays in the set.
                if (several_words) {
                    if (entry->path == nullptr ||
                        ((entry->flags & SHELFBOOK_DOSNAME) != 0 && !file_exists(entry->path)))
                        ResolveBookPath(*entry, search_path, list);
                    if ((entry->flags & (SHELFBOOK_NOTFOUND | SHELFBOOK_NOTABOOK)) == 0)
                        path = entry->path;
                }
                books_set.paths.push_back(path);
            }
            books_set.index.indexPath = list.index_path;
            books_set.index.count = static_cast<std::uint16_t>(index_books.size());
            books_set.index.topicMap = whole_index ? nullptr : books_set.topic_map.data();
            // Addresses are taken after the last push_back, as growth could move the arrays.
            books_set.index.ordinals = books_set.ordinals.data();
            books_set.index.paths = books_set.paths.data();
            books_set.set.insideCount = books_set.index.count;
            books_set.set.index = &books_set.index;
        }
        if (list.outside_index > 0) {
            for (SHELFBOOK* entry : considered) {
                if ((entry->flags & SHELFBOOK_INDEXED) != 0 || !chosen(*entry))
                    continue;
                // Looks along the search path for an unread book without a path and for one whose
                // file is gone from its stored path. If that fails too, the book is counted as
                // missed and the search goes on without it.
                if (((entry->flags & SHELFBOOK_UNREAD) != 0 && entry->path == nullptr) ||
                    (entry->path != nullptr && !file_exists(entry->path)))
                    ResolveBookPath(*entry, search_path, list);
                if (entry->path == nullptr || (entry->flags & (SHELFBOOK_NOTFOUND | SHELFBOOK_NOTABOOK)) != 0) {
                    ++missed;
                    continue;
                }
                LBRBOOKNODE& node = books_set.outside.emplace_back();
                node.path = entry->path;
                node.ordinal = entry->ordinal;
                if (books_set.outside.size() > 1)
                    books_set.outside[books_set.outside.size() - 2].next = &node;
            }
            books_set.set.outsideCount = static_cast<std::uint16_t>(books_set.outside.size());
            books_set.set.outside = books_set.outside.empty() ? nullptr : &books_set.outside.front();
        }
        if (list.inside_index == 0 && list.outside_index > 0 && books_set.outside.empty()) {
            rc = SHELFRC_NOTINDEXED;
        } else {
            request.set_kind = LBR_BOOKSET_KIND;
            request.set = &books_set.set;
            list.hits = std::vector<std::uint16_t>(std::max<std::size_t>(list.entries.size(), 1), 0);
            list.hit_counts.assign(list.hits->size(), 0);
            if (RunIndexSearch(request, &list.hit_count, list.hits->data(), list.hit_counts.data(), nullptr) != SHELFRC_OK)
                rc = SHELFRC_NOMEM;
            // Keeps the reported count within the arrays, whatever the library returned.
            list.hit_count = static_cast<std::uint16_t>(std::min<std::size_t>(list.hit_count, list.hits->size()));
            request.set = nullptr;
        }
    } catch (const std::bad_alloc&) {
        rc = SHELFRC_NOMEM;
    }
    for (SHELFBOOK* entry : considered)
        entry->flags &= static_cast<std::uint16_t>(~SHELFBOOK_CHOSEN);
    if (not_searched != nullptr)
        *not_searched = missed;
    return rc;
}
