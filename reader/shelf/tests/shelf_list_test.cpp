// Book and bookshelf lists: sort keys and their orders, removed entries, the
// include patterns, subsets and positions carried from one order to another.
#include "shelf/shelf_list.h"
#include "shelf/shelf_sort.h"
#include "shelf/wildcard_pattern.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Checks the sorting, subset, pattern and position functions on small lists built in memory,
// against orders worked out by hand. The fixture fills list.entries, numbers the entries and calls
// BuildEntryArray; a test then reads an order back by key and position, through GetSortedEntry.
// Indexes, subset and removals stay in that one list, so calls within a test build on what earlier
// ones left there. The remaining tests give SortBookList, the wildcard matcher and SHELFDIR data
// of their own.
SHELFBOOK book(const char* name, const char* title, const char* date, const char* docnum)
{
    SHELFBOOK entry;
    entry.name = name;
    entry.shelf_title = title;
    entry.shelf_date = date;
    entry.shelf_docnum = docnum;
    return entry;
}

// Reads positions 0 to count - 1 one at a time. A position with no entry and an entry with a null
// name each give a marker text, so a wrong order shows up as a readable mismatch and no null
// pointer reaches std::string.
std::vector<std::string> names_in_order(std::uint16_t key, bool subset, SHELFLIST& list, std::uint16_t count)
{
    std::vector<std::string> names;
    for (std::uint16_t i = 0; i < count; ++i) {
        const SHELFBOOK* entry = GetSortedEntry(key, i, subset, list);
        names.push_back(entry == nullptr ? "<none>" : entry->name ? entry->name : "<removed>");
    }
    return names;
}

// The stored order differs from each order tested, and CHARLIE's null title and BRAVO's null date
// and document number make the sorts place missing values. googletest builds a new fixture for
// each test, so changes to the list don't carry over.
class ShelfListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.entries = { book("DELTA", "Zebra care", "01/01/00 08:00:00", "D-4"),
                         book("ALPHA", "Apple trees", "12/31/99 23:59:59", "A-1"),
                         book("CHARLIE", nullptr, "01/01/00 09:00:00", "C-3"),
                         book("BRAVO", "Mango stones", nullptr, nullptr) };
        // Each ordinal equals the entry's index in the vector: DELTA 0, ALPHA 1, CHARLIE 2, BRAVO
        // 3.
        for (std::uint16_t i = 0; i < list.count(); ++i)
            list.entries[i].ordinal = i;
        list.outside_index = list.count();
        ASSERT_EQ(BuildEntryArray(list), SHELFRC_OK);
    }
    SHELFLIST list;
};

TEST_F(ShelfListTest, EachKeyHasItsOrder)
{
    struct OrderCase {
        std::uint16_t key;
        std::vector<std::string> names;
    };
    const std::vector<OrderCase> cases = {
        { SHELFKEY_NAME, { "ALPHA", "BRAVO", "CHARLIE", "DELTA" } },
        { SHELFKEY_TITLE, { "ALPHA", "BRAVO", "DELTA", "CHARLIE" } },   // a null title last
        { SHELFKEY_DATE, { "CHARLIE", "DELTA", "ALPHA", "BRAVO" } },    // newest first, 2000 before 1999, undated last
        { SHELFKEY_DOCNUM, { "ALPHA", "CHARLIE", "DELTA", "BRAVO" } },
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(BuildSortIndex(c.key, false, list), SHELFRC_OK);
        EXPECT_EQ(names_in_order(c.key, false, list, list.count()), c.names);
        // The list records the key of the order built last.
        EXPECT_EQ(list.sort_key, c.key);
    }
    // Four books fill positions 0 to 3, so position 4 is the first without an entry.
    EXPECT_EQ(GetSortedEntry(SHELFKEY_NAME, 4, false, list), nullptr);
    // No search has run on this list, so there are no hits to sort by.
    EXPECT_EQ(BuildSortIndex(SHELFKEY_HITS, false, list), SHELFRC_SORTFAILED);
}

TEST_F(ShelfListTest, RemovedEntrySortsLastInEveryOrder)
{
    // Clearing lowers outside_index from 4 to 3, but the count of removed entries is raised by the
    // caller. The entry itself stays in the list with a null name, which is why all four positions
    // are still read below.
    ClearRemovedEntry(list.entries[1], false, list);  // ALPHA
    ++list.removed;
    EXPECT_EQ(LiveCount(list), 3);
    EXPECT_EQ(list.outside_index, 3);
    FreeListIndexes(true, list);
    // Keys are consecutive from 1, and SHELFKEY_ORDERS itself is included.
    for (std::uint16_t key = 1; key <= SHELFKEY_ORDERS; ++key) {
        SCOPED_TRACE(key);
        ASSERT_EQ(BuildSortIndex(key, false, list), SHELFRC_OK);
        EXPECT_EQ(names_in_order(key, false, list, list.count()).back(), "<removed>");
    }
}

