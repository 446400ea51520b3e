// A book's file located along the book search path, its properties read
// through the book-access library, and a book found by its document number.
#pragma once

#include "shelf/shelf_list.h"

// The entry's path, found along search_path (directories separated by ';'), or
// the list's folder when none is given; null with flag 0x40 when not found.
const char* ResolveBookPath(SHELFBOOK& entry, const char* search_path, SHELFLIST& list);
const char* ResolveSortedEntryPath(std::uint16_t position, std::uint16_t key, const char* search_path, bool subset,
                                   SHELFLIST& list);
// single: the given entry; otherwise every entry of a scanned list whose shelf
// title is unset. Unreadable books are flagged, not failed. 0 or 101.
SHELFRC ReadBookProperties(SHELFBOOK* entry, bool single, SHELFLIST& list);
// Reads an unread entry of a bookshelf, locating its file first when it has
// no path, and again when the path it had is not a book. 0 or 101.
SHELFRC ReadShelfEntryProperties(SHELFBOOK& entry, const char* search_path, SHELFLIST& list);
// The first entry whose shelf document number starts with docnum (ignoring
// case), its properties read; null when none, or when it is not a usable book.
SHELFBOOK* FindShelfBookByDocNum(const char* docnum, const char* search_path, SHELFLIST& list);
