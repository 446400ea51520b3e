/*
 * Makes, removes and renames files and directories by DOS path, then looks at the host directory
 * behind the drive to see what really happened. Each test first builds the state its refusals
 * depend on, such as a current directory, a read-only file or an in-use mark, and runs a table of
 * calls with their expected errors. Afterwards it checks that the refused calls changed nothing,
 * or lifts the obstacle and expects the same call to succeed.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FileOpsTest : public w16test::MachineTest {
protected:
    // Drive D exists only so that a rename to another drive fails for that reason and not for an
    // invalid drive.
    void SetUp() override {
        MachineTest::SetUp();
        write_host_file("DIR/F.TXT", "f");
        write_host_file("DIR/G.TXT", "g");
        fs::create_directories(drive_c() + "/EMPTY");
        map_drive('D', root() + "/drive_d");
    }
    // Goes round the DOS layer and its case folding, so the name must be spelled as the host
    // stores it.
    bool host_exists(const std::string& rel) const { return fs::exists(drive_c() + "/" + rel); }
};

// The first row of the table relies on NEW having been made just above. A wildcard in the new name
// counts as a bad path, not as a missing file.
TEST_F(FileOpsTest, MakeDirCreatesUpperCaseNames) {
    EXPECT_EQ(dos::make_dir("c:\\dir\\new"), dos::ERR_OK);
    EXPECT_TRUE(fs::is_directory(drive_c() + "/DIR/NEW"));
    struct Case {
        const char* path;
        WORD error;
    } cases[] = {
        { "C:\\DIR\\NEW", dos::ERR_ACCESS_DENIED },   // exists
        { "C:\\DIR\\F.TXT", dos::ERR_ACCESS_DENIED }, // a file of that name
        { "C:\\", dos::ERR_ACCESS_DENIED },
        { "C:\\NODIR\\SUB", dos::ERR_PATH_NOT_FOUND },
        { "C:\\DIR\\*.X", dos::ERR_PATH_NOT_FOUND },
        { "Q:\\X", dos::ERR_INVALID_DRIVE },
    };
    for (const Case& k : cases)
        EXPECT_EQ(dos::make_dir(k.path), k.error) << k.path;
}

// CUR is empty, so being the current directory is the one thing that stops its removal. It also
// keeps EMPTY from being empty. A plain file given as a directory is reported as a path that isn't
// found, not as access denied.
TEST_F(FileOpsTest, RemoveDirRefusesWhatDosRefuses) {
    ASSERT_EQ(dos::make_dir("C:\\EMPTY\\CUR"), dos::ERR_OK);
    ASSERT_EQ(dos::change_dir("C:\\EMPTY\\CUR"), dos::ERR_OK);
    struct Case {
        const char* path;
        WORD error;
    } cases[] = {
        { "C:\\DIR", dos::ERR_ACCESS_DENIED },          // not empty
        { "C:\\EMPTY\\CUR", dos::ERR_CURRENT_DIRECTORY },
        { "C:\\DIR\\F.TXT", dos::ERR_PATH_NOT_FOUND },
        { "C:\\NODIR", dos::ERR_PATH_NOT_FOUND },
        { "C:\\", dos::ERR_ACCESS_DENIED },
    };
    for (const Case& k : cases)
        EXPECT_EQ(dos::remove_dir(k.path), k.error) << k.path;
    EXPECT_TRUE(host_exists("DIR/F.TXT"));
    EXPECT_TRUE(host_exists("EMPTY/CUR"));

    // The current directory has to move away first, or the removal would be refused again with
    // ERR_CURRENT_DIRECTORY.
    ASSERT_EQ(dos::change_dir("C:\\"), dos::ERR_OK);
    EXPECT_EQ(dos::remove_dir("c:\\empty\\cur"), dos::ERR_OK);
    EXPECT_FALSE(host_exists("EMPTY/CUR"));
}

// The two files stand for two different refusals: the read-only one gives access denied, the
// marked one a sharing violation. The wildcard row would match both, yet it must report file not
// found, because remove_file takes one name and expands no pattern.
TEST_F(FileOpsTest, RemoveFileRefusesReadOnlyInUseAndDirectories) {
    ASSERT_EQ(dos::set_attributes("C:\\DIR\\F.TXT", dos::A_RDONLY), dos::ERR_OK);
    ASSERT_EQ(dos::set_in_use("C:\\DIR\\G.TXT", true), dos::ERR_OK);
    struct Case {
        const char* path;
        WORD error;
    } cases[] = {
        { "C:\\DIR\\F.TXT", dos::ERR_ACCESS_DENIED },
        { "C:\\DIR\\G.TXT", dos::ERR_SHARING_VIOLATION },
        { "C:\\DIR", dos::ERR_ACCESS_DENIED },
        { "C:\\DIR\\NONE.TXT", dos::ERR_FILE_NOT_FOUND },
        { "C:\\DIR\\*.TXT", dos::ERR_FILE_NOT_FOUND },
        { "C:\\NODIR\\X", dos::ERR_PATH_NOT_FOUND },
    };
    for (const Case& k : cases)
        EXPECT_EQ(dos::remove_file(k.path), k.error) << k.path;
    EXPECT_TRUE(host_exists("DIR/F.TXT"));
    EXPECT_TRUE(host_exists("DIR/G.TXT"));

    // Clearing the mark is enough to make the same removal work, here with the path in lower case.
    ASSERT_EQ(dos::set_in_use("C:\\DIR\\G.TXT", false), dos::ERR_OK);
    EXPECT_EQ(dos::remove_file("c:\\dir\\g.txt"), dos::ERR_OK);
    EXPECT_FALSE(host_exists("DIR/G.TXT"));
}

// The lower-case target is stored as MOVED.TXT on the host, and its content shows that the file
// itself was moved.
TEST_F(FileOpsTest, RenameMovesWithinADriveAndNeverReplaces) {
    ASSERT_EQ(dos::rename_file("C:\\DIR\\F.TXT", "c:\\empty\\moved.txt"), dos::ERR_OK);
    EXPECT_FALSE(host_exists("DIR/F.TXT"));
    EXPECT_EQ(read_host_file("EMPTY/MOVED.TXT"), "f");

    // G.TXT is marked so that it can serve twice: as a target it is refused because it exists,
    // with access denied and not a sharing violation, and as a source it is refused because it is
    // in use.
    ASSERT_EQ(dos::set_in_use("C:\\DIR\\G.TXT", true), dos::ERR_OK);
    struct Case {
        const char* from;
        const char* to;
        WORD error;
    } cases[] = {
        { "C:\\EMPTY\\MOVED.TXT", "C:\\DIR\\G.TXT", dos::ERR_ACCESS_DENIED }, // target exists
        { "C:\\DIR\\G.TXT", "C:\\DIR\\H.TXT", dos::ERR_SHARING_VIOLATION },
        { "C:\\EMPTY\\MOVED.TXT", "D:\\MOVED.TXT", dos::ERR_NOT_SAME_DEVICE },
        { "C:\\NONE.TXT", "C:\\X.TXT", dos::ERR_FILE_NOT_FOUND },
        { "C:\\EMPTY\\MOVED.TXT", "C:\\NODIR\\X.TXT", dos::ERR_PATH_NOT_FOUND },
        { "C:\\EMPTY\\MOVED.TXT", "C:\\EMPTY\\*.TXT", dos::ERR_PATH_NOT_FOUND },
    };
    for (const Case& k : cases)
        EXPECT_EQ(dos::rename_file(k.from, k.to), k.error) << k.from << " -> " << k.to;
    // The contents are compared, not just the names, since a replaced target would still exist
    // under its name.
    EXPECT_EQ(read_host_file("EMPTY/MOVED.TXT"), "f");
    EXPECT_EQ(read_host_file("DIR/G.TXT"), "g");

    // A directory can be renamed, and a name that differs only in case is the
    // same file.
    EXPECT_EQ(dos::rename_file("C:\\EMPTY", "C:\\FULL"), dos::ERR_OK);
    EXPECT_EQ(read_host_file("FULL/MOVED.TXT"), "f");
    // This target resolves to the source itself, so the rule against existing targets must not
    // apply. The host name stays in upper case.
    EXPECT_EQ(dos::rename_file("C:\\FULL\\MOVED.TXT", "C:\\FULL\\moved.txt"), dos::ERR_OK);
    EXPECT_EQ(read_host_file("FULL/MOVED.TXT"), "f");
}

// The mark must be stored outside the process's loaded state, since it has to survive
// reset_machine. It belongs to one file, so G.TXT stays unmarked, and a file that doesn't exist
// can't be marked.
TEST_F(FileOpsTest, InUseMarksAreSeenByPathInAnyCaseAndKeptAcrossReloads) {
    EXPECT_FALSE(dos::is_in_use("C:\\DIR\\F.TXT"));
    ASSERT_EQ(dos::set_in_use("C:\\DIR\\F.TXT", true), dos::ERR_OK);
    EXPECT_TRUE(dos::is_in_use("c:\\dir\\f.txt"));
    dos::reset_machine(); // as another process on the machine sees it
    EXPECT_TRUE(dos::is_in_use("C:\\DIR\\F.TXT"));
    EXPECT_FALSE(dos::is_in_use("C:\\DIR\\G.TXT"));
    EXPECT_EQ(dos::set_in_use("C:\\DIR\\NONE.TXT", true), dos::ERR_FILE_NOT_FOUND);
    std::string text;
    EXPECT_EQ(dos::read_text_file("C:\\DIR\\F.TXT", text), dos::ERR_OK); // reading is allowed
    EXPECT_EQ(text, "f");
}

} // namespace
