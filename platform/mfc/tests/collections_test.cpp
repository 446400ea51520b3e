// Lists, arrays and the word map: order of elements, growth of arrays by
// their step, removal while iterating a map.
#include "machine_fixture.h"

#include "afx.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using CollectionsTest = w16test::MachineTest;

// The texts of a list joined, walked from the head or from the tail.
std::string joined(const CStringList& list, bool from_head = true) {
    std::string out;
    // GetNext and GetPrev return the element at pos and then move pos on, leaving null after the
    // last one. An empty list starts with null and gives an empty string.
    for (POSITION pos = from_head ? list.GetHeadPosition() : list.GetTailPosition(); pos;)
        out += from_head ? list.GetNext(pos) : list.GetPrev(pos);
    return out;
}

TEST_F(CollectionsTest, ListsKeepTheOrderOfEveryInsertion) {
    CStringList list;
    list.AddTail("c");
    list.AddHead("a");
    // The position stays good across insertions, so it serves for both neighbours: "ac" becomes
    // "abc", then "abce", and the next line makes "abcde".
    POSITION c = list.Find("c");
    list.InsertBefore(c, "b");
    list.InsertAfter(c, "e");
    list.InsertBefore(list.Find("e"), "d");
    EXPECT_EQ(joined(list), "abcde");
    EXPECT_EQ(joined(list, false), "edcba");
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), "d");
    // Five elements have indexes 0 to 4; one past the end gives null rather than an exception.
    EXPECT_EQ(list.FindIndex(5), nullptr);

    list.RemoveAt(list.Find("c"));
    EXPECT_EQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.RemoveTail(), "e");
    EXPECT_EQ(joined(list), "bd");
    // The list must append only the elements it had at the start, or the walk would chase its own
    // new tail.
    list.AddTail(&list); // a list may append itself
    EXPECT_EQ(joined(list), "bdbd");
    EXPECT_EQ(list.GetAt(list.Find("d", list.Find("d"))), "d");
    // The second argument is where the search starts after, so from the "d" at index 1 it finds
    // the one at index 3.
    EXPECT_EQ(list.Find("d", list.Find("d")), list.FindIndex(3));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_THROW(list.GetHead(), std::out_of_range);
}

TEST_F(CollectionsTest, ListsHoldMoreThanOneBlockOfNodes) {
    // Nodes come in blocks of ten, so 35 elements need four blocks.
    CPtrList list(10);
    std::vector<int> values(35);
    for (int i = 0; i < 35; ++i)
        list.AddTail(&values[static_cast<std::size_t>(i)]);
    // Leaves the last three, values[32] to values[34].
    while (list.GetCount() > 3) // nodes freed, then taken again
        list.RemoveHead();
    // Each goes in front of the one before, so values[11] ends up first, values[0] at index 11,
    // and the three survivors follow: 15 in all.
    for (int i = 0; i < 12; ++i)
        list.AddHead(&values[static_cast<std::size_t>(i)]);
    std::vector<void*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        seen.push_back(list.GetNext(pos));
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_EQ(seen.front(), &values[11]);
    EXPECT_EQ(seen[11], &values[0]);
    EXPECT_EQ(seen.back(), &values[34]);
}

// Shows the room an array keeps, which its step decides.
class CRoomArray : public CObArray {
public:
    using CObArray::allocated;
};

TEST_F(CollectionsTest, ArraysGrowByTheirStep) {
    CRoomArray array;
    // Size 0 with a step of 10: room is then added ten elements at a time.
    array.SetSize(0, 10);
    std::vector<CObList> objects(25);
    array.Add(&objects[0]);
    EXPECT_EQ(array.allocated(), 10);
    // The eleventh element no longer fits in ten, so the room goes to 20.
    for (std::size_t i = 1; i < 11; ++i)
        array.Add(&objects[i]);
    EXPECT_EQ(array.allocated(), 20);
    EXPECT_EQ(array.GetSize(), 11);
    EXPECT_EQ(array.GetUpperBound(), 10);
    // Index 24 makes the size 25, which takes one more step from 20 to 30; indexes 11 to 23 become
    // null.
    array.SetAtGrow(24, &objects[24]);
    EXPECT_EQ(array.GetSize(), 25);
    EXPECT_EQ(array.allocated(), 30);
    EXPECT_EQ(array.GetAt(15), nullptr); // the gap is empty
    EXPECT_EQ(array[24], &objects[24]);
    array.FreeExtra();
    EXPECT_EQ(array.allocated(), 25);
    EXPECT_THROW(array.GetAt(25), std::out_of_range);
    EXPECT_THROW(array.GetAt(-1), std::out_of_range);
}

