// Book files located along the book search path, book properties read through
// the book-access library, and the book of a document number.
#include "shelf/book_properties.h"

#include "directory_list.h"
#include "library_session.h"
#include "list_orders.h"
#include "shelf/shelf_file.h"

#include <win/dos.h>

#include <cstring>
#include <new>

using namespace shelf_detail;

namespace {

// True only for a name that exists and is not a subdirectory, so a directory called NAME.BOO does
// not count as a book. A failed attribute query also gives false.
bool file_exists(const std::string& dos_path)
{
    BYTE attributes = 0;
    return dos::get_attributes(dos_path, attributes) == dos::ERR_OK && (attributes & dos::A_SUBDIR) == 0;
}

// one is a single entry read on request; all is the sweep over a list, which counts failures in
// not_books, resets open_count and leaves out the comparison of dates.
enum class Reading { one, all };

// Fills the entry from the book's property table. False when the table is missing.
bool take_properties(SHELFBOOK& entry, LBRDOC doc, Reading reading, ShelfDateDisplay& display, SHELFLIST& list)
{
    // Without a table nothing in the entry changes: SHELFBOOK_UNREAD stays set and
    // SHELFBOOK_NOTABOOK is not touched, so ReadShelfEntryProperties tries the book again next
    // time.
    const char* const* slots = LbrGetBookProperties(doc);
    if (slots == nullptr)
        return false;
    // A property the book lacks reads as an empty text, so the code below can dereference and
    // compare every slot. The texts are copied into the list's pool, because the document is
    // closed when the read ends while the entry lives on.
    auto slot = [&](int n) { return slots[n] ? slots[n] : ""; };
    auto keep = [&](const char* text) { return list.texts.Store(text); };
    entry.flags &= static_cast<std::uint16_t>(~SHELFBOOK_UNREAD);

    const char* date = slot(9);
    entry.book_date = keep(date);
    // The dates also count as equal when the shelf's date is the book's without its first
    // character: a shelf date "123" agrees with a book date "X123". The test for an empty date
    // keeps date + 1 from pointing past the terminating zero.
    if (reading == Reading::one && entry.shelf_date != nullptr && std::strcmp(entry.shelf_date, date) != 0 &&
        (*date == '\0' || std::strcmp(entry.shelf_date, date + 1) != 0))
        entry.flags |= SHELFBOOK_DATEDIFFERS;
    // What the bookshelf file supplied wins; the book's own value only fills a null field. Here
    // and for title and document number the two fields then share one pooled text, so neither may
    // be changed in place.
    if (entry.shelf_date == nullptr)
        entry.shelf_date = entry.book_date;
    if (entry.display_date == nullptr) {
        entry.display_date = keep(display.Format(date).c_str());
        RaiseLongest(list.longest_date, entry.display_date);
    }
    entry.build_version = keep(slot(1));
    // Slot 3 is preferred, and slot 2 stands in when it is empty.
    entry.book_title = keep(*slot(3) ? slot(3) : slot(2));
    if (entry.shelf_title == nullptr)
        entry.shelf_title = entry.book_title;
    RaiseLongest(list.longest_title, entry.shelf_title);
    // A book without a document number goes by its file name, so this field is never null after a
    // successful read.
    entry.book_docnum = keep(*slot(8) ? slot(8) : (entry.name ? entry.name : ""));
    if (entry.shelf_docnum == nullptr)
        entry.shelf_docnum = entry.book_docnum;
    RaiseLongest(list.longest_docnum, entry.shelf_docnum);
    entry.authors = keep(slot(7));
    entry.published = keep(slot(6));
    entry.restriction1 = keep(slot(4));
    entry.restriction2 = keep(slot(5));
    entry.flags &= static_cast<std::uint16_t>(~SHELFBOOK_NOTABOOK);
    return true;
}

} // namespace