TEST(ShelfSortTest, EmptyAndSingleListsAndKeysARecordLacks)
{
    // The value 7 is no valid position here, so it tells an untouched slot from a written one: the
    // empty list leaves it, the single book replaces it with 0.
    std::uint16_t index[3] = { 7, 7, 7 };
    EXPECT_EQ(SortBookList(std::span<const SHELFBOOK>(), SHELFKEY_NAME, index), SHELFRC_OK);
    EXPECT_EQ(index[0], 7);
    const SHELFBOOK one[] = { book("ONE", "T", "01/01/93", "D") };
    EXPECT_EQ(SortBookList(std::span<const SHELFBOOK>(one), SHELFKEY_DATE, index), SHELFRC_OK);
    EXPECT_EQ(index[0], 0);

    SHELFHDR shelves[3];
    shelves[0].shelf_name = "C";
    shelves[1].shelf_name = "A";
    shelves[2].shelf_name = "B";
    // A bookshelf record can't be sorted by document number. The call reports that, yet still
    // fills the index with the given order 0, 1, 2.
    EXPECT_EQ(SortBookList(std::span<const SHELFHDR>(shelves), SHELFKEY_DOCNUM, index), SHELFRC_LIBRARY);
    EXPECT_EQ(std::vector<std::uint16_t>(index, index + 3), (std::vector<std::uint16_t> { 0, 1, 2 }));
    EXPECT_EQ(SortBookList(std::span<const SHELFHDR>(shelves), SHELFKEY_NAME, index), SHELFRC_OK);
    // index[n] is the record at sorted position n: A is record 1, B is record 2 and C is record 0.
    EXPECT_EQ(std::vector<std::uint16_t>(index, index + 3), (std::vector<std::uint16_t> { 1, 2, 0 }));
}

