// A whole process of one search, for the library benchmark to time against
// grep: open the book, search it once for a word, print the topics found.
#include "librane.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    LBRSESSION session = 0;
    LBRDOC doc = 0;
    if (LbrInit(1000, 850, "", 0, 0, &session) != LBR_OK || LbrOpenBook(session, argv[1], &doc) != LBR_OK)
        return 1;
    const std::string word = argv[2];
    std::u16string units(word.begin(), word.end());
    LBRQUERY query {};
    query.text = reinterpret_cast<const uint16_t*>(units.c_str());
    query.match = LBR_MATCH_EXACT;
    query.scope = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED;
    uint16_t hits = 0;
    LBRRESULTS results = 0;
    if (LbrRunSearch(doc, &query, nullptr, 0, &hits, &results, 0, 0, 0, 0, nullptr, nullptr) != LBR_OK)
        return 1;
    std::printf("%u\n", hits);
    LbrFreeSearchResults(doc, results);
    LbrCloseBook(doc);
    LbrTerminate(session);
    return 0;
}
