// The bookshelf file (*.bks): a DOS text file with a header and one record
// per book; reading it, creating it, stamping it, adding and removing books.
#pragma once

#include "shelf/shelf_list.h"

#include <common/date_time.h>

#include <cstdint>
#include <ctime>
#include <string>

class ShelfFile;

// What CreateShelfFile writes into a new bookshelf's header.
struct SHELFCREATE {
    std::string path;
    std::string index_directory;  // where the search index was found; empty without one
    std::string name;
    std::string title;
    std::string index_name;       // base name of the index file, may be empty
    std::string lexis;            // "BKSLEXIS="
};

// "yymmdd hh:mm:ss" of a time, and of the local time now.
std::string FormatShelfStamp(const std::tm& time);
std::string FormatShelfDateTime();
// "mm/dd/yy hh:mm:ss" from a stamp (the time part only when the stamp has one).
std::string ShelfStampToDisplay(const std::string& stamp);

// Reads the whole bookshelf at path into an empty list; search_path finds its
// index. 0, 101, 105, 106, 108, or the result of building the entry array.
SHELFRC ReadShelfFile(const char* path, const char* search_path, SHELFLIST& list);
// Reads the header of directory\name.extension into record, its texts kept in
// dir. 0, 101, 105, 106.
SHELFRC ReadShelfHeader(SHELFHDR& record, SHELFDIR& dir);
// 0, 106, or -1 when the library does not start to count the index's books.
SHELFRC CreateShelfFile(const SHELFCREATE& create);

// The record operations work on a bookshelf file open for update (locked).
// Rewrites the "BKSDATETIME" line with the time now, when the new line fits
// the old one.
void StampShelfDateTime(ShelfFile& file);
// 0, or -1 when the record was not written whole.
SHELFRC AppendShelfBook(ShelfFile& file, const SHELFBOOK& entry);
// 1 and the offset of its flag line when the entry's record is found, else 0.
// With included given, the book-side fields are compared and *included = 1
// for a kept record; removed_ordinal receives the ordinal of a removed record
// among the first index_books records.
int FindShelfRecord(std::size_t& offset, const SHELFBOOK& entry, ShelfFile& file, std::uint16_t* removed_ordinal,
                    std::uint16_t index_books, std::uint16_t* included);

// Removes the books at positions of order key of the main list or the subset.
// 0, 106, or a sort result.
SHELFRC RemoveShelfBooks(std::uint16_t key, const std::uint16_t* positions, std::uint16_t count, bool subset,
                         SHELFLIST& list);
// this_shelf: adds the books at positions of the name order of source (a scan)
// to the open bookshelf's own file and list. Otherwise: adds the books at
// positions of order key of the open list (its subset) to the file at target.
// 0, 101, 106, or a result of the list updates; *failed counts books not added.
SHELFRC AddShelfBooks(const std::uint16_t* positions, const char* target, std::uint16_t count, std::uint16_t key,
                      bool this_shelf, SHELFLIST* source, const char* search_path, bool subset,
                      std::uint16_t* failed, SHELFLIST& list);

// The display form of a date text ("mm/dd/yy hh:mm:ss") in the user's date and
// time format, shared by the readers and the book properties.
class ShelfDateDisplay {
public:
    std::string Format(const char* text);

private:
    std::string FormatAnew(const std::string& date_time);

    CDateFormat m_date;
    CTimeFormat m_time;
    // The last text formatted and its display form: the books of one
    // directory or bookshelf often carry one date.
    std::string m_last_text;
    std::string m_last_display;
    bool m_have_last = false;
};

// The code-page table path the library is started with: the program's
// directory and "VQXW*.TAB".
std::string ShelfTablePath();