TEST(WildcardPatternTest, PatternsMatchWholeTexts)
{
    struct PatternCase {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // MatchPattern returns 0 for a match and compares case exactly. The whole text must be used
    // up: "A*B" fails on "AXXBC" because of the last C.
    const std::vector<PatternCase> cases = {
        { "*", "ANYTHING", true },  { "*", "", true },         { "A?C", "ABC", true },     { "A?C", "ABCD", false },
        { "AB*", "AB", true },      { "AB*", "ABXY", true },   { "A**B", "AB", true },     { "A*B", "AXXB", true },
        { "A*B", "AXXBC", false },  { "*B", "AB", true },      { "*B*", "XBX", true },     { "abc", "ABC", false },
        { "ABC", "ABC", true },     { "", "", true },          { "", "A", false },         { "A*A*B", "AAAAB", true },
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(MatchPattern(c.text, CompilePattern(c.pattern)) == 0, c.matches) << c.pattern << " ~ " << c.text;
}

TEST(WildcardPatternTest, LongPatternsMatchWithoutBacktrackingBlowUp)
{
    // The text has no B, so the match must fail however the 200 stars share out the 20000 letters.
    // A matcher that tried each split in turn would far exceed the two seconds.
    const std::string text(20000, 'A');
    std::string pattern;
    for (int i = 0; i < 200; ++i)
        pattern += "A*";
    pattern += "B";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(MatchPattern(text, CompilePattern(pattern)), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(ShelfListTest, IncludeByPatternKeepsMatchingNamesOrTitleWords)
{
    struct IncludeCase {
        const char* pattern;
        std::uint16_t kind;
        SHELFRC rc;
        std::vector<std::string> names;  // subset in name order
    };
    // Kind 1 tests the name and kind 2 the single words of the title: "tree?" fits "trees" but not
    // the whole of "Apple trees".
    const std::vector<IncludeCase> cases = {
        { "*", 1, SHELFRC_OK, { "ALPHA", "BRAVO", "CHARLIE", "DELTA" } },
        { "?ELTA", 1, SHELFRC_OK, { "DELTA" } },
        { "c*", 1, SHELFRC_OK, { "CHARLIE" } },          // the pattern is taken in upper case
        { "ma*", 2, SHELFRC_OK, { "BRAVO" } },           // a word of the title, in any case
        { "tree?", 2, SHELFRC_OK, { "ALPHA" } },
        { "CARE", 2, SHELFRC_OK, { "DELTA" } },
        { "ZZ*", 1, SHELFRC_NOMATCH, {} },
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The cases share one list, and each call replaces the subset instead of narrowing it:
        // "c*" finds CHARLIE although the case before left only DELTA.
        ASSERT_EQ(IncludeByPattern(c.pattern, SHELFKEY_NAME, c.kind, list), c.rc);
        EXPECT_EQ(SubsetLiveCount(list), c.names.size());
        if (c.rc == SHELFRC_OK) {
            EXPECT_EQ(names_in_order(SHELFKEY_NAME, true, list, SubsetLiveCount(list)), c.names);
        }
    }
}

TEST_F(ShelfListTest, PositionsCarryBetweenOrdersAndLists)
{
    ASSERT_EQ(BuildSortIndex(SHELFKEY_DATE, false, list), SHELFRC_OK);
    // CHARLIE is first by date and third by name.
    EXPECT_EQ(FindSortedPosition(SHELFKEY_DATE, 0, SHELFKEY_NAME, false, false, list), 2);
    const std::uint16_t chosen[] = { 0, 3 };  // CHARLIE and BRAVO by date
    ASSERT_EQ(SelectSubset(chosen, 2, SHELFKEY_DATE, false, list), SHELFRC_OK);
    EXPECT_EQ(names_in_order(SHELFKEY_DATE, true, list, 2), (std::vector<std::string> { "CHARLIE", "BRAVO" }));
    // The two flags say whether the first and the second position count within the subset. BRAVO
    // is at 1 by date in the subset and also at 1 by name in the full list.
    EXPECT_EQ(FindSortedPosition(SHELFKEY_DATE, 1, SHELFKEY_NAME, true, false, list), 1);
    EXPECT_EQ(FindSortedPosition(SHELFKEY_NAME, 2, SHELFKEY_DATE, false, true, list), 0);
    // ALPHA is first by name but was not chosen, so it has no position in the subset.
    EXPECT_EQ(FindSortedPosition(SHELFKEY_NAME, 0, SHELFKEY_DATE, false, true, list), SHELFRC_NOPOSITION);
    EXPECT_EQ(FindSortedPosition(SHELFKEY_NAME, 9, SHELFKEY_NAME, false, false, list), SHELFRC_NOPOSITION);

    // A removal while the subset is shown clears the book in both lists.
    ClearRemovedEntry(*GetSortedEntry(SHELFKEY_DATE, 1, true, list), true, list);
    EXPECT_EQ(SubsetLiveCount(list), 1);
    // entries[3] is BRAVO, second by date in the subset.
    EXPECT_EQ(list.entries[3].name, nullptr);
}

TEST_F(ShelfListTest, AppendedEntryTakesTheBookSideTexts)
{
    // Shelf and book texts differ in each pair, so the checks can tell which side was taken.
    SHELFBOOK added = book("ECHO", "Shelf title", "01/01/90", "SHELF-DOC");
    added.book_title = "Book title";
    added.book_docnum = "BOOK-DOC";
    added.book_date = "02/02/92 10:00:00";
    ASSERT_EQ(AppendListEntry(added, 0, false, list), SHELFRC_OK);
    // This reference points into the vector and holds only until the next append.
    const SHELFBOOK& copy = list.entries.back();
    EXPECT_STREQ(copy.shelf_title, "Book title");
    EXPECT_EQ(copy.shelf_title, copy.book_title) << "one copy serves both fields";
    EXPECT_STREQ(copy.shelf_docnum, "BOOK-DOC");
    EXPECT_STREQ(copy.shelf_date, "02/02/92 10:00:00");
    EXPECT_NE(copy.name, added.name) << "the list keeps its own copy";
    EXPECT_EQ(copy.ordinal, 4);
    EXPECT_EQ(list.outside_index, 5);
    // The entry array is built again because the list has grown. The name order is then read
    // without a call to BuildSortIndex in this test.
    ASSERT_EQ(BuildEntryArray(list), SHELFRC_OK);
    EXPECT_EQ(names_in_order(SHELFKEY_NAME, false, list, 5).back(), "ECHO");

    SetOpenCount(*GetSortedEntry(SHELFKEY_NAME, 0, false, list), true, 2, list);
    // Position 0 by name is ALPHA, stored at index 1.
    EXPECT_EQ(list.entries[1].open_count, 2);
}

TEST(ShelfDirTest, BookshelfListsHaveThreeOrdersAndNameLookups)
{
    SHELFDIR dir;
    for (const char* name : { "SECOND", "FIRST" }) {
        SHELFHDR record;
        record.file_name = name;
        record.shelf_name = name;
        record.title = name[0] == 'S' ? "A title" : "B title";
        // Taken before the push, so SECOND gets 0 and FIRST gets 1.
        record.ordinal = dir.count();
        dir.records.push_back(record);
    }
    ASSERT_EQ(BuildShelfSortIndex(SHELFKEY_NAME, false, dir), SHELFRC_OK);
    ASSERT_EQ(BuildShelfSortIndex(SHELFKEY_TITLE, false, dir), SHELFRC_OK);
    EXPECT_EQ(BuildShelfSortIndex(SHELFKEY_DOCNUM, false, dir), SHELFRC_SORTFAILED);
    EXPECT_STREQ(GetSortedShelf(SHELFKEY_NAME, 0, false, dir)->shelf_name, "FIRST");
    // The titles reverse the name order: FIRST leads by name but has "B title", so it comes second
    // by title.
    EXPECT_EQ(FindShelfPosition(SHELFKEY_NAME, 0, SHELFKEY_TITLE, false, false, dir), 1);
    // ShelfNameListed returns 0 for a name that is listed, in any case, and 1 for one that isn't.
    EXPECT_EQ(ShelfNameListed("first", dir), 0);
    EXPECT_EQ(ShelfNameListed("THIRD", dir), 1);
    ASSERT_EQ(IncludeShelvesByPattern("b*", SHELFKEY_NAME, 2, dir), SHELFRC_OK);
    EXPECT_STREQ(GetSortedShelf(SHELFKEY_NAME, 0, true, dir)->shelf_name, "FIRST");
    EXPECT_EQ(GetSortedShelf(SHELFKEY_NAME, 1, true, dir), nullptr);
}

} // namespace
