// A whole process of one search, for the library benchmark to time against
// grep: open the book, search it once for a word, print the topics found.
#include "search_once.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    LBRSESSION session = 0;
    LBRDOC doc = 0;
    if (LbrInit(1000, 850, "", 0, 0, &session) != LBR_OK || LbrOpenBook(session, argv[1], &doc) != LBR_OK)
        return 1;
    const std::uint16_t found = search_once(doc, argv[2]);
    std::printf("%u\n", found);
    LbrCloseBook(doc);
    LbrTerminate(session);
    return found == 0;
}
