// List, Stack and TList: order, the current position, removal, growth in
// blocks, copies that share the objects, and the owning list.
#include "starview/list.h"
#include "starview/stack.h"
#include "starview/typed_list.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the pointer containers with entries taken from one array, so that each entry has its own
// address and its index gives the expected order. Most list tests read the result back through
// walk, which goes from First by Next until null and therefore moves the list's current position.
// Tests that look at the current entry must do so before walking. The owning list is tried with
// objects that count themselves in an int, which shows who frees them and when.
class Containers : public w16test::MachineTest {
protected:
    // Indexes run from 0 to 39; the longest loop below inserts all forty.
    int m_items[40]{};
    void* item(int i) { return &m_items[i]; }

    // The list's entries from First to the end, as indexes into m_items.
    std::vector<int> walk(List& list) {
        // Subtracting the array's start turns an entry back into its index. A null entry would end
        // the walk early.
        std::vector<int> order;
        for (void* p = list.First(); p; p = list.Next())
            order.push_back(static_cast<int>(static_cast<int*>(p) - m_items));
        return order;
    }
};

TEST_F(Containers, ListKeepsInsertionPositions) {
    List list;
    list.Insert(item(1));
    list.Insert(item(3));
    // Position 0 puts the entry in front, so 1, 3 becomes 0, 1, 3. Position 2 then puts item 2
    // before item 3.
    list.Insert(item(0), 0);
    list.Insert(item(2), 2);
    list.Insert(item(4), 99); // past the end appends
    EXPECT_EQ(walk(list), (std::vector<int>{ 0, 1, 2, 3, 4 }));
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.GetObject(2), item(2));
    EXPECT_EQ(list.GetPos(item(3)), 3u);
    EXPECT_EQ(list.GetPos(item(9)), LIST_ENTRY_NOTFOUND);
}

TEST_F(Containers, RemovingTheCurrentEntryMovesToTheNext) {
    List list;
    for (int i = 0; i < 4; ++i)
        list.Insert(item(i));
    // First and Next make item 1 current. Removing it from 0, 1, 2, 3 leaves 0, 2, 3 with item 2
    // current.
    list.First();
    list.Next();
    EXPECT_EQ(list.Remove(), item(1));
    EXPECT_EQ(list.GetCurObject(), item(2));
    list.Last();
    EXPECT_EQ(list.Remove(), item(3));
    EXPECT_EQ(list.GetCurObject(), item(2)); // the last removed: the one before
    // The list is 0, 2 here. Removing item 0 moves item 2 from position 1 to 0, and the current
    // position has to follow it.
    EXPECT_EQ(list.Remove(item(0)), item(0));
    EXPECT_EQ(list.GetCurObject(), item(2)); // removal before it keeps it current
    EXPECT_EQ(walk(list), (std::vector<int>{ 2 }));
}

TEST_F(Containers, OutOfRangeAnswersNothing) {
    List list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Prev(), nullptr);
    EXPECT_EQ(list.Remove(), nullptr);
    list.Insert(item(0));
    EXPECT_EQ(list.GetObject(1), nullptr);
    EXPECT_EQ(list.GetObject(LIST_APPEND), nullptr);
    // The std::size_t selects removal by position; the pointer in the next call selects removal by
    // object.
    EXPECT_EQ(list.Remove(std::size_t{ 5 }), nullptr);
    EXPECT_EQ(list.Remove(item(7)), nullptr);
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(Containers, StorageGrowsInSteps) {
    struct Case {
        std::uint16_t block, grow;
        int inserts;
        // The first block counts before anything is inserted, and storage grows only when an entry
        // no longer fits. Sixteen entries still fit in 16, while 33 need 16 + 16 + 16 = 48. With a
        // block of 4 and steps of 8, five entries need 4 + 8 = 12.
        std::size_t capacity;
    };
    const Case cases[] = {
        { 16, 16, 0, 16 }, { 16, 16, 16, 16 }, { 16, 16, 17, 32 }, { 16, 16, 33, 48 }, { 4, 8, 5, 12 }
    };
    for (const Case& c : cases) {
        List list(c.block, c.grow);
        Stack stack(c.block, c.grow);
        for (int i = 0; i < c.inserts; ++i) {
            list.Insert(item(i));
            stack.Push(item(i));
        }
        EXPECT_EQ(list.Capacity(), c.capacity) << c.inserts << " in " << c.block << "/" << c.grow;
        EXPECT_EQ(stack.Capacity(), c.capacity) << c.inserts << " in " << c.block << "/" << c.grow;
        EXPECT_EQ(list.Count(), static_cast<std::size_t>(c.inserts));
    }
    // Forty entries in a list with default sizes show that growing keeps entries and order.
    List list;
    for (int i = 0; i < 40; ++i)
        list.Insert(item(i));
    std::vector<int> all(40);
    for (int i = 0; i < 40; ++i)
        all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(walk(list), all);
}

