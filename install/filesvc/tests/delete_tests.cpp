// Deleting through the exports: a file in use is staged for deletion, a file
// that another application registers is kept under any spelling, and
// deleting all of an application's files skips the missing ones.
#include "service_fixture.h"

#include "zelcopy.h"

#include "win/dos.h"

#include <gtest/gtest.h>

namespace zelcopy {
namespace {

// SHARED.DLL exists in two directories, one of them also reachable through the [LOCAL] setting, so
// the tests can tell a match on the full path from a match on the name.
class Delete : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        write_host_file("APP/A.DLL", "a");
        write_host_file("APP/SHARED.DLL", "shared");
        write_host_file("LOCAL/SHARED.DLL", "local shared");
    }
    // Joins the registered destinations, each followed by ";", so an application without files
    // gives an empty string. The buffer is aligned because it is read as an APPFILESASSOCLIST, and
    // the texts are copied out before it goes away.
    std::string files_of(const char* app) {
        alignas(APPFILESASSOCLIST) char buffer[2048];
        uint16_t size = sizeof buffer;
        EXPECT_EQ(ZELQUERYAPPFILES(app, reinterpret_cast<APPFILESASSOCLIST*>(buffer), &size), ZC_OK);
        const auto* list = reinterpret_cast<const APPFILESASSOCLIST*>(buffer);
        std::string out;
        for (int i = 0; i < list->sNumFiles; ++i)
            out += std::string(list->afaFiles[i].szDest) + ";";
        return out;
    }
};

TEST_F(Delete, AFileInUseIsStagedForDeletion) {
    dos::set_in_use("C:\\APP\\A.DLL", true);
    // A file in use is no error: the delete is put off to the next start and the file stays until
    // then. The logged path is in upper case whatever the caller passed.
    EXPECT_EQ(ZELDELETE("c:\\app\\a.dll", 0, nullptr), ZC_OK);
    EXPECT_EQ(read_host_file("APP/A.DLL"), "a");
    EXPECT_EQ(stage_log(), "Delete|C:\\APP\\A.DLL\r\n");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::UPDATER_LINE + testing::AUTOEXEC_BEFORE);

    dos::set_in_use("C:\\APP\\A.DLL", false);
    // The direct delete also withdraws the staged one. A line left behind would delete any file
    // installed under that name before the next start.
    EXPECT_EQ(ZELDELETE("C:\\APP\\A.DLL", 0, nullptr), ZC_OK);
    EXPECT_FALSE(host_exists("APP/A.DLL"));
    EXPECT_EQ(stage_log(), "");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

// The first entry only stages the delete, so the file is still there for the second, which deletes
// it at once and takes back the line staged within the same call.
TEST_F(Delete, StageAndUnstageInOneCallLeavesNoLog) {
    const char* paths[] = { "C:\\APP\\A.DLL", "C:\\APP\\A.DLL" };
    int32_t flags[] = { CF_STAGE, 0 };
    EXPECT_EQ(ZELDELETEMULTIPLE(2, paths, flags, nullptr, nullptr, nullptr), ZC_OK);
    EXPECT_FALSE(host_exists("APP/A.DLL"));
    EXPECT_EQ(stage_log(), "");
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

TEST_F(Delete, AFileAnotherApplicationRegistersIsKeptButUnregistered) {
    // The setting is in lower case, so the expanded registration differs from the tested path in
    // case as well as in form.
    set_setting("LOCAL", "c:\\local");
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Other", "C:\\SRC\\SHARED.DLL", "C:\\APP\\SHARED.DLL", 0), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Other", "C:\\SRC\\SHARED.DLL", "[LOCAL]\\SHARED.DLL", 0), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Mine", "C:\\SRC\\SHARED.DLL", "C:\\APP\\SHARED.DLL", 0), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Mine", "C:\\SRC\\A.DLL", "C:\\APP\\A.DLL", 0), ZC_OK);

    struct Case {
        const char* path;
        const char* host;
    } kept[] = {
        { "C:\\APP\\SHARED.DLL", "APP/SHARED.DLL" },
        { "C:\\APP\\..\\APP\\SHARED.DLL", "APP/SHARED.DLL" },
        { "C:/APP/./shared.dll", "APP/SHARED.DLL" },
        { "C:\\LOCAL\\SHARED.DLL", "LOCAL/SHARED.DLL" },
    };
    for (const Case& c : kept) {
        // Keeping the file still counts as success. The first round also drops it from the list of
        // "Mine"; the later ones find nothing of "Mine" to drop.
        EXPECT_EQ(ZELDELETE(c.path, 0, "Mine"), ZC_OK) << c.path;
        EXPECT_TRUE(host_exists(c.host)) << c.path;
    }
    // The application's own registration, under any case, keeps nothing.
    EXPECT_EQ(ZELDELETE("C:\\APP\\A.DLL", 0, "MINE"), ZC_OK);
    EXPECT_FALSE(host_exists("APP/A.DLL"));
    EXPECT_EQ(files_of("Mine"), "");
    // Both registrations of "Other" are untouched. The later one comes first, and [LOCAL] is
    // expanded in the setting's own case.
    EXPECT_EQ(files_of("Other"), "c:\\local\\SHARED.DLL;C:\\APP\\SHARED.DLL;");

    // Without an application nothing is checked.
    EXPECT_EQ(ZELDELETE("C:\\APP\\SHARED.DLL", 0, nullptr), ZC_OK);
    EXPECT_FALSE(host_exists("APP/SHARED.DLL"));
}

