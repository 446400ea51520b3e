// The book list (SHELFLIST with its SHELFBOOK entries) and the bookshelf list
// (SHELFDIR with its SHELFHDR records): main list, subset, sort orders, counters.
#pragma once

#include "shelf/shelf_codes.h"
#include "shelf/shelf_text_pool.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// One book. Texts point into the owning list's pool and are null when absent;
// a removed entry is all zero, so it sorts behind every live one.
struct SHELFBOOK {
    const char* path { nullptr };          // "DOSNAME=" or the path ResolveBookPath found
    const char* directory { nullptr };     // where ResolveBookPath found the file
    const char* name { nullptr };          // "BKNAME="
    const char* extension { nullptr };     // "BOO" once the file was found
    const char* shelf_title { nullptr };   // "ST"
    const char* book_title { nullptr };
    const char* shelf_docnum { nullptr };  // "SH"
    const char* book_docnum { nullptr };
    const char* display_date { nullptr };
    const char* shelf_date { nullptr };    // "BKDATETIME="
    const char* book_date { nullptr };
    const char* build_version { nullptr };
    const char* authors { nullptr };
    const char* published { nullptr };
    const char* restriction1 { nullptr };
    const char* restriction2 { nullptr };
    std::uint16_t ordinal { 0 };     // entry number in the main list when read or added
    std::uint16_t index_topic { 0 }; // topic in the search index, 0 until known
    std::uint16_t open_count { 0 };
    std::uint16_t flags { 0 };       // SHELFBOOK_...
};

using ShelfOrder = std::optional<std::vector<std::uint16_t>>;

// A book list: the books of a bookshelf file, or those a directory scan found.
// Constructing one is what InitShelfList and InitBookScanList do; destroying it
// releases it. Entry pointers stay valid only until the list changes.
struct SHELFLIST {
    ShelfTextPool texts;
    std::uint16_t longest_title { 0 };   // lengths with the terminating zero
    std::uint16_t longest_date { 0 };
    std::uint16_t longest_docnum { 0 };
    const char* index_path { nullptr };  // null: no usable index
    std::uint16_t index_books { 0 };     // "BKIBOOKS="
    std::uint16_t hit_count { 0 };       // books with hits of the last multi-book search
    std::uint16_t outside_index { 0 };
    std::uint16_t inside_index { 0 };
    std::uint16_t removed { 0 };
    std::uint16_t appended { 0 };        // entries appended since the entry array was built
    std::vector<SHELFBOOK> entries;      // the main list, removed entries included
    bool has_entry_array { false };      // BuildEntryArray ran since the last append
    std::array<ShelfOrder, SHELFKEY_ORDERS> orders;  // keys 1-4
    ShelfOrder hits;                     // key 5: entry numbers of the books with hits
    std::vector<std::uint32_t> hit_counts;  // each of those books' hits
    std::uint16_t index_state { 0 };     // SHELFINDEX_...
    std::uint16_t sort_key { SHELFKEY_NAME };
    std::string table_path;              // the library's code-page tables
    std::optional<std::vector<SHELFBOOK>> subset;  // copies of main entries, sharing their texts
    std::uint16_t subset_removed { 0 };
    std::array<ShelfOrder, SHELFKEY_ORDERS> subset_orders;
    const char* folder { nullptr };      // the bookshelf's folder, ending with '\'
    std::uint16_t shelf_info_count { 0 };// scanned entries that got bookshelf information
    std::uint16_t not_books { 0 };
    std::size_t current { 0 };           // the entry FindUnmatchedByName found last
    const char* index_name { nullptr };  // "BKSINDEX="
    const char* index_stamp { nullptr }; // "BKIDATETIME="
    const char* lexis { nullptr };       // "BKSLEXIS="
    const char* scanned_dirs { nullptr };
    // Scan lists: the entries of each name, the name in upper case.
    std::unordered_map<std::string, std::vector<std::size_t>> scanned_names;
    std::uint16_t entry_kind { 2 };
    const char* full_path { nullptr };
    const char* shelf_name { nullptr };  // "BKSHELF="
    const char* shelf_title { nullptr }; // "BKSTITLE="

    std::uint16_t count() const { return static_cast<std::uint16_t>(entries.size()); }
};

