// The window list's seven slots.
#include "common/window_list.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowList, SlotsFillReadAndEmpty)
{
    // Value-initialised to null, so the read through GetWindowSlot() below finds a null dialog;
    // the list is given the address of each pointer, not a dialog.
    CDlgAbs* dialogs[CWinLst::SLOTS] {};
    CWinLst list;
    const char* names[] = { "&1 Topics", "&2 Revisions", "&3 Topics Seen", "&4 Search Results", "&5  Figure List", "&6 Table List", "&7 Index" };
    for (int i = 0; i < CWinLst::SLOTS; ++i)
        EXPECT_NE(list.SetAt(i, names[i], static_cast<std::uint16_t>(32900 + i), &dialogs[i]), 0);
    // Valid indexes run from 0 to 6; one past either end is refused with 0.
    EXPECT_EQ(list.SetAt(7, "x", 1, nullptr), 0);
    EXPECT_EQ(list.SetAt(-1, "x", 1, nullptr), 0);

    const CWinItem* figures = list.GetAt(4);
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->GetName(), "&5  Figure List");
    // Slot 4 was filled with 32900 + 4.
    EXPECT_EQ(figures->GetCommand(), 32904);
    EXPECT_EQ(figures->GetWindowSlot(), &dialogs[4]);
    EXPECT_EQ(*figures->GetWindowSlot(), nullptr); // not created yet
    EXPECT_EQ(list.GetAt(7), nullptr);

    // Setting a filled slot succeeds and replaces its item.
    EXPECT_EQ(list.SetAt(4, "replaced", 1, nullptr), 1);
    EXPECT_EQ(list.GetAt(4)->GetName(), "replaced");

    EXPECT_EQ(list.RemoveAt(7), 0);
    EXPECT_EQ(list.RemoveAt(2), 1);
    EXPECT_EQ(list.GetAt(2), nullptr);
    // The result tells whether the index is in range, not whether an item was there.
    EXPECT_EQ(list.RemoveAt(2), 1); // an empty slot
    list.RemoveAll();
    for (int i = 0; i < CWinLst::SLOTS; ++i)
        EXPECT_EQ(list.GetAt(i), nullptr);
}

} // namespace
