// A bookshelf's search index (*.BKI): finding it, verifying it against the
// bookshelf, rebuilding the entries' in-index flags, and Word Check lookups.
#pragma once

#include "shelf/shelf_list.h"

#include <librane.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The full path of the index named by the list's "BKSINDEX=", looked for along
// search_path and then in the bookshelf's folder.
std::optional<std::string> FindShelfIndexFile(const char* search_path, const SHELFLIST& list);
// After a bookshelf with an index was read. 0, -1 or 109.
SHELFRC VerifyShelfIndex(SHELFLIST& list);
// 0, -1 or 109.
SHELFRC RebuildIndexFlags(SHELFLIST& list);

// The keys of the current topic of an index, in the caller's code page.
struct IndexTopicKeys {
    std::string name;     // "BKNAME="
    std::string docnum;   // "SH"
    std::string date;     // "BKDATETIME="
};
void ReadIndexTopicKeys(LBRDOC index, LBRSESSION session, IndexTopicKeys& keys);

// 1 when one of the books at those positions (0 = all live books) is in the index.
int AnyChosenInIndex(const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool subset,
                     SHELFLIST& list);

// The index words that fit the word at the caret, as the list's own copies.
struct ShelfWordList {
    std::vector<std::string> words;
};
// 0, -1, 101, 103, 109, 110. word receives the looked-up word, start and end
// its span in the request (from 1, inclusive).
SHELFRC LookupIndexWords(std::uint16_t caret, std::uint16_t fetch_flag, const char* request, std::uint16_t* count,
                         ShelfWordList& words, std::string& word, std::uint16_t& start, std::uint16_t& end,
                         SHELFLIST& list);
// 0, or 111 when number is not below the number of words.
SHELFRC GetIndexWord(const ShelfWordList& words, std::uint16_t number, std::string& out);
