// GlobalAlloc and its family: handles, sizes, locks, refused frees.
#include <windows.h>

#include "kernel/global_memory.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

TEST(GlobalMemory, AllocLockWriteAndSize) {
    HGLOBAL h = GlobalAlloc(GHND, 897);
    ASSERT_NE(h, 0);
    // 897 is odd, so this also shows that the size is reported as asked for and not rounded up.
    EXPECT_EQ(GlobalSize(h), 897u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    // GHND asks for zeroed memory; the first and the last byte stand for the block.
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[896], 0);
    // Five bytes take the terminator along, which the string comparisons after the relock and the
    // resize rely on.
    std::memcpy(p, "link", 5);
    EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
    // FALSE is the good answer here: it says that the lock count has fallen to zero.
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "link");
    GlobalUnlock(h);

    // Growing keeps the handle and the contents. The last of the 1103 added bytes is checked for
    // zero below, although this call does not pass GMEM_ZEROINIT.
    ASSERT_EQ(GlobalReAlloc(h, 2000, GMEM_MOVEABLE), h);
    EXPECT_EQ(GlobalSize(h), 2000u);
    auto* grown = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_STREQ(reinterpret_cast<char*>(grown), "link");
    EXPECT_EQ(grown[1999], 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
}

TEST(GlobalMemory, FreeOfUnknownOrFreedHandleIsRefused) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalFree(h), 0);
    // A refused free returns the handle it was given, while a successful one returns 0.
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFree(0x1234), 0x1234);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x01000000), 0); // above the block limit
}

TEST(GlobalMemory, FreedHandleComesBackOnlyAfterTheRange) {
    HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(GlobalFree(first), 0);
    std::set<HGLOBAL> seen;
    // Only one block is live at a time, yet all 1000 handles must differ, so a freed value may not
    // be handed out again at once.
    for (int i = 0; i < 1000; ++i) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
        ASSERT_NE(h, first);
        seen.insert(h);
        GlobalFree(h);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(GlobalHeapRange, FullRangeRefusesThenReusesTheFreedHandle) {
    std::unique_ptr<kernel::GlobalHeap> heap = kernel::make_local_heap(0x100, 0x10F);
    std::vector<HGLOBAL> all;
    // h gets its value in the condition, and the loop ends at the first 0, when the range is full.
    // Both ends count: 0x100 to 0x10F is 16 handles.
    for (HGLOBAL h; (h = heap->alloc(GMEM_MOVEABLE, 1)) != 0;)
        all.push_back(h);
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all.front(), 0x100);
    EXPECT_EQ(all.back(), 0x10F);
    // The higher handle is freed first. The last value handed out was 0x10F, so the search wraps
    // to 0x100 and meets 0x102 before 0x105; reuse in order of freeing would give 0x105 first.
    ASSERT_TRUE(heap->free(0x105));
    ASSERT_TRUE(heap->free(0x102));
    // Round robin: the search goes on from after the last value handed out.
    EXPECT_EQ(heap->alloc(GMEM_MOVEABLE, 1), 0x102);
    EXPECT_EQ(heap->alloc(GMEM_MOVEABLE, 1), 0x105);
    EXPECT_EQ(heap->alloc(GMEM_MOVEABLE, 1), 0);
    EXPECT_FALSE(heap->owns(0x110));
}

// GMEM_SHARE blocks may live on the desktop: a fresh machine root each.
class SharedMemory : public w16test::MachineTest {};

TEST_F(SharedMemory, SharedBlocksLiveInTheirOwnRange) {
    HGLOBAL shared = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 897);
    HGLOBAL own = GlobalAlloc(GMEM_MOVEABLE, 897);
    ASSERT_NE(shared, 0);
    ASSERT_NE(own, 0);
    EXPECT_NE(shared, own);
    EXPECT_TRUE(GlobalFlags(shared) & GMEM_SHARE);
    EXPECT_FALSE(GlobalFlags(own) & GMEM_SHARE);
    EXPECT_EQ(GlobalSize(shared), 897u);
    EXPECT_EQ(GlobalFree(shared), 0);
    EXPECT_EQ(GlobalFree(shared), shared);
    EXPECT_EQ(GlobalFree(own), 0);
}

} // namespace
