// Removing books from a bookshelf and adding books to one: flag lines
// rewritten in place, new records appended, the open list kept in step.
#include "shelf/shelf_file.h"

#include "shelf/book_properties.h"
#include "shelf/shelf_file_handle.h"
#include "shelf/shelf_index.h"

namespace {

// The open list's orders after books were added to it.
SHELFRC rebuild_after_adding(std::uint16_t key, bool subset, SHELFLIST& list)
{
    // The old orders do not contain the numbers of the added entries, so they go before new ones
    // are built.
    FreeListIndexes(true, list);
    SHELFRC rc = list.has_entry_array ? BuildSortIndex(key, false, list) : BuildEntryArray(list);
    // Asks for the order of key only if the step above has not left one. The range test comes
    // first because a key of 0 would index before the array.
    if (rc == SHELFRC_OK && key >= 1 && key <= SHELFKEY_ORDERS && !list.orders[key - 1])
        rc = BuildSortIndex(key, false, list);
    // The subset's order is built only after the whole list's has succeeded.
    if (rc == SHELFRC_OK && subset)
        rc = BuildSubsetSortIndex(key, list);
    // An index that is missing or unusable does not undo the books added.
    if (rc == SHELFRC_OK)
        RebuildIndexFlags(list);
    return rc;
}

} // namespace

SHELFRC RemoveShelfBooks(std::uint16_t key, const std::uint16_t* positions, std::uint16_t count, bool subset,
                         SHELFLIST& list)
{
    const std::unique_ptr<ShelfFile> file =
        list.full_path ? ShelfFile::Open(list.full_path, ShelfFile::Mode::update) : nullptr;
    if (!file)
        return SHELFRC_NOFILE;
    // Stamped once before the loop, so also when none of the positions leads to a record.
    StampShelfDateTime(*file);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Positions count in the order as it stood at the call. The orders must therefore stay
        // untouched until the loop is done, and are rebuilt only after it.
        SHELFBOOK* entry = GetSortedEntry(key, positions[i], subset, list);
        std::size_t offset = 0;
        // A position without an entry, or an entry without a record in the file, is passed over
        // and does not change the result.
        if (entry == nullptr || FindShelfRecord(offset, *entry, *file, nullptr, 0, nullptr) != 1)
            continue;
        // Only the flag itself is rewritten; the line keeps its own ending.
        if (file->WriteAt(offset, "BKFLAG=X")) {
            // The list follows only after the file was written, so an entry whose write failed
            // stays listed, just as it stays in the file.
            ClearRemovedEntry(*entry, subset, list);
            ++list.removed;
        }
    }
    FreeListIndexes(true, list);
    SHELFRC rc = BuildSortIndex(key, false, list);
    if (rc == SHELFRC_OK && subset)
        rc = BuildSubsetSortIndex(key, list);
    return rc;
}

SHELFRC AddShelfBooks(const std::uint16_t* positions, const char* target, std::uint16_t count, std::uint16_t key,
                      bool this_shelf, SHELFLIST* source, const char* search_path, bool subset,
                      std::uint16_t* failed, SHELFLIST& list)
{
    // For the open bookshelf target is ignored; otherwise the books of the open list go to the
    // file named by target.
    const char* path = this_shelf ? list.full_path : target;
    const std::unique_ptr<ShelfFile> file = path ? ShelfFile::Open(path, ShelfFile::Mode::update) : nullptr;
    if (!file)
        return SHELFRC_NOFILE;
    StampShelfDateTime(*file);
    std::uint16_t failures = 0;
    SHELFRC rc = SHELFRC_OK;
    for (std::uint16_t i = 0; i < count && rc == SHELFRC_OK; ++i) {
        SHELFRC read = SHELFRC_OK;
        SHELFBOOK* entry = nullptr;
        // positions means different things here: places in the name order of source when adding to
        // the open bookshelf, places in the order of key over this list, or its subset, when
        // adding to another one.
        if (this_shelf) {
            entry = source ? GetSortedEntry(SHELFKEY_NAME, positions[i], false, *source) : nullptr;
            if (entry != nullptr && (entry->flags & SHELFBOOK_UNREAD) != 0)
                read = ReadBookProperties(entry, true, list);
        } else {
            entry = GetSortedEntry(key, positions[i], subset, list);
            // Skipped without counting as a failure, unlike a missing entry of source, which is
            // counted below.
            if (entry == nullptr)
                continue;
            read = ReadShelfEntryProperties(*entry, search_path, list);
        }
        if (read == SHELFRC_NOMEM)
            return SHELFRC_NOMEM;
        // A book that was not found or does not open is counted and left out, while the remaining
        // ones are still added.
        if (entry == nullptr || (entry->flags & (SHELFBOOK_NOTFOUND | SHELFBOOK_NOTABOOK)) != 0) {
            ++failures;
            continue;
        }
        entry->flags |= SHELFBOOK_DOSNAME;
        std::uint16_t removed_ordinal = 0;
        std::uint16_t included = 0;
        std::size_t offset = 0;
        const bool written = FindShelfRecord(offset, *entry, *file, &removed_ordinal, list.index_books, &included) == 1
                                 ? file->WriteAt(offset, "BKFLAG=I")
                                 : AppendShelfBook(*file, *entry) == SHELFRC_OK;
        if (!written) {
            ++failures;
            continue;
        }
        // A record reported as included already has its place in the list; appending it again
        // would show the book twice.
        if (this_shelf && included == 0)
            rc = AppendListEntry(*entry, removed_ordinal, subset, list);
    }
    // Adding to another bookshelf leaves the open list's entries as they are, so its orders remain
    // valid.
    if (this_shelf && rc == SHELFRC_OK)
        rc = rebuild_after_adding(key, subset, list);
    // Failed books do not show in the result code; a caller that wants to know has to pass failed.
    if (failed != nullptr)
        *failed = failures;
    return rc;
}
