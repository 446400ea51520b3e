// Lists built by looking into directories: the book files (*.BOO) of a set of
// directories, and the bookshelf files (*.BKS) with their headers.
#pragma once

#include "shelf/shelf_list.h"

#include <cstdint>

// directories (';'-separated, "." the current one; null: the current one).
// 0, 101, 104, or the result of building the entry array.
SHELFRC ScanBookDirectories(const char* directories, const char* more_directories, std::uint16_t* not_books,
                            SHELFLIST& list);
// Fill scanned entries from the bookshelf files of the directories.
SHELFRC TakeShelfInfoForBooks(const char* directories, const char* more_directories, SHELFLIST& list);
// 0, 101, 106.
SHELFRC TakeShelfFileInfo(const char* shelf_path, SHELFLIST& list);
// 0 when an entry not yet given bookshelf information has that name (it
// becomes the list's current entry), else 1.
int FindUnmatchedByName(const char* name, SHELFLIST& list);
// 0 when an entry has that name, else 1.
int BookNameListed(const char* name, const SHELFLIST& list);
// pattern: file-name pattern, null for "*". 0, 101, 102, 107.
SHELFRC ScanShelves(const char* directories, std::uint16_t* unreadable, const char* pattern, SHELFDIR& dir);
