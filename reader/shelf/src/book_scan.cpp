// The book files of a set of directories as a book list, their titles,
// document numbers and dates taken from nearby bookshelf files when there are many.
#include "shelf/book_scan.h"

#include "directory_list.h"
#include "list_orders.h"
#include "shelf/book_properties.h"
#include "shelf/shelf_file.h"
#include "shelf/shelf_file_handle.h"
#include "shelf_keys.h"

#include <new>

using namespace shelf_detail;

namespace {

// Above this many books, bookshelf files are read before books are opened.
constexpr std::size_t SHELF_INFO_THRESHOLD = 60;

// The entries of a scanned list that have the name, in any case.
const std::vector<std::size_t>* entries_named(const char* name, const SHELFLIST& list)
{
    // The map is keyed by upper-cased names, so each lookup must upper-case too. A null name finds
    // nothing.
    const auto found = name ? list.scanned_names.find(upper_case(name)) : list.scanned_names.end();
    return found == list.scanned_names.end() ? nullptr : &found->second;
}

bool all_have_shelf_info(const SHELFLIST& list)
{
    // True for an empty list as well, as 0 >= 0.
    return list.shelf_info_count >= list.entries.size();
}

} // namespace

int FindUnmatchedByName(const char* name, SHELFLIST& list)
{
    // In a scanned list SHELFBOOK_UNREAD means that a bookshelf file has already described the
    // entry. Entries sharing a name are thus served in turn: the first BKNAME line takes the first
    // entry, the next one the second. On success list.current holds the index for the caller; on
    // failure it keeps its old value.
    if (const std::vector<std::size_t>* named = entries_named(name, list))
        for (const std::size_t i : *named)
            if ((list.entries[i].flags & SHELFBOOK_UNREAD) == 0) {
                list.current = i;
                return 0;
            }
    return 1;
}

int BookNameListed(const char* name, const SHELFLIST& list)
{
    // 0 means listed and 1 not listed, the reverse of a truth value.
    return entries_named(name, list) != nullptr ? 0 : 1;
}

