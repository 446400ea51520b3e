// Small readers of a book's front-matter records shared by the book, cursor
// and property units.
#pragma once

#include <librane.h>

#include <cstdint>

// LbrFindTag with context 0 and flag 0 (the next record with the tag).
LBRRC find_tag(LBRDOC document, const char* tag, std::uint16_t* value);
// The version text: the value of "CBLDVERS=", else of "CVERSION=".
LBRRC find_version_text(LBRDOC document, std::uint16_t* value);
// Goes to the book start; 1 from the library gives BKRC_FORMAT, a failure
// its mapped code.
std::uint16_t go_to_book_start(LBRDOC document);
// The value of a tag as a decimal number: digits up to the first other unit,
// kept at or below 65535.
std::uint32_t read_decimal(const std::uint16_t* value);
