// The program-group verbs against the group store.
#include "script_fixture.h"

#include "groupwel.h"

#include <gtest/gtest.h>

namespace {

// Runs scripts that create and destroy program groups and their items, then reads the group store
// directly, so the number a script prints in RESULT is checked against what was stored. The store
// outlives a single script, so within a test the scripts build on each other and their order
// matters.
class Groups : public kavtest::ScriptTest {};

TEST_F(Groups, CreateFillAndRemove) {
    kavtest::Outcome o =
        RunLines({"CREATEWINOBJECT \"Kav Tools\"", "SAY RESULT",
                  "CREATEWINOBJECT \"Kav Tools\", \"Kav Interpreter\", \"C:\\KAV\\KAVIW.EXE\", "
                  "\"C:\\KAV\", , 2, 1",
                  "CREATEWINOBJECT \"Kav Tools\", \"Readme\", \"NOTEPAD.EXE README.TXT\"", "SAY RESULT"});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(o.program, "1\n1\n");
    std::vector<groupwel::Group> groups = groupwel::ReadStore();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, "Kav Tools");
    ASSERT_EQ(groups[0].items.size(), 2u);
    const groupwel::Item& item = groups[0].items[0];
    EXPECT_EQ(item.title, "Kav Interpreter");
    EXPECT_EQ(item.command_line, "C:\\KAV\\KAVIW.EXE");
    EXPECT_EQ(item.work_dir, "C:\\KAV");
    // The script leaves the icon file and the shortcut key out, and they are stored as an empty
    // string and 0, while the 2 and 1 after the gap still land in their own fields.
    EXPECT_EQ(item.icon_file, "");
    EXPECT_EQ(item.icon_index, 2);
    EXPECT_EQ(item.run_minimized, 1);
    EXPECT_EQ(item.shortcut_key, 0);

    o = RunLines({"DESTROYWINOBJECT \"Kav Tools\", \"Kav Interpreter\"", "SAY RESULT",
                  "DESTROYWINOBJECT \"Kav Tools\", \"Kav Interpreter\"", "SAY RESULT", "CREATEQRXOBJECT",
                  "SAY RESULT"});
    // The second destroy gives -2 because the group is still there but the item is gone.
    EXPECT_EQ(o.program, "1\n-2\n0\n");
    groups = groupwel::ReadStore();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 1u);
    EXPECT_EQ(groups[0].items[0].title, "Readme");

    o = RunLines(
        {"DESTROYWINOBJECT \"kav tools\"", "SAY RESULT", "DESTROYWINOBJECT \"Kav Tools\"", "SAY RESULT"});
    // The lower-case title finds "Kav Tools", so case does not matter. A missing group gives -1,
    // not the -2 of a missing item.
    EXPECT_EQ(o.program, "1\n-1\n");
    EXPECT_TRUE(groupwel::ReadStore().empty());
}

TEST_F(Groups, RefusedItemsCreateNothing) {
    const char* statements[] = {
        "CREATEWINOBJECT \"G\", \"Title\"",
        "ASSIGN I, 2\r\nCREATEWINOBJECT \"G\", \"Title\", \"X.EXE\", , , I",
        "CREATEWINOBJECT \"G\", \"Title\", \"X.EXE\", , , , , \"K\"",
        "CREATEWINOBJECT \"G\", \"Title\", NOVALUE",
    };
    for (const char* s : statements) {
        kavtest::Outcome o = Run(std::string("CREATEWINOBJECT \"G\"\r\n") + s + "\r\nSAY \"no\"\r\n");
        EXPECT_TRUE(o.Has("Statement CREATEWINOBJECT in line ") || o.Has("Argument NOVALUE in line 2")) << s;
        EXPECT_EQ(o.program, "") << s;
        const auto groups = groupwel::ReadStore();
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_TRUE(groups[0].items.empty()) << s;
    }
}

} // namespace
