// The group store: the four calls, their results and the file they leave.
#include "groupwel.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the four calls on the fixture's machine and compares the stored text exactly. One test
// builds up and takes down groups and items, each step resting on the file the step before left;
// the other sends arguments the store must refuse and expects the file to show just the one good
// call.
class GroupStore : public w16test::MachineTest {};

TEST_F(GroupStore, CallsAndTheStoreFile) {
    EXPECT_EQ(CREATEGROUP("Tools"), GW_OK);
    EXPECT_EQ(CREATEGROUP("tools"), GW_EXISTS);
    EXPECT_EQ(CREATEGROUP("Games"), GW_OK);
    GROUPITEM item{"Editor", "C:\\BIN\\EDIT.EXE /R", nullptr, "C:\\BIN\\EDIT.ICO", 3, 0, 1, 0x41};
    EXPECT_EQ(CREATEOBJECT("Tools", &item), GW_OK);
    item.CommandLine = "C:\\BIN\\EDIT2.EXE";
    EXPECT_EQ(CREATEOBJECT("TOOLS", &item), GW_OK) << "same title: replaced";
    // The key 0x41 is stored in decimal as 65, and the null work directory becomes the empty field
    // between two tabs.
    EXPECT_EQ(read_host_file("WINDOWS/GROUPWEL.DAT"), "GROUP\tTools\r\nITEM\tEditor\tC:\\BIN\\EDIT2.EXE\t\tC:"
                                                      "\\BIN\\EDIT.ICO\t3\t1\t65\r\nGROUP\tGames\r\n");

    EXPECT_EQ(DESTROYOBJECT("Tools", "Nothing"), GW_NO_ITEM);
    EXPECT_EQ(DESTROYOBJECT("Nowhere", "Editor"), GW_NO_GROUP);
    EXPECT_EQ(DESTROYOBJECT("Tools", "editor"), GW_OK);
    EXPECT_EQ(DESTROYGROUP("Games"), GW_OK);
    EXPECT_EQ(DESTROYGROUP("Games"), GW_NO_GROUP);
    const auto groups = groupwel::ReadStore();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, "Tools");
    EXPECT_TRUE(groups[0].items.empty());
}

TEST_F(GroupStore, RefusesWhatTheStoreCannotHold) {
    GROUPITEM item{"Tab\tbed", "X.EXE", nullptr, nullptr, 0, 0, 0, 0};
    EXPECT_EQ(CREATEGROUP(""), GW_BAD_ARGUMENT);
    EXPECT_EQ(CREATEGROUP(nullptr), GW_BAD_ARGUMENT);
    // Stored as it stands, this title would read back as a second group named Fake.
    EXPECT_EQ(CREATEGROUP("Line\r\nGROUP\tFake"), GW_BAD_ARGUMENT);
    EXPECT_EQ(CREATEGROUP("G"), GW_OK);
    EXPECT_EQ(CREATEOBJECT("G", &item), GW_BAD_ARGUMENT);
    EXPECT_EQ(CREATEOBJECT("G", nullptr), GW_BAD_ARGUMENT);
    EXPECT_EQ(read_host_file("WINDOWS/GROUPWEL.DAT"), "GROUP\tG\r\n");
}

} // namespace
