/*
 * Exercises the navigator's node list through its own calls: start, insert, rewind, step, remove
 * and free. Each test allocates its own list, then compares the order of the texts, the current
 * node and the `built` count, which must stay in step. Inserting and removing both work at the
 * current node, so the calls that move it decide what the next one changes.
 */
#include "book_navigator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BKNAVITEM item(const char* text) {
    BKNAVITEM i;
    i.text = text;
    return i;
}

// The texts from head to tail, following the links, and the current node's.
std::string walk(BKLIST& list) {
    std::string out;
    for (const BKNAVITEM& i : list.nodes)
        out += i.text;
    return out;
}

TEST(ListContainer, NewListIsTaggedAndEmpty) {
    auto list = BkAllocList();
    ASSERT_NE(list, nullptr);
    // The length of 8 is given explicitly, so the comparison doesn't rely on a terminator after
    // the tag.
    EXPECT_EQ(std::string(list->tag.data(), 8), "EUIELNKL");
    EXPECT_EQ(list->built, 0);
    EXPECT_EQ(list->current, list->nodes.end());
    EXPECT_EQ(BkNextNode(*list), 1);
}

TEST(ListContainer, InsertAfterAMiddleNodeLinksBetweenItAndItsSuccessor) {
    auto list = BkAllocList();
    ASSERT_EQ(BkStartNodes(*list, item("a")), BKRC_OK);
    ASSERT_EQ(BkInsertNode(*list, item("c")), BKRC_OK);
    // Moves the current node back to "a"; without this "b" would go in after "c" and give "acb".
    BkRewindNodes(*list);
    ASSERT_EQ(BkInsertNode(*list, item("b")), BKRC_OK);
    EXPECT_EQ(walk(*list), "abc");
    EXPECT_EQ(list->current->text, "b");
    EXPECT_EQ(list->built, 3);
    EXPECT_EQ(BkNextNode(*list), 0);
    EXPECT_EQ(list->current->text, "c");
    // Stepping at the tail returns 1 and leaves the current node on "c" instead of moving it to
    // the end.
    EXPECT_EQ(BkNextNode(*list), 1);
    EXPECT_EQ(list->current->text, "c");
    BkLastNode(*list);
    ASSERT_EQ(BkInsertNode(*list, item("d")), BKRC_OK);
    EXPECT_EQ(walk(*list), "abcd");
}

TEST(ListContainer, RemovingNodesFromHeadMiddleAndTail) {
    auto list = BkAllocList();
    BkStartNodes(*list, item("a"));
    BkInsertNode(*list, item("b"));
    BkInsertNode(*list, item("c"));
    BkRewindNodes(*list);
    BkNextNode(*list);
    BkRemoveNode(*list);   // the middle
    EXPECT_EQ(walk(*list), "ac");
    // Removal falls back to the predecessor, here from "b" to "a".
    EXPECT_EQ(list->current->text, "a");
    BkLastNode(*list);
    BkRemoveNode(*list);   // the tail
    EXPECT_EQ(walk(*list), "a");
    BkRemoveNode(*list);   // the only node
    EXPECT_TRUE(list->nodes.empty());
    EXPECT_EQ(list->current, list->nodes.end());
    EXPECT_EQ(list->built, 0);
    BkRemoveNode(*list);   // nothing left: no change
    EXPECT_EQ(list->built, 0);
}

TEST(ListContainer, StartingAgainReplacesTheNodes) {
    auto list = BkAllocList();
    BkStartNodes(*list, item("a"));
    BkInsertNode(*list, item("b"));
    // The second start drops "a" and "b", so the count is 1 and not 3.
    BkStartNodes(*list, item("z"));
    EXPECT_EQ(walk(*list), "z");
    EXPECT_EQ(list->built, 1);
    BkFreeList(list);
    EXPECT_EQ(list, nullptr);
}

} // namespace
