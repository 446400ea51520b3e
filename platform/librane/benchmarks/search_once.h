// One search of a book for a word, its results freed: the search the
// library benchmark times in process and as a whole process of its own.
#pragma once

#include "librane.h"

#include <string>

// The number of topics found (0 when the search failed).
inline std::uint16_t search_once(LBRDOC doc, const char* text) {
    std::u16string units(text, text + std::char_traits<char>::length(text));
    LBRQUERY query {};
    query.text = reinterpret_cast<const uint16_t*>(units.c_str());
    query.match = LBR_MATCH_EXACT;
    query.scope = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED;
    uint16_t hits = 0;
    LBRRESULTS results = 0;
    if (LbrRunSearch(doc, &query, nullptr, 0, &hits, &results, 0, 0, 0, 0, nullptr, nullptr) != LBR_OK)
        return 0;
    LbrFreeSearchResults(doc, results);
    return hits;
}
