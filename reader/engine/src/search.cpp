// Running book searches and fetching the words that fit a word of a request.
#include "book_engine.h"
#include "book_text.h"

#include <algorithm>

namespace {

constexpr std::size_t QUERY_UNITS = 256;

// Taking the array by reference makes the compiler refuse a destination of any other size, so the
// limit passed on matches the buffer.
void set_query(std::uint16_t (&dst)[QUERY_UNITS], const std::uint16_t* src) {
    copy_book_text(dst, QUERY_UNITS, src);
}

} // namespace

BKRC BkCreateSearch(std::unique_ptr<BKSEARCH>& search) {
    search = std::make_unique<BKSEARCH>();
    // The size is given in bytes and the buffer holds 16-bit units, hence the halving.
    search->results = std::make_unique<std::uint16_t[]>(LBR_FETCH_BYTES / 2);
    return BKRC_OK;
}

// Hit tables built from this search's results point into its buffer, so they must not be read
// after this.
BKRC BkDestroySearch(std::unique_ptr<BKSEARCH>& search) {
    search.reset();
    return BKRC_OK;
}

// Success is reported as BKRC_SEARCHDONE, not BKRC_OK. A text that can't be converted ends the
// call before the stored query is touched.
BKRC BkRunSearch(BKBOOK book, BKSEARCH& search, const BKSEARCHREQUEST& request,
                 std::uint16_t* hitCount, LBRRESULTS* results, void* out1, void* out2) {
    if (request.text[0] != '\0') {
        BookText converted;
        // Reads at most 255 characters, so a text with no terminator among them is cut there.
        const std::string_view text(request.text, std::find(request.text, request.text + 255, '\0'));
        if (to_book_text(request.session, text, converted) != 0)
            return BKRC_SEARCHFAILED;
        // BkFetchSearchResults falls back on the second text when its request is empty, so the one
        // from before is dropped once a new text becomes the query.
        search.second[0] = 0;
        set_query(search.query, converted.data());
    } else {
        // Every caller sends a text; without one the (empty) second text is
        // the query, whatever the mode.
        set_query(search.query, search.second);
    }

    LBRQUERY query {};
    query.text = search.query;
    query.word = search.zero_word;
    query.value = search.zero_long;
    query.match = request.match;
    query.scope = request.scope;
    // Orders 1 and 2 both become 0 for the library; any other value becomes 1.
    query.order = (request.order == 1 || request.order == 2) ? 0 : 1;
    query.library = request.library_byte;
    query.libraryWord = request.library_word;
    LBROPTIONS options {};
    options.word = request.value16;
    options.value = request.value32;

    LBRDOC document = 0;
    if (BkGetLibraryDocument(book, &document) != BKRC_OK)
        return BKRC_SEARCHBOOK;
    const LBRRC rc = LbrRunSearch(document, &query, &options, 0, hitCount, results, 0, 0, 0, 0, out1, out2);
    return rc == 0 ? BKRC_SEARCHDONE : BkMapSearchError(static_cast<std::uint16_t>(rc));
}

// The library fills the search's own buffer with the fitting words and flags the positions of the
// query word they belong to. The table then points into that buffer, so another fetch with the
// same search overwrites what an earlier table refers to.
BKRC BkFetchSearchResults(BKSEARCH& search, LBRDOC document, LBRSESSION session,
                          const char* request, std::uint16_t caret,
                          std::unique_ptr<BKHITTABLE>& table, char* word, std::size_t wordSize) {
    // One unit more than a query holds, for the terminator after the word.
    std::uint16_t query[QUERY_UNITS + 1] {};
    if (request[0] != '\0') {
        BookText converted;
        const LBRRC rc = to_book_text(session, request, converted);
        if (rc != 0)
            return BkMapSearchError(static_cast<std::uint16_t>(rc));
        copy_book_text(query, QUERY_UNITS, converted.data());
    } else {
        copy_book_text(query, QUERY_UNITS, search.second);
    }
    if (!search.results)
        search.results = std::make_unique<std::uint16_t[]>(LBR_FETCH_BYTES / 2);

    std::uint16_t count = 0;
    std::uint8_t flags[LBR_FLAGS_BYTES] {};
    LBRRC rc = LbrFetchSearchResults(document, query, caret, search.fetch_flag, &count,
                                     search.results.get(), flags);
    if (rc != 0)
        return BkMapSearchError(static_cast<std::uint16_t>(rc));

    // Flags past the query's own length say nothing about it.
    const std::size_t length = std::min<std::size_t>(flags[0], book_length(query));
    // Finds the first unbroken run of flagged positions. With a length of 9 and flags set at 4, 5
    // and 6, first is 4 and end is 7, and the word is stored as 4 to 6. With no flag set, both
    // stop at length + 1.
    std::size_t first = 1;
    while (first <= length && flags[first] == 0)
        ++first;
    std::size_t end = first;
    while (end <= length && flags[end] != 0)
        ++end;

    query[end] = 0;
    std::string text;
    rc = from_book_text(session, query + (first - 1), text);
    if (rc != 0)
        return BkMapSearchError(static_cast<std::uint16_t>(rc));
    copy_field(word, wordSize, text);

    const BKRC built = BkBuildHitTable(search.results.get(), LBR_FETCH_BYTES, count, table);
    if (built != BKRC_OK)
        return built;
    // Stored only once the table is built, so a failure before this leaves the former positions in
    // place.
    search.word_start = static_cast<std::uint16_t>(first);
    search.word_end = static_cast<std::uint16_t>(end - 1);
    return BKRC_OK;
}

// Hits are numbered from 0 here. Both the count and the number of entries are checked, since they
// are separate fields of the table.
BKRC BkGetSearchHitText(const BKSEARCH*, LBRSESSION session, const BKHITTABLE& table,
                        std::uint16_t hit, char* text, std::size_t textSize) {
    if (hit >= table.count || hit >= table.hits.size())
        return BKRC_SEARCHHITINDEX;
    return book_to_field(session, table.hits[hit].text, text, textSize) ? BKRC_OK : BKRC_SEARCHFAILED;
}

// The table borrows the buffer and copies no text, so the buffer must outlive it. Building in a
// local pointer leaves the caller's table as it was when a record fails the checks, and a count of
// 0 gives an empty table.
BKRC BkBuildHitTable(const std::uint16_t* buffer, std::size_t bufferBytes, std::uint16_t count,
                     std::unique_ptr<BKHITTABLE>& table) {
    auto built = std::make_unique<BKHITTABLE>();
    built->count = count;
    built->buffer = buffer;
    built->hits.reserve(count);
    const std::size_t units = bufferBytes / 2;
    std::size_t at = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        // A record is its count n, n units and a terminator, all inside the
        // buffer; one that runs past it means the library's count is wrong.
        if (at >= units || at + buffer[at] + 2 > units || buffer[at + buffer[at] + 1] != 0)
            return BKRC_SEARCHFAILED;
        built->hits.push_back(BKHIT { buffer + at, buffer + at + 1 });
        // The 2 covers the count and the terminator: a record of 3 units at 0 has its terminator
        // at 4, and the next record starts at 5.
        at += buffer[at] + 2u;
    }
    table = std::move(built);
    return BKRC_OK;
}
