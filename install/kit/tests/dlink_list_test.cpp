/*
 * Checks a doubly linked list of TextLine pointers together with the cursors attached to it. The
 * main subject is removal: while a cursor is attached, a removed node loses its item but stays
 * linked, and moves and lookups have to skip it. Further tests cover adding and removing through a
 * cursor, printed listings, the stack of saved positions, and what becomes of a cursor when its
 * list is emptied.
 */
#include "kit/dlink_list.h"
#include "kit/text_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// Keeps the items alive for a test, as the list works with plain pointers. Tests declare it before
// the list so that it is destroyed after it. Each item has its own allocation, so the pointers
// hold when the vector grows.
struct Items {
    std::vector<std::unique_ptr<TextLine>> owned;
    TextLine* make(const char* s) {
        owned.push_back(std::make_unique<TextLine>(s));
        return owned.back().get();
    }
};

std::string listing(DListIterator<TextLine>& it, WORD mark, WORD number) {
    std::ostringstream out;
    it.StrPrint(out, mark, number);
    return out.str();
}

TEST(DLinkListTest, RemovalIsLazyWhileACursorIsAttached) {
    Items items;
    DLinkList<TextLine> list;
    TextLine* a = items.make("a");
    TextLine* b = items.make("b");
    TextLine* c = items.make("c");
    // The three calls produce the order a, b, c.
    list.Add(b, ll_tail);
    list.Add(a, ll_head);
    list.Add(c, ll_tail);
    {
        DListIterator<TextLine> it(list, b);
        EXPECT_EQ(it.Get(), b);
        EXPECT_EQ(it.Remove(ll_curr), b);
        EXPECT_EQ(list.Size(), 2);
        // Removing the current item moves the cursor on to the next one.
        EXPECT_EQ(it.Get(), c);
        // The removed node stays linked until the cursor goes.
        EXPECT_EQ(list.HeadNode()->pNext->GetItem(), nullptr);
        EXPECT_EQ(list.HeadNode()->NextValid()->GetItem(), c);
        // Going back from c skips the emptied node and reaches a; one step further leaves the
        // cursor without a current item.
        EXPECT_EQ(it.Move(ll_toprev), a);
        EXPECT_EQ(it.Move(ll_toprev), nullptr);
        EXPECT_EQ(it.Get(), nullptr);
    }
    // The cursor has gone out of scope, so the emptied node is unlinked and c follows a directly.
    EXPECT_EQ(list.HeadNode()->pNext->GetItem(), c);
    EXPECT_EQ(list.TailNode()->GetItem(), c);
    EXPECT_EQ(list.Remove(ll_tail), c);
    EXPECT_EQ(list.Get(ll_tail), a);
}

TEST(DLinkListTest, CursorAddRemoveAndListing) {
    Items items;
    DLinkList<TextLine> list;
    DListIterator<TextLine> it(list);
    it.Add(items.make("two"), ll_curr); // the only node becomes current
    it.Add(items.make("one"), ll_prev);
    it.Add(items.make("three"), ll_next);
    EXPECT_STREQ(it.Get()->c_str(), "two");
    // The listing ends in a NUL character. It is added separately because the conversion from a
    // literal would stop at it.
    EXPECT_EQ(listing(it, 1, 1), std::string("   1   one\n   2 * two\n   3   three\n") + '\0');
    EXPECT_TRUE(it.At(ll_head) == false);
    it.Move(ll_totail);
    EXPECT_TRUE(it.At(ll_tail));
    // Removing the last line leaves the cursor on the new last line.
    EXPECT_STREQ(it.Remove(ll_curr)->c_str(), "three");
    EXPECT_STREQ(it.Get()->c_str(), "two");
    EXPECT_TRUE(it.At(ll_tail));
    // This object is not in the list, so FindItem can only succeed by comparing contents.
    TextLine wanted("one");
    it.Move(ll_tohead);
    EXPECT_TRUE(it.FindItem(&wanted));
    EXPECT_STREQ(it.Get()->c_str(), "one");
    TextLine missing("zzz");
    EXPECT_FALSE(it.FindItem(&missing));
    std::ostringstream plain;
    plain << list;
    EXPECT_EQ(plain.str(), "one\ntwo\n");
}

TEST(DLinkListTest, PositionStack) {
    Items items;
    DLinkList<TextLine> list;
    DListIterator<TextLine> it(list);
    EXPECT_EQ(it.PushPos(), ll_nocurrent);
    EXPECT_EQ(it.PopPos(), ll_underflow);
    list.Add(items.make("a"), ll_tail);
    list.Add(items.make("b"), ll_tail);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(it.PushPos(), ll_stack_ok);
    // The stack holds 100 positions, so the 101st push is refused.
    EXPECT_EQ(it.PushPos(), ll_overflow);
    it.Move(ll_totail);
    EXPECT_EQ(it.PopPos(), ll_stack_ok);
    EXPECT_STREQ(it.Get()->c_str(), "a");
    it.Remove(ll_curr); // "a" goes; saved positions of it are lost
    // The 99 positions left all refer to "a", which is gone; the failed pop leaves the cursor on
    // "b".
    EXPECT_EQ(it.PopPos(), ll_targetlost);
    EXPECT_STREQ(it.Get()->c_str(), "b");
}

// Emptying a list resets its cursors instead of leaving them on freed
// nodes (the sanitizer build checks that nothing freed is touched).
TEST(DLinkListTest, DeleteListResetsAttachedCursors) {
    DLinkList<TextLine> list;
    // Nothing in the test owns these items, so DeleteList has to free them along with the nodes.
    list.Add(new TextLine("a"), ll_tail);
    list.Add(new TextLine("b"), ll_tail);
    DListIterator<TextLine> it(list);
    it.Move(ll_totail);
    ASSERT_EQ(it.PushPos(), ll_stack_ok);
    list.DeleteList(ll_deletecontents);
    EXPECT_EQ(it.Get(), nullptr);
    // Emptying the list also drops the saved position, hence underflow and not a lost target.
    EXPECT_EQ(it.PopPos(), ll_underflow);
    list.Add(new TextLine("c"), ll_tail);
    // A cursor without a current node takes up the first one added later.
    EXPECT_STREQ(it.Get()->c_str(), "c");
    it.Add(new TextLine("d"), ll_next);
    EXPECT_EQ(list.Size(), 2);
    list.DeleteList(ll_deletecontents);
}

// A node added while only removed nodes remain joins the chain, so every
// node stays reachable from the head.
TEST(DLinkListTest, AddAfterLazyRemovalKeepsTheChain) {
    Items items;
    DLinkList<TextLine> list;
    list.Add(items.make("old"), ll_tail);
    DListIterator<TextLine> it(list);
    it.Remove(ll_curr);
    EXPECT_TRUE(list.Empty());
    TextLine* fresh = items.make("new");
    list.Add(fresh, ll_tail);
    EXPECT_EQ(list.Get(ll_head), fresh);
    // The emptied node is still the raw head, while Get(ll_head) above already passes over it to
    // the new item.
    EXPECT_EQ(list.HeadNode()->GetItem(), nullptr);
    EXPECT_EQ(list.HeadNode()->pNext->GetItem(), fresh);
    EXPECT_EQ(it.Get(), fresh);
}

} // namespace