TEST_F(Containers, ACopyWalksAndChangesOnItsOwn) {
    List list;
    for (int i = 0; i < 3; ++i)
        list.Insert(item(i));
    list.First();
    // The copy takes over the current position too, here item 0.
    List copy(list);
    EXPECT_EQ(copy.GetCurObject(), item(0));
    // Walking the copy, as a lookup inside another walk does, leaves the
    // original's position where it was.
    copy.Last();
    EXPECT_EQ(list.GetCurObject(), item(0));
    EXPECT_EQ(list.Next(), item(1));
    // Only the entry leaves the copy; the object is shared and remains in the original.
    copy.Remove(item(1));
    EXPECT_EQ(walk(copy), (std::vector<int>{ 0, 2 }));
    EXPECT_EQ(walk(list), (std::vector<int>{ 0, 1, 2 }));
    List assigned;
    assigned = list;
    EXPECT_EQ(walk(assigned), (std::vector<int>{ 0, 1, 2 }));
}

TEST_F(Containers, StackIsLastInFirstOut) {
    Stack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
    stack.Push(item(0));
    stack.Push(item(1));
    // Taken at two entries, so the push and the pops that follow on the original must not show in
    // it.
    Stack copy(stack);
    stack.Push(item(2));
    EXPECT_EQ(stack.Top(), item(2));
    EXPECT_EQ(stack.Count(), 3u);
    EXPECT_EQ(stack.Pop(), item(2));
    EXPECT_EQ(stack.Pop(), item(1));
    EXPECT_EQ(stack.Pop(), item(0));
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy.Top(), item(1));
}

// Counts the live objects, to see which the owning list frees.
struct Counted {
    explicit Counted(int& live) : m_live(live) { ++m_live; }
    ~Counted() { --m_live; }
    // A reference, so the counter has to outlive the objects; the tests declare it before the
    // list.
    int& m_live;
};

TEST_F(Containers, OwningListFreesWhatItHolds) {
    int live = 0;
    // Declared outside the block, so that the removed object outlives the list.
    std::unique_ptr<Counted> removed;
    {
        TList<Counted> list;
        list.Insert(new Counted(live));
        Counted* kept = new Counted(live);
        // The list takes ownership of a raw pointer just as it does of the unique_ptr in the next
        // call.
        list.Insert(kept);
        list.Insert(std::make_unique<Counted>(live), 0);
        EXPECT_EQ(live, 3);
        EXPECT_EQ(list.Count(), 3u);
        removed = list.Remove(kept);
        EXPECT_EQ(removed.get(), kept);
        // The object is no longer in the list, so the second removal answers null and removed
        // stays its one owner.
        EXPECT_EQ(list.Remove(kept), nullptr);
        EXPECT_EQ(list.Count(), 2u);
    }
    EXPECT_EQ(live, 1) << "the list frees its two, the removed one is the caller's";
    removed.reset();
    EXPECT_EQ(live, 0);
}

TEST_F(Containers, OwningListWalksInOrder) {
    int live = 0;
    TList<Counted> list;
    Counted* a = new Counted(live);
    Counted* b = new Counted(live);
    list.Insert(a);
    list.Insert(b);
    EXPECT_EQ(list.First(), a);
    EXPECT_EQ(list.Next(), b);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.GetObject(5), nullptr);
    // Clear frees the objects as well as emptying the list: live goes from 2 to 0.
    list.Clear();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(list.First(), nullptr);
}

} // namespace
