// Orders of book and bookshelf lists: index arrays of 16-bit entry numbers,
// heap-sorted over an entry array that never moves.
#pragma once

#include "shelf/shelf_list.h"

#include <cstdint>
#include <span>

// Fills index (as long as the entries) with the order of key: ascending names,
// titles and document numbers with null texts last; dates newest first, the
// undated last. -1 for a key the records do not have (it leaves index 0, 1, 2 ...).
SHELFRC SortBookList(std::span<const SHELFBOOK> entries, std::uint16_t key, std::uint16_t* index);
SHELFRC SortBookList(std::span<const SHELFHDR> records, std::uint16_t key, std::uint16_t* index);