TEST_F(CollectionsTest, ArrayInsertAndRemoveShiftTheRest) {
    CWordArray words;
    for (WORD w : { 10, 20, 30 })
        words.Add(w);
    // Two copies of 15 go in at index 1: 10, 15, 15, 20, 30.
    words.InsertAt(1, 15, 2);
    words.InsertAt(6, 99); // past the end: the gap is filled with zeros
    std::vector<WORD> expected { 10, 15, 15, 20, 30, 0, 99 };
    ASSERT_EQ(words.GetSize(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(words[i], expected[static_cast<std::size_t>(i)]) << i;
    // Leaves 15, 15, 20, 30, 0, 99; the next call takes three from index 1, leaving 15, 0, 99.
    words.RemoveAt(0); // the first topic taken out
    words.RemoveAt(1, 3);
    ASSERT_EQ(words.GetSize(), 3);
    EXPECT_EQ(words[0], 15);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], 99);
    // Index 2 exists but a second element after it doesn't, so the whole range is refused.
    EXPECT_THROW(words.RemoveAt(2, 2), std::out_of_range);

    CStringArray texts;
    texts.Add("one");
    // The argument refers into storage that the growth may replace, so its text must outlive the
    // move.
    texts.Add(texts[0]); // an element of the array itself, through a growth
    texts.InsertAt(0, &texts);
    EXPECT_EQ(texts.GetSize(), 4);
    EXPECT_EQ(texts[3], "one");
}

TEST_F(CollectionsTest, PointerArrayDataIsContiguousForSorting) {
    CPtrArray array;
    std::vector<int> values { 5, 3, 9, 1 };
    for (int& v : values)
        array.Add(&v);
    // qsort passes the address of each slot, and each slot holds a pointer to an int, hence the
    // double dereference. Comparing instead of subtracting can't overflow.
    std::qsort(array.GetData(), static_cast<std::size_t>(array.GetSize()), sizeof(void*), [](const void* a, const void* b) {
        int x = **static_cast<int* const*>(a);
        int y = **static_cast<int* const*>(b);
        return (x > y) - (x < y);
    });
    std::string order;
    for (int i = 0; i < array.GetSize(); ++i)
        order += std::to_string(*static_cast<int*>(array[i]));
    EXPECT_EQ(order, "1359");
}

TEST_F(CollectionsTest, WordMapSetsLooksUpAndRemovesWhileIterating) {
    CMapWordToPtr map;
    std::vector<int> records(60);
    // Keys run 0, 5, 10 up to 295. With 60 keys in 17 buckets, at least one chain holds four or
    // more.
    for (WORD key = 0; key < 60; ++key) // more keys than buckets: chains
        map.SetAt(static_cast<WORD>(key * 5), &records[key]);
    map.SetAt(0, &records[59]); // a second set under one key keeps one entry
    EXPECT_EQ(map.GetCount(), 60);
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(5 * 3, value));
    EXPECT_EQ(value, &records[3]);
    ASSERT_TRUE(map.Lookup(0, value));
    EXPECT_EQ(value, &records[59]);
    EXPECT_FALSE(map.Lookup(1, value));

    int visited = 0;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        WORD key = 0;
        // This moves pos to the next entry before the current one is removed, so the removal
        // doesn't pull the entry from under the loop.
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(map.RemoveKey(key));
        ++visited;
    }
    // Exactly 60 visits: no entry was skipped or met twice.
    EXPECT_EQ(visited, 60);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_FALSE(map.RemoveKey(5));

    // Indexing with an absent key adds an entry and yields a reference to assign through.
    map[7] = &records[7];
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(value, &records[7]);
}

} // namespace