const char* ResolveBookPath(SHELFBOOK& entry, const char* search_path, SHELFLIST& list)
{
    // The flag tells the result of the latest search only, so an old failure is cleared before the
    // directories are tried again.
    entry.flags &= static_cast<std::uint16_t>(~SHELFBOOK_NOTFOUND);
    // A directory is set only together with a path that was found, or by the scan, so it marks the
    // entry as resolved and the search is not repeated. An entry with a path but no directory is
    // still searched for.
    if (entry.directory != nullptr)
        return entry.path;
    // A null or empty search path falls back to the list's own folder; with neither, no directory
    // is tried and the entry ends as not found.
    const std::string directories = search_path && *search_path ? search_path : (list.folder ? list.folder : "");
    try {
        // The first directory that holds the file wins, so the order of the search path matters.
        for (const std::string& directory : split_directories(directories)) {
            if (entry.name == nullptr || *entry.name == '\0')
                break;
            const std::string candidate = file_in(directory, entry.name, "BOO");
            if (file_exists(candidate)) {
                entry.path = list.texts.Store(candidate);
                entry.extension = list.texts.Store("BOO");
                entry.directory = list.texts.Store(directory);
                return entry.path;
            }
        }
    } catch (const std::bad_alloc&) {
        // SHELFBOOK_NOTFOUND stays clear here, since running out of memory does not show that the
        // book is missing.
        return nullptr;
    }
    entry.flags |= SHELFBOOK_NOTFOUND;
    return nullptr;
}

const char* ResolveSortedEntryPath(std::uint16_t position, std::uint16_t key, const char* search_path, bool subset,
                                   SHELFLIST& list)
{
    SHELFBOOK* entry = GetSortedEntry(key, position, subset, list);
    return entry ? ResolveBookPath(*entry, search_path, list) : nullptr;
}

SHELFRC ReadBookProperties(SHELFBOOK* entry, bool single, SHELFLIST& list)
{
    // The session spans all books read in this call. Each document is local to read_one and so
    // closes before the session ends. The list's table_path must be set beforehand, as
    // ScanBookDirectories does.
    LibrarySession session(list.table_path);
    if (!session.started())
        return SHELFRC_NOMEM;
    try {
        ShelfDateDisplay display;
        auto read_one = [&](SHELFBOOK& book, Reading reading) {
            LibraryDocument doc;
            if (book.path == nullptr || LbrOpenBook(session.handle(), book.path, doc.out()) != LBR_OK) {
                book.flags |= SHELFBOOK_NOTABOOK;
                if (reading == Reading::all)
                    ++list.not_books;
                return;
            }
            if (take_properties(book, doc.get(), reading, display, list) && reading == Reading::all)
                book.open_count = 0;
        };
        // A single read reports SHELFRC_OK even if the book does not open; the caller has to look
        // at SHELFBOOK_NOTABOOK.
        if (single) {
            if (entry != nullptr)
                read_one(*entry, Reading::one);
            return SHELFRC_OK;
        }
        // Entries that already got a title from a bookshelf file are passed over, which spares
        // opening their books. They stay SHELFBOOK_UNREAD until ReadShelfEntryProperties is asked
        // for them.
        for (SHELFBOOK& book : list.entries)
            if (book.shelf_title == nullptr && book.name != nullptr)
                read_one(book, Reading::all);
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return SHELFRC_OK;
}

SHELFRC ReadShelfEntryProperties(SHELFBOOK& entry, const char* search_path, SHELFLIST& list)
{
    SHELFRC rc = SHELFRC_OK;
    if ((entry.flags & SHELFBOOK_UNREAD) == 0)
        return rc;
    if (entry.path != nullptr || ResolveBookPath(entry, search_path, list) != nullptr)
        rc = ReadBookProperties(&entry, true, list);
    // A stored path may point to something that is no book. For an entry with SHELFBOOK_DOSNAME
    // the search path gets a second chance, and a successful read clears SHELFBOOK_NOTABOOK again.
    if (rc == SHELFRC_OK && (entry.flags & SHELFBOOK_NOTABOOK) != 0 && (entry.flags & SHELFBOOK_DOSNAME) != 0 &&
        ResolveBookPath(entry, search_path, list) != nullptr)
        rc = ReadBookProperties(&entry, true, list);
    return rc;
}

SHELFBOOK* FindShelfBookByDocNum(const char* docnum, const char* search_path, SHELFLIST& list)
{
    const std::string wanted = upper_case(docnum);
    for (SHELFBOOK& entry : list.entries) {
        // Only the start has to agree, in any case: "ab1" finds "AB123". An empty or null docnum
        // therefore matches the first entry that has a document number.
        if (entry.shelf_docnum == nullptr || upper_case(entry.shelf_docnum).compare(0, wanted.size(), wanted) != 0)
            continue;
        if (ReadShelfEntryProperties(entry, search_path, list) != SHELFRC_OK)
            return nullptr;
        // The first match decides. If its book is missing or unusable the result is null, and
        // later entries with the same start are not tried.
        return (entry.flags & (SHELFBOOK_NOTABOOK | SHELFBOOK_NOTFOUND)) != 0 ? nullptr : &entry;
    }
    return nullptr;
}
