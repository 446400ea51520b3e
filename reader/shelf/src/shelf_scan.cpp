// The bookshelf files of a set of directories as a bookshelf list, each with
// its header; those whose header does not read are kept apart.
#include "shelf/book_scan.h"

#include "directory_list.h"
#include "shelf/shelf_file.h"

#include <win/dos.h>

#include <new>
#include <unistd.h>

using namespace shelf_detail;

namespace {

// Walks the given directories in order and fills a SHELFDIR with one record for each bookshelf
// file whose header reads, then builds the index sorted by name. The records point into the list's
// own text pool, so their texts last only as long as that SHELFDIR. A directory counts as writable
// when its DOS path resolves to a host path that access() allows writing to.
bool directory_writable(const std::string& directory)
{
    const dos::Resolved where = dos::resolve(directory);
    return where.error == dos::ERR_OK && ::access(where.host.c_str(), W_OK) == 0;
}

} // namespace

SHELFRC ScanShelves(const char* directories, std::uint16_t* unreadable, const char* pattern, SHELFDIR& dir)
{
    const std::string given = directories ? directories : ".";
    const std::string names = pattern ? pattern : "*";
    try {
        dir.directories = dir.texts.Store(given);
        const char* extension = dir.texts.Store("BKS");
        for (const std::string& directory : split_directories(given)) {
            const bool writable = directory_writable(directory);
            // Until some directory has yielded a record there is nothing to compare names with;
            // later directories skip a name already listed, for which ShelfNameListed returns 0.
            const bool test_duplicates = !dir.records.empty();
            const char* stored = nullptr;
            for (const std::string& name : list_files(directory, names.c_str(), "BKS")) {
                if (test_duplicates && ShelfNameListed(name.c_str(), dir) == 0) {
                    ++dir.duplicates;
                    continue;
                }
                if (dir.records.size() >= SHELF_MAX_ENTRIES)
                    break;
                if (stored == nullptr)
                    stored = dir.texts.Store(stored_directory(directory));
                SHELFHDR record;
                record.directory = stored;
                record.flags = writable ? SHELFHDR_WRITABLE : 0;
                record.file_name = dir.texts.Store(name);
                record.extension = extension;
                if (ReadShelfHeader(record, dir) != SHELFRC_OK) {
                    ++dir.unreadable_count;
                    dir.unreadable.push_back({ name, "BKS", stored });
                    continue;
                }
                // Numbered only after the header has read, so unreadable files leave no gap: the
                // first good record gets 0, the next 1.
                record.ordinal = dir.count();
                dir.records.push_back(record);
            }
        }
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    if (dir.records.empty())
        return SHELFRC_NOSHELVES;
    if (BuildShelfSortIndex(SHELFKEY_NAME, false, dir) != SHELFRC_OK)
        return SHELFRC_SORTFAILED;
    if (unreadable != nullptr)
        *unreadable = dir.unreadable_count;
    return SHELFRC_OK;
}
