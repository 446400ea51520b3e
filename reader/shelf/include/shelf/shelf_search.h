// The multiple-book search: one request over the chosen books of the open
// bookshelf in one call of the book-access library.
#pragma once

#include "shelf/shelf_list.h"

#include <librane.h>

#include <cstdint>
#include <string>

// What the Search Multiple Books dialogs fill in.
struct SHELFSEARCHREQ {
    LBRSESSION session { 0 };     // made with LbrInit and LbrSetSearchChars
    std::string request;          // cut to 254 characters
    std::uint8_t options[4] { 0, 0, 0, 0 };  // match type, where to search, 0, 1
    std::uint16_t value { 0 };
    std::uint16_t second_value { 0 };
    std::uint32_t long_value { 0 };
    std::uint16_t set_kind { 0 };
    const LBRBOOKSET* set { nullptr };
};

// positions of order key (count 0: all live books), of the subset with the
// flag. 0, 101, 103 or 112; *not_searched counts books that could not be.
SHELFRC SearchShelfBooks(const char* search_path, SHELFSEARCHREQ& request, std::uint16_t* not_searched,
                         const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool subset,
                         SHELFLIST& list);
// 0 when the library ran the search, else a non-zero search code.
SHELFRC RunIndexSearch(const SHELFSEARCHREQ& request, std::uint16_t* hit_count, std::uint16_t* hits, void* out1,
                       void* out2);
