// The book list: its entry array, sort orders, subset, live counts, and the
// entries added to and removed from an open bookshelf.
#include "shelf/shelf_list.h"

#include "list_orders.h"

#include <cstring>
#include <new>

using namespace shelf_detail;

namespace {

// The callers have made sure that a subset asked for exists.
std::vector<SHELFBOOK>& entries_of(bool subset, SHELFLIST& list)
{
    return subset ? *list.subset : list.entries;
}

// The name test keeps emptied entries, whose name is null, from matching each other.
bool same_book(const SHELFBOOK& a, const SHELFBOOK& b)
{
    return a.name != nullptr && same_text(a.name, b.name) && same_text(a.shelf_docnum, b.shelf_docnum) &&
           same_text(a.shelf_date, b.shelf_date);
}

const char* entry_name(const SHELFBOOK& entry) { return entry.name; }
const char* entry_title(const SHELFBOOK& entry) { return entry.shelf_title; }

} // namespace

void RaiseLongest(std::uint16_t& longest, const char* text)
{
    if (text == nullptr)
        return;
    // The length includes the terminating null, so "ABC" raises a smaller maximum to 4. The
    // maximum never shrinks, even when the longest text leaves the list, and it stops at 65535.
    const std::size_t length = std::strlen(text) + 1;
    if (length > longest)
        longest = static_cast<std::uint16_t>(length > 0xFFFF ? 0xFFFF : length);
}

SHELFRC BuildEntryArray(SHELFLIST& list)
{
    // Orders are stored at key - 1. The old name order is dropped first because it may not cover
    // entries appended since it was built.
    list.orders[SHELFKEY_NAME - 1].reset();
    const SHELFRC rc = build_order(list.entries, list.orders, SHELFKEY_NAME);
    if (rc == SHELFRC_OK) {
        list.has_entry_array = true;
        list.appended = 0;
    }
    return rc;
}

// Returns a pointer into the list or subset, or null when there is no such entry. Appending an
// entry may move the vector, so the pointer must not be kept across AppendListEntry.
SHELFBOOK* GetSortedEntry(std::uint16_t key, std::uint16_t position, bool subset, SHELFLIST& list)
{
    // Search hits have no order of their own: the position selects an entry number from the hit
    // list. They refer to the full list, so asking for them in a subset gives null.
    if (key == SHELFKEY_HITS) {
        // The entry numbers come from the library: each one is checked.
        if (subset || !list.hits || position >= list.hit_count || position >= list.hits->size())
            return nullptr;
        const std::uint16_t number = (*list.hits)[position];
        return number < list.entries.size() ? &list.entries[number] : nullptr;
    }
    if (subset && !list.subset)
        return nullptr;
    return record_at(entries_of(subset, list), subset ? list.subset_orders : list.orders, key, position);
}

SHELFRC BuildSortIndex(std::uint16_t key, bool subset, SHELFLIST& list)
{
    if (subset && !list.subset)
        return SHELFRC_SORTFAILED;
    const SHELFRC rc = build_order(entries_of(subset, list), subset ? list.subset_orders : list.orders, key);
    // On failure sort_key keeps naming the last order that was built successfully.
    if (rc == SHELFRC_OK)
        list.sort_key = key;
    return rc;
}

SHELFRC BuildSubsetSortIndex(std::uint16_t key, SHELFLIST& list)
{
    // Subset orders hold numbers into the previous subset, so they are dropped before sorting.
    drop_orders(list.subset_orders);
    return BuildSortIndex(key, true, list);
}

SHELFRC SelectSubset(const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool from_subset,
                     SHELFLIST& list)
{
    // The choice is collected aside because it may come from the current subset. If a position
    // cannot be copied, that subset remains in use.
    std::vector<SHELFBOOK> chosen;
    const SHELFRC rc = copy_positions(positions, count,
                                      [&](std::uint16_t at) { return GetSortedEntry(key, at, from_subset, list); }, chosen);
    if (rc != SHELFRC_OK)
        return rc;
    list.subset = std::move(chosen);
    list.subset_removed = 0;
    return BuildSubsetSortIndex(key, list);
}

SHELFRC IncludeByPattern(const char* pattern, std::uint16_t key, std::uint16_t kind, SHELFLIST& list)
{
    std::vector<SHELFBOOK> chosen;
    const SHELFRC rc = select_by_pattern(list.entries, pattern, kind, entry_title, entry_name, chosen);
    // Unlike SelectSubset, this replaces the subset even when the selection fails, and the orders
    // are dropped here because the rebuild below is then skipped.
    list.subset = std::move(chosen);
    list.subset_removed = 0;
    drop_orders(list.subset_orders);
    return rc == SHELFRC_OK ? BuildSubsetSortIndex(key, list) : rc;
}

int FindSortedPosition(std::uint16_t source_key, std::uint16_t position, std::uint16_t target_key,
                       bool source_subset, bool target_subset, SHELFLIST& list)
{
    const SHELFBOOK* entry = GetSortedEntry(source_key, position, source_subset, list);
    if (entry == nullptr)
        return SHELFRC_NOPOSITION;
    // The source has been checked by GetSortedEntry; this protects a target subset that does not
    // exist.
    if ((target_subset || source_subset) && !list.subset)
        return SHELFRC_NOPOSITION;
    const auto& target_orders = target_subset ? list.subset_orders : list.orders;
    if (source_subset == target_subset) {
        const std::vector<SHELFBOOK>& same = entries_of(source_subset, list);
        // GetSortedEntry returned an element of this same vector, so the difference is its entry
        // number, which is then looked up in the target order.
        return position_of_number(target_orders, target_key, static_cast<std::size_t>(entry - same.data()));
    }
    // The subset holds copies with their own numbering, so the entry is found again by name.
    return position_of_name(entries_of(target_subset, list), target_orders, target_key, entry->name, entry_name);
}

