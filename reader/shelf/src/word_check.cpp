// Word Check: the index words that fit the word at the caret, copied out of
// the library's result buffer before it is given back.
#include "shelf/shelf_index.h"

#include "library_session.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Asks the library for the index words that go with a request and returns them as a list, together
// with the marked word of the request and its position. LookupIndexWords clears its text and
// position outputs, opens a session and the index for this one call, and copies the words into
// strings. GetIndexWord then serves single words from the copied list, without the library.
constexpr std::size_t RESULT_UNITS = LBR_FETCH_BYTES / sizeof(uint16_t);

// The words of the result buffer: records of a length n, n units and a zero,
// read no further than the buffer and the count the library left.
std::vector<std::string> copy_words(LBRSESSION session, const std::vector<uint16_t>& buffer, std::uint16_t count)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < count && at < buffer.size()) {
        const std::size_t n = buffer[at];
        // The closing zero must lie inside the buffer too. With 2 a b 0 1 c 0 the first record
        // starts at 0, the next at 0 + 2 + 2 = 4, and the step after that reaches 7 and ends the
        // loop.
        if (at + 1 + n >= buffer.size())
            break;
        std::vector<uint16_t> units(buffer.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                    buffer.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
        units.push_back(0);
        words.push_back(FromBookText(session, units.data()));
        at += n + 2;
    }
    return words;
}

} // namespace

SHELFRC LookupIndexWords(std::uint16_t caret, std::uint16_t fetch_flag, const char* request, std::uint16_t* count,
                         ShelfWordList& words, std::string& word, std::uint16_t& start, std::uint16_t& end,
                         SHELFLIST& list)
{
    words.words.clear();
    word.clear();
    start = end = 0;
    if (list.inside_index == 0 && list.outside_index > 0)
        return SHELFRC_NOTINDEXED;
    if (list.index_path == nullptr)
        return SHELFRC_NOINDEX;
    // Declared before the index, so it is destroyed after it.
    LibrarySession session(list.table_path);
    if (!session.started())
        return SHELFRC_LIBRARY;
    LibraryDocument index;
    OpenIndex(session.handle(), list.index_path, 'Y', index);
    if (index.get() == 0)
        return SHELFRC_NOINDEX;
    try {
        const std::string text = request ? request : "";
        std::u16string units = text.empty() ? std::u16string() : ToBookText(session.handle(), text);
        std::vector<uint16_t> query(units.begin(), units.end());
        query.push_back(0);
        std::vector<uint16_t> results(RESULT_UNITS, 0);
        uint8_t markers[LBR_FLAGS_BYTES] = {};
        // The caller's count goes in as well as out: its value on entry is passed to the library,
        // and it is updated only if the fetch succeeds.
        std::uint16_t found = count != nullptr ? *count : 0;
        if (LbrFetchSearchResults(index.get(), query.data(), caret, fetch_flag, &found, results.data(), markers) !=
            LBR_OK)
            return SHELFRC_SEARCHFAILED;
        if (count != nullptr)
            *count = found;
        // The span is the library's: kept within the request it was made for.
        const std::size_t n = std::min<std::size_t>({ markers[0], LBR_FLAGS_BYTES - 1, units.size() });
        // Finds the first unbroken run of marked units, counted from 1 because markers[0] is read
        // as the length. Markers 5 0 1 1 0 0 give start 2 and end 3, both inclusive, so units[1]
        // and units[2] form the word; with no mark, start and end stay 0.
        std::size_t first = 1;
        while (first <= n && markers[first] == 0)
            ++first;
        if (first <= n) {
            std::size_t last = first;
            while (last < n && markers[last + 1] != 0)
                ++last;
            start = static_cast<std::uint16_t>(first);
            end = static_cast<std::uint16_t>(last);
            std::vector<uint16_t> span(units.begin() + static_cast<std::ptrdiff_t>(first - 1),
                                       units.begin() + static_cast<std::ptrdiff_t>(last));
            span.push_back(0);
            word = FromBookText(session.handle(), span.data());
        }
        words.words = copy_words(session.handle(), results, found);
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return SHELFRC_OK;
}

SHELFRC GetIndexWord(const ShelfWordList& words, std::uint16_t number, std::string& out)
{
    // Numbers start at 0; a number past the end leaves out unchanged.
    if (number >= words.words.size())
        return SHELFRC_BADINDEX;
    out = words.words[number];
    return SHELFRC_OK;
}