// One bookshelf file found in a directory.
struct SHELFHDR {
    const char* file_name { nullptr };
    const char* directory { nullptr };
    const char* shelf_name { nullptr };      // "BKSHELF="
    const char* extension { nullptr };       // "BKS"
    const char* stamp { nullptr };           // "BKSDATETIME=" as written
    const char* display_stamp { nullptr };
    const char* title { nullptr };           // "BKSTITLE="
    const char* index_name { nullptr };      // "BKSINDEX="
    const char* index_display_stamp { nullptr };
    const char* lexis { nullptr };           // "BKSLEXIS="
    std::uint16_t included { 0 };
    std::uint16_t index_books { 0 };         // "BKIBOOKS="
    std::uint16_t outside_index { 0 };
    std::uint16_t inside_index { 0 };
    std::uint16_t open_count { 0 };
    std::uint16_t ordinal { 0 };
    std::uint16_t flags { 0 };               // SHELFHDR_WRITABLE
};

// A bookshelf file whose header did not read.
struct UnreadableShelf {
    std::string file_name;
    std::string extension;
    std::string directory;
};

constexpr std::uint16_t SHELFDIR_ORDERS = 3;

// A bookshelf list. Constructing one is InitShelfDir; destroying it, ReleaseShelfDir.
struct SHELFDIR {
    ShelfTextPool texts;
    std::uint16_t unreadable_count { 0 };
    std::uint16_t longest_title { 0 };
    std::uint16_t longest_stamp { 0 };
    const char* directories { nullptr };
    std::vector<SHELFHDR> records;
    std::array<ShelfOrder, SHELFDIR_ORDERS> orders;
    std::optional<std::vector<SHELFHDR>> subset;
    std::array<ShelfOrder, SHELFDIR_ORDERS> subset_orders;
    std::vector<UnreadableShelf> unreadable;
    std::uint16_t duplicates { 0 };

    std::uint16_t count() const { return static_cast<std::uint16_t>(records.size()); }
};

// ---- book lists ------------------------------------------------------------
SHELFRC BuildEntryArray(SHELFLIST& list);
// The entry at a position of order key (1-4, or 5 on the main list), or null.
SHELFBOOK* GetSortedEntry(std::uint16_t key, std::uint16_t position, bool subset, SHELFLIST& list);
SHELFRC BuildSortIndex(std::uint16_t key, bool subset, SHELFLIST& list);
SHELFRC BuildSubsetSortIndex(std::uint16_t key, SHELFLIST& list);
SHELFRC SelectSubset(const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool from_subset,
                     SHELFLIST& list);
// Kind 2: any word of the title matches; other kinds: the name matches.
SHELFRC IncludeByPattern(const char* pattern, std::uint16_t key, std::uint16_t kind, SHELFLIST& list);
int FindSortedPosition(std::uint16_t source_key, std::uint16_t position, std::uint16_t target_key,
                       bool source_subset, bool target_subset, SHELFLIST& list);
std::uint16_t LiveCount(const SHELFLIST& list);
std::uint16_t SubsetLiveCount(const SHELFLIST& list);
SHELFRC AppendListEntry(const SHELFBOOK& entry, std::uint16_t removed_ordinal, bool subset, SHELFLIST& list);
void ClearRemovedEntry(SHELFBOOK& entry, bool subset, SHELFLIST& list);
void SetOpenCount(SHELFBOOK& entry, bool set_main, std::uint16_t count, SHELFLIST& list);
void FreeListIndexes(bool keep_arrays, SHELFLIST& list);

// ---- bookshelf lists -------------------------------------------------------
SHELFHDR* GetSortedShelf(std::uint16_t key, std::uint16_t position, bool subset, SHELFDIR& dir);
SHELFRC BuildShelfSortIndex(std::uint16_t key, bool subset, SHELFDIR& dir);
int FindShelfPosition(std::uint16_t source_key, std::uint16_t position, std::uint16_t target_key,
                      bool source_subset, bool target_subset, SHELFDIR& dir);
SHELFRC IncludeShelvesByPattern(const char* pattern, std::uint16_t key, std::uint16_t kind, SHELFDIR& dir);
SHELFRC SelectShelfSubset(const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool from_subset,
                          SHELFDIR& dir);
void SetShelfOpenCount(SHELFHDR& record, bool set_main, std::uint16_t count, SHELFDIR& dir);
// 0 when a record of that file name is listed, else 1.
int ShelfNameListed(const char* file_name, const SHELFDIR& dir);
void FreeShelfDirIndexes(SHELFDIR& dir);

// Raises a longest-length counter to the text's length with its zero.
void RaiseLongest(std::uint16_t& longest, const char* text);