// With no registrations at all, the check for other owners finds none and must not turn into an
// error.
TEST_F(Delete, ANamedDeleteOnAnEmptyRegistryDeletes) {
    EXPECT_EQ(ZELDELETE("C:\\APP\\A.DLL", 0, "Mine"), ZC_OK);
    EXPECT_FALSE(host_exists("APP/A.DLL"));
}

TEST_F(Delete, BadPathsGiveTheCodeAndIndex) {
    const std::string long_path = "C:\\" + std::string(253, 'A');
    dos::make_dir("C:\\DIR");
    struct Case {
        const char* path;
        WORD code;
    } cases[] = {
        { long_path.c_str(), ZC_ERR_DEST }, { nullptr, ZC_ERR_DEST },
        { "C:\\APP\\MISSING.DLL", ZC_ERR_DEST }, { "C:\\DIR", ZC_ERR_DEST },
        { "[NOSUCH]\\A.DLL", ZC_ERR_UNKNOWNSETTING }, { "C:\\APP\\A.DLL|X", ZC_ERR_DEST },
    };
    for (const Case& c : cases) {
        // Each round deletes this file, so it has to be written again for the next.
        write_host_file("APP/FIRST.DLL", "1");
        const char* paths[] = { "C:\\APP\\FIRST.DLL", c.path };
        int16_t error_at = 7;
        EXPECT_EQ(ZELDELETEMULTIPLE(2, paths, nullptr, &error_at, nullptr, nullptr), c.code)
            << (c.path ? c.path : "null");
        EXPECT_EQ(error_at, 1);
        // The list is worked through in order and not rolled back: the file before the bad one
        // stays deleted although the call fails.
        EXPECT_FALSE(host_exists("APP/FIRST.DLL"));
    }
}

TEST_F(Delete, DeleteAllSkipsMissingFilesAndEmptiesTheList) {
    write_host_file("APP/B.DLL", "b");
    // GONE.DLL is never created. Registering it is accepted, and ZELDELETEALL has to pass over it
    // to reach B.DLL, whereas a delete by path gives ZC_ERR_DEST for a missing file.
    const char* sources[] = { "C:\\SRC\\A.DLL", "C:\\SRC\\GONE.DLL", "C:\\SRC\\B.DLL" };
    const char* dests[] = { "C:\\APP\\A.DLL", "C:\\APP\\GONE.DLL", "C:\\APP\\B.DLL" };
    ASSERT_EQ(ZELASSOCIATEAPPFILEMULTIPLE("Mine", 3, sources, dests, nullptr, nullptr, nullptr), ZC_OK);
    // Registering has set the change flag, so it is reset here; the 1 read below then comes from
    // the delete.
    ASSERT_EQ(ZELRESETCHANGEFLAG(), ZC_OK);

    EXPECT_EQ(ZELDELETEALL("Mine", 0), ZC_OK);
    EXPECT_FALSE(host_exists("APP/A.DLL"));
    EXPECT_FALSE(host_exists("APP/B.DLL"));
    EXPECT_EQ(files_of("Mine"), "");
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 1);
    // Starts with a letter, so the zero read below proves that the query wrote an empty list. An
    // application whose last file is gone is no longer named.
    char names[64] = { 'x' };
    uint16_t size = sizeof names;
    EXPECT_EQ(ZELQUERYAPPNAMES(names, &size), ZC_OK);
    EXPECT_EQ(names[0], '\0');
}

} // namespace
} // namespace zelcopy
