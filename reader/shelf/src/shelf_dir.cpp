// The bookshelf list: its records reached through sort orders, subsets by
// position or pattern, open counts and the file names already listed.
#include "shelf/shelf_list.h"

#include "list_orders.h"

using namespace shelf_detail;

namespace {

// A subset is dereferenced unchecked here, so callers must first make sure that dir.subset holds
// one.
std::vector<SHELFHDR>& records_of(bool subset, SHELFDIR& dir)
{
    return subset ? *dir.subset : dir.records;
}

const char* shelf_name(const SHELFHDR& record) { return record.shelf_name; }
const char* shelf_title(const SHELFHDR& record) { return record.title; }

} // namespace

// Returns a pointer into the vector itself, not a copy. It stops being valid when the subset is
// replaced or the vector grows.
SHELFHDR* GetSortedShelf(std::uint16_t key, std::uint16_t position, bool subset, SHELFDIR& dir)
{
    if (subset && !dir.subset)
        return nullptr;
    return record_at(records_of(subset, dir), subset ? dir.subset_orders : dir.orders, key, position);
}

SHELFRC BuildShelfSortIndex(std::uint16_t key, bool subset, SHELFDIR& dir)
{
    if (subset && !dir.subset)
        return SHELFRC_SORTFAILED;
    return build_order(records_of(subset, dir), subset ? dir.subset_orders : dir.orders, key);
}

// Translates a place in one sort order into the place of the same shelf in another order, possibly
// crossing between the full list and the subset.
int FindShelfPosition(std::uint16_t source_key, std::uint16_t position, std::uint16_t target_key,
                      bool source_subset, bool target_subset, SHELFDIR& dir)
{
    const SHELFHDR* record = GetSortedShelf(source_key, position, source_subset, dir);
    if (record == nullptr || (target_subset && !dir.subset))
        return SHELFRC_NOPOSITION;
    const auto& target_orders = target_subset ? dir.subset_orders : dir.orders;
    // Within one vector, the pointer's distance from the start is the record number: the fourth
    // record gives 3. Across vectors that number means nothing because the subset holds copies, so
    // the shelf name is matched instead.
    if (source_subset == target_subset) {
        const std::vector<SHELFHDR>& same = records_of(source_subset, dir);
        return position_of_number(target_orders, target_key, static_cast<std::size_t>(record - same.data()));
    }
    return position_of_name(records_of(target_subset, dir), target_orders, target_key, record->shelf_name, shelf_name);
}

SHELFRC IncludeShelvesByPattern(const char* pattern, std::uint16_t key, std::uint16_t kind, SHELFDIR& dir)
{
    std::vector<SHELFHDR> chosen;
    const SHELFRC rc = select_by_pattern(dir.records, pattern, kind, shelf_title, shelf_name, chosen);
    // The subset is replaced even when the selection fails, so a failed pattern also discards the
    // previous subset.
    dir.subset = std::move(chosen);
    drop_orders(dir.subset_orders);
    return rc == SHELFRC_OK ? BuildShelfSortIndex(key, true, dir) : rc;
}

SHELFRC SelectShelfSubset(const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool from_subset,
                          SHELFDIR& dir)
{
    // Records are gathered in a local vector because from_subset may read the very subset that is
    // about to be replaced. On failure the old subset and its orders stay as they were.
    std::vector<SHELFHDR> chosen;
    const SHELFRC rc = copy_positions(positions, count,
                                      [&](std::uint16_t at) { return GetSortedShelf(key, at, from_subset, dir); }, chosen);
    if (rc != SHELFRC_OK)
        return rc;
    dir.subset = std::move(chosen);
    // The old orders number the records of the former subset and must go before the new one is
    // sorted.
    drop_orders(dir.subset_orders);
    return BuildShelfSortIndex(key, true, dir);
}

void SetShelfOpenCount(SHELFHDR& record, bool set_main, std::uint16_t count, SHELFDIR& dir)
{
    record.open_count = count;
    // The record may be a subset copy; its ordinal leads back to the original in the full list.
    if (set_main && record.ordinal < dir.records.size())
        dir.records[record.ordinal].open_count = count;
}

// The result is 0 when the name is listed and 1 when it is not. Case is ignored, so "Novels"
// matches "NOVELS", and a null name on either side matches nothing.
int ShelfNameListed(const char* file_name, const SHELFDIR& dir)
{
    for (const SHELFHDR& record : dir.records)
        if (record.file_name != nullptr && file_name != nullptr && lstrcmpi(record.file_name, file_name) == 0)
            return 0;
    return 1;
}

void FreeShelfDirIndexes(SHELFDIR& dir)
{
    drop_orders(dir.orders);
    dir.subset.reset();
    drop_orders(dir.subset_orders);
}
