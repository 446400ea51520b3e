// The memory of a group of objects: places that do not overlap, kept and
// reused when freed, and blocks given back when the group holds nothing.
#include "interp/memory_group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Place {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

// Takes places of every size from 1 byte to beyond the largest kept size,
// each filled with a mark of its own, and checks every mark afterwards: a
// place that overlapped another would have lost its mark.
std::vector<Place> take_marked(MemoryGroup& group, int count) {
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        const std::size_t size = 1 + static_cast<std::size_t>(i * 37 % 1500);
        auto* bytes = static_cast<unsigned char*>(group.Take(size));
        const auto mark = static_cast<unsigned char>(i);
        std::memset(bytes, mark, size);
        places.push_back({bytes, size, mark});
    }
    return places;
}

void expect_marks(const std::vector<Place>& places) {
    for (const Place& p : places)
        for (std::size_t b = 0; b < p.size; ++b)
            ASSERT_EQ(p.bytes[b], p.mark) << "a place of " << p.size << " bytes was written by another";
}

TEST(MemoryGroupTest, PlacesStayApartThroughReuseAndRelease) {
    MemoryGroup group;
    std::vector<Place> first = take_marked(group, 3000);
    expect_marks(first);
    // Every other place back, then as many again: the freed places are reused.
    std::vector<Place> kept;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i % 2)
            group.Give(first[i].bytes, first[i].size);
        else
            kept.push_back(first[i]);
    }
    std::vector<Place> second = take_marked(group, 1500);
    expect_marks(kept);
    expect_marks(second);
    // All back: the group gives its blocks up and starts afresh.
    for (const Place& p : kept)
        group.Give(p.bytes, p.size);
    for (const Place& p : second)
        group.Give(p.bytes, p.size);
    std::vector<Place> third = take_marked(group, 500);
    expect_marks(third);
    for (const Place& p : third)
        group.Give(p.bytes, p.size);
}

#if defined(__SANITIZE_ADDRESS__)
// A statement or record used after it was freed is still reported by the
// address sanitizer, although its memory stays in the group.
TEST(MemoryGroupDeathTest, AReadOfAPlaceGivenBackIsReported) {
    MemoryGroup group;
    void* kept = group.Take(32); // keeps the group's block in use
    auto* gone = static_cast<volatile char*>(group.Take(32));
    group.Give(const_cast<char*>(gone), 32);
    EXPECT_DEATH((void)gone[8], "use-after-poison");
    group.Give(kept, 32);
}
#endif

} // namespace