SHELFRC TakeShelfFileInfo(const char* shelf_path, SHELFLIST& list)
{
    // The string views below point into the file's text, so the file has to stay open for the
    // whole loop; whatever the entry keeps is copied into the pool.
    const std::unique_ptr<ShelfFile> file = shelf_path ? ShelfFile::Open(shelf_path, ShelfFile::Mode::read) : nullptr;
    if (!file)
        return SHELFRC_NOFILE;
    try {
        ShelfDateDisplay display;
        std::string_view docnum, title;
        bool matched = false;
        ShelfLineReader lines(file->Text());
        std::string_view line, v;
        std::size_t offset = 0, non_empty = 0;
        while (lines.Next(line, offset)) {
            line = skip_blanks(line);
            if (line.empty())
                continue;
            ++non_empty;
            // SH starts a new record. The title and the match are reset here so that nothing of
            // the previous book carries over to one that lacks those lines.
            if (take_key(line, "SH", v)) {
                docnum = v;
                title = {};
                matched = false;
            } else if (take_key(line, "ST", v)) {
                title = skip_blanks(v);
            } else if (take_key(line, "BKNAME=", v)) {
                // Books that are not in the list, or that another record has already described,
                // are skipped. The first bookshelf file to name a book therefore decides its title
                // and document number.
                if (FindUnmatchedByName(std::string(skip_blanks(v)).c_str(), list) != 0)
                    continue;
                SHELFBOOK& entry = list.entries[list.current];
                matched = true;
                // Counted once per entry, because the flag set next keeps FindUnmatchedByName from
                // returning it again. all_have_shelf_info relies on that.
                ++list.shelf_info_count;
                entry.flags |= SHELFBOOK_UNREAD;
                // Even an empty title is stored as a non-null text, and that is what keeps the
                // sweep in ReadBookProperties from opening this book.
                entry.shelf_title = list.texts.Store(title);
                entry.shelf_docnum = list.texts.Store(docnum);
                RaiseLongest(list.longest_title, entry.shelf_title);
                RaiseLongest(list.longest_docnum, entry.shelf_docnum);
            } else if (take_key(line, "BKDATETIME=", v)) {
                // A date belongs to the entry matched by the BKNAME line before it, and only the
                // first date after that line is taken.
                if (!matched)
                    continue;
                SHELFBOOK& entry = list.entries[list.current];
                entry.shelf_date = list.texts.Store(v);
                // For an empty date display_date stays null, so that take_properties can still
                // fill it from the book.
                if (!v.empty()) {
                    entry.display_date = list.texts.Store(display.Format(entry.shelf_date));
                    RaiseLongest(list.longest_date, entry.display_date);
                }
                matched = false;
                // The test for being finished waits for the date line; made at BKNAME, it would
                // lose the date of the last book.
                if (all_have_shelf_info(list))
                    break;
            } else if (take_key(line, "BKSHELF=", v) && non_empty != 1) {
                // BKSHELF= is expected as the first non-empty line. Met anywhere later, it ends
                // the reading.
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return SHELFRC_OK;
}

SHELFRC TakeShelfInfoForBooks(const char* directories, const char* more_directories, SHELFLIST& list)
{
    std::vector<std::string> dirs = split_directories(directories ? directories : "");
    const std::vector<std::string> first = dirs;
    for (const std::string& more : split_directories(more_directories ? more_directories : "")) {
        bool present = false;
        for (const std::string& dir : first)
            present = present || dir.compare(0, more.size(), more) == 0;
        if (!present)
            dirs.push_back(more);
    }
    SHELFRC rc = SHELFRC_OK;
    for (const std::string& dir : dirs) {
        for (const std::string& name : list_files(dir, "*", "BKS")) {
            // A bookshelf that does not open gives no information; the scan goes on.
            if (TakeShelfFileInfo(file_in(dir, name, "BKS").c_str(), list) == SHELFRC_NOMEM)
                rc = SHELFRC_NOMEM;
            // Reading stops as soon as each entry has its information, so the remaining bookshelf
            // files are not even opened.
            if (rc != SHELFRC_OK || all_have_shelf_info(list))
                break;
        }
        if (rc != SHELFRC_OK || all_have_shelf_info(list))
            break;
    }
    return rc;
}

SHELFRC ScanBookDirectories(const char* directories, const char* more_directories, std::uint16_t* not_books,
                            SHELFLIST& list)
{
    const std::string given = directories ? directories : ".";
    bool full = false;
    try {
        list.scanned_dirs = list.texts.Store(given);
        const char* extension = list.texts.Store("BOO");
        for (const std::string& dir : split_directories(given)) {
            // Decided before the directory's own files are added: the first directory that yields
            // books needs no test, and in later ones a name already listed is skipped. The earlier
            // directory wins.
            const bool test_duplicates = !list.entries.empty();
            const char* stored = nullptr;
            for (const std::string& name : list_files(dir, "*", "BOO")) {
                if (test_duplicates && BookNameListed(name.c_str(), list) == 0)
                    continue;
                if (list.entries.size() >= SHELF_MAX_ENTRIES) {
                    full = true;
                    break;
                }
                // The directory text is stored with its first new book and shared by the others,
                // so a directory that adds nothing takes no room in the pool.
                if (stored == nullptr)
                    stored = list.texts.Store(stored_directory(dir));
                SHELFBOOK& entry = list.entries.emplace_back();
                entry.directory = stored;
                entry.name = list.texts.Store(name);
                entry.extension = extension;
                entry.path = list.texts.Store(file_in(dir, name, "BOO"));
                // The ordinal equals the index in list.entries, which is why scanned_names can
                // hold it as an index.
                entry.ordinal = static_cast<std::uint16_t>(list.entries.size() - 1);
                list.scanned_names[upper_case(name.c_str())].push_back(entry.ordinal);
                ++list.outside_index;
            }
            if (full)
                break;
        }
        // Must be set before ReadBookProperties below, which starts the library with this path.
        list.table_path = ShelfTablePath();
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    // The entries gathered up to SHELF_MAX_ENTRIES remain in the list, but no properties are read
    // and no entry array is built for them.
    if (full)
        return SHELFRC_NOMEM;
    if (list.entries.empty())
        return SHELFRC_NOBOOKFILES;
    // With 60 books they are opened directly; from 61 on bookshelf files are read first, and only
    // books still without a title are opened afterwards.
    if (list.entries.size() > SHELF_INFO_THRESHOLD &&
        TakeShelfInfoForBooks(given.c_str(), more_directories, list) != SHELFRC_OK)
        return SHELFRC_NOMEM;
    if (!all_have_shelf_info(list) && ReadBookProperties(nullptr, false, list) != SHELFRC_OK)
        return SHELFRC_NOMEM;
    const SHELFRC rc = BuildEntryArray(list);
    // Written only when the scan gets this far; the earlier returns leave the caller's value
    // alone.
    if (not_books != nullptr)
        *not_books = list.not_books;
    return rc;
}