std::uint16_t LiveCount(const SHELFLIST& list)
{
    // Removed entries keep their slots and are only subtracted: 10 slots with 2 removed give 8.
    return static_cast<std::uint16_t>(list.entries.size() - list.removed);
}

std::uint16_t SubsetLiveCount(const SHELFLIST& list)
{
    return list.subset ? static_cast<std::uint16_t>(list.subset->size() - list.subset_removed) : 0;
}

SHELFRC AppendListEntry(const SHELFBOOK& entry, std::uint16_t removed_ordinal, bool subset, SHELFLIST& list)
{
    if (list.entries.size() >= SHELF_MAX_ENTRIES)
        return SHELFRC_NOMEM;
    try {
        // Copied before anything is added, so entry may itself be an element of the list that
        // push_back is about to move.
        SHELFBOOK copy = entry;
        auto keep = [&](const char* text) { return text ? list.texts.Store(text) : nullptr; };
        // The caller's texts may not live as long as the list, so each pointer is replaced by one
        // into the list's own storage.
        for (const char** field : { &copy.path, &copy.directory, &copy.name, &copy.extension, &copy.build_version,
                                    &copy.authors, &copy.published, &copy.restriction1, &copy.restriction2,
                                    &copy.display_date })
            *field = keep(*field);
        // The shelf and book fields share one text, since a book just added has nothing older
        // recorded in the shelf.
        copy.shelf_title = copy.book_title = keep(entry.book_title);
        copy.shelf_docnum = copy.book_docnum = keep(entry.book_docnum);
        copy.shelf_date = copy.book_date = keep(entry.book_date);
        RaiseLongest(list.longest_title, copy.shelf_title);
        RaiseLongest(list.longest_date, copy.display_date);
        RaiseLongest(list.longest_docnum, copy.shelf_docnum);

        copy.ordinal = list.count();
        // The caller's flag says nothing about this list's index; the cases below decide it anew.
        copy.flags &= static_cast<std::uint16_t>(~SHELFBOOK_INDEXED);
        if (list.index_path == nullptr || (list.index_state & SHELFINDEX_UNUSABLE) != 0) {
            ++list.outside_index;
        } else if (removed_ordinal != 0) {
            // The book was removed from the shelf earlier but is still in the index, so it takes
            // up its old topic: with removed_ordinal 3, index_topic becomes 3.
            copy.flags |= SHELFBOOK_INDEXED;
            copy.index_topic = removed_ordinal;
            ++list.inside_index;
        } else {
            // The index is usable but does not know this book, so it counts as outside until the
            // index is rebuilt.
            list.index_state |= SHELFINDEX_REBUILD;
            ++list.outside_index;
        }
        list.entries.push_back(copy);
        if (subset && list.subset)
            list.subset->push_back(copy);
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    // The name order does not include the new entry until BuildEntryArray runs again.
    list.has_entry_array = false;
    ++list.appended;
    return SHELFRC_OK;
}

void ClearRemovedEntry(SHELFBOOK& entry, bool subset, SHELFLIST& list)
{
    // The entry may be one of the elements emptied below. The comparisons need its original
    // values, so they use this copy.
    const SHELFBOOK book = entry;
    if ((book.flags & SHELFBOOK_INDEXED) != 0) {
        if (list.inside_index > 0)
            --list.inside_index;
    } else if (list.outside_index > 0) {
        --list.outside_index;
    }
    if (!subset || !list.subset) {
        // The slot is emptied and not erased, so the numbers held by the sort orders and by the
        // other entries' ordinals still fit.
        entry = SHELFBOOK {};
        return;
    }
    // With a subset in use the book exists twice, and the copy and the original are both found by
    // their texts. Only the first match in each is emptied.
    for (SHELFBOOK& copy : *list.subset)
        if (same_book(copy, book)) {
            copy = SHELFBOOK {};
            ++list.subset_removed;
            break;
        }
    for (SHELFBOOK& main : list.entries)
        if (same_book(main, book)) {
            main = SHELFBOOK {};
            break;
        }
}

void SetOpenCount(SHELFBOOK& entry, bool set_main, std::uint16_t count, SHELFLIST& list)
{
    entry.open_count = count;
    // A subset entry is a copy, and its ordinal leads to the original. The range test covers
    // ordinals beyond the list.
    if (set_main && entry.ordinal < list.entries.size())
        list.entries[entry.ordinal].open_count = count;
}

// The entries themselves always stay. The subset goes only when keep_arrays is false, while all
// orders and search hits are dropped either way and must be built again before use.
void FreeListIndexes(bool keep_arrays, SHELFLIST& list)
{
    if (!keep_arrays)
        list.subset.reset();
    drop_orders(list.orders);
    list.hits.reset();
    list.hit_counts.clear();
    drop_orders(list.subset_orders);
}
