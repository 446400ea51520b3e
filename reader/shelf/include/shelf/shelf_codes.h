// Result codes of the bookshelf's data layer, the sort keys of book and
// bookshelf lists, and the flag bits of book entries and of a list's index.
#pragma once

#include <cstdint>

using SHELFRC = std::int16_t;

constexpr SHELFRC SHELFRC_OK = 0;
constexpr SHELFRC SHELFRC_LIBRARY = -1;     // the book-access library did not start
constexpr SHELFRC SHELFRC_NOMATCH = -1;     // an include filter matched nothing
constexpr SHELFRC SHELFRC_NOPOSITION = -7;  // position not found
constexpr SHELFRC SHELFRC_NOMEM = 101;
constexpr SHELFRC SHELFRC_NOSHELVES = 102;
constexpr SHELFRC SHELFRC_NOTINDEXED = 103;
constexpr SHELFRC SHELFRC_NOBOOKFILES = 104;
constexpr SHELFRC SHELFRC_CORRUPT = 105;
constexpr SHELFRC SHELFRC_NOFILE = 106;
constexpr SHELFRC SHELFRC_SORTFAILED = 107;
constexpr SHELFRC SHELFRC_NOBOOKS = 108;
constexpr SHELFRC SHELFRC_NOINDEX = 109;
constexpr SHELFRC SHELFRC_SEARCHFAILED = 110;
constexpr SHELFRC SHELFRC_BADINDEX = 111;
constexpr SHELFRC SHELFRC_NOWORD = 112;

// Sort keys. Bookshelf records have the first three.
constexpr std::uint16_t SHELFKEY_NAME = 1;
constexpr std::uint16_t SHELFKEY_TITLE = 2;
constexpr std::uint16_t SHELFKEY_DATE = 3;     // newest first
constexpr std::uint16_t SHELFKEY_DOCNUM = 4;
constexpr std::uint16_t SHELFKEY_HITS = 5;     // books with hits of the last multi-book search
constexpr std::uint16_t SHELFKEY_ORDERS = 4;   // keys that are sorted

// Flags of a book entry.
constexpr std::uint16_t SHELFBOOK_INDEXED = 0x01;      // in the search index
constexpr std::uint16_t SHELFBOOK_UNREAD = 0x02;       // properties not yet read
constexpr std::uint16_t SHELFBOOK_NOTABOOK = 0x04;     // the library did not open the file
constexpr std::uint16_t SHELFBOOK_DATEDIFFERS = 0x08;  // the book's date is not the bookshelf's
constexpr std::uint16_t SHELFBOOK_DOSNAME = 0x10;      // the path is (to be) written as "DOSNAME="
constexpr std::uint16_t SHELFBOOK_CHOSEN = 0x20;       // chosen for the running multi-book search
constexpr std::uint16_t SHELFBOOK_NOTFOUND = 0x40;     // not found along the book search path

// A list's index state.
constexpr std::uint16_t SHELFINDEX_UNUSABLE = 0x01;
constexpr std::uint16_t SHELFINDEX_REBUILD = 0x02;
constexpr std::uint16_t SHELFINDEX_VERIFIED = 0x04;

// Flags of a bookshelf record.
constexpr std::uint16_t SHELFHDR_WRITABLE = 0x01;

// The most entries a list holds: positions and entry numbers are 16-bit, and
// the list boxes that show them hold no more.
constexpr std::size_t SHELF_MAX_ENTRIES = 32767;
