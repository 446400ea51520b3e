// The file layer: free numbered names, copies with the flags' attributes,
// and copies or deletes over files in use that fail without losing anything.
#include "file_layer.h"

#include "machine_fixture.h"
#include "zelcopy.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zelcopy {
namespace {

// Exercises the naming, copy, delete and existence functions against a machine whose drive C: is a
// directory on the host. A test places files with write_host_file, using paths relative to that
// directory, calls the layer with the matching DOS path, then checks bytes on the host and
// attributes through dos. Names, attributes and in-use marks are state of that machine, so they
// must be set up before the call under test.
class FileLayer : public w16test::MachineTest {
protected:
    // The 0xFF start value matches no attribute set expected in these tests, so a failed lookup
    // cannot pass for a real result.
    BYTE attributes(const char* path) {
        BYTE attr = 0xFF;
        EXPECT_EQ(dos::get_attributes(path, attr), dos::ERR_OK) << path;
        return attr;
    }
    bool host_exists(const std::string& rel) { return std::filesystem::exists(drive_c() + "/" + rel); }
};

// STAGE holds A.DLL and A.001, so A.DLL gives A.002, the first number not taken. B.DLL does not
// exist and comes back as it went in. README has no extension, so the number is appended to it.
TEST_F(FileLayer, UnusedNamesNumberTheExtensionOfTheLastComponent) {
    write_host_file("STAGE/A.DLL", "1");
    write_host_file("STAGE/A.001", "2");
    write_host_file("V2.DIR/README", "3");
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        { "C:\\STAGE\\A.DLL", "C:\\STAGE\\A.002" },
        { "C:\\STAGE\\B.DLL", "C:\\STAGE\\B.DLL" },
        // A "." in a directory name is not an extension.
        { "C:\\V2.DIR\\README", "C:\\V2.DIR\\README.001" },
    };
    for (const Case& c : cases) {
        // The path is both input and output, so every case works on a copy and leaves its table
        // entry alone.
        std::string path = c.path;
        EXPECT_EQ(find_unused_file_name(path, 0), 0);
        EXPECT_EQ(path, c.expected);
    }
}

// Only the directory exists on disk. ZELSTAGE.LOG is taken because the caller reserves it, and the
// reserved list holds bare file names without a directory.
TEST_F(FileLayer, ReservedNamesCountAsTaken) {
    dos::make_dir("C:\\STAGE");
    std::string path = "C:\\STAGE\\ZELSTAGE.LOG";
    EXPECT_EQ(find_unused_file_name(path, 0, { "ZELSTAGE.LOG" }), 0);
    EXPECT_EQ(path, "C:\\STAGE\\ZELSTAGE.001");
}

TEST_F(FileLayer, NoFreeNameAfter998) {
    // Index 0 makes X.TXT and indexes 1 to 998 make X.001 to X.998, 999 files in all. X.999 is
    // still free, yet the search must fail, which fixes 998 as the last number tried.
    for (int i = 0; i < 999; ++i) {
        char name[32];
        // The first format has no conversion, so the extra argument i is simply ignored there.
        std::snprintf(name, sizeof name, i == 0 ? "F/X.TXT" : "F/X.%03d", i);
        write_host_file(name, "");
    }
    std::string path = "C:\\F\\X.TXT";
    EXPECT_EQ(find_unused_file_name(path, 0), ZC_ERR_NOFREENAME);
}

TEST_F(FileLayer, RotationDropsTheOldestAndMovesTheOthersDown) {
    const char* names[] = { "AUTOEXEC.BAT", "AUTOEXEC.001", "AUTOEXEC.002", "AUTOEXEC.003", "AUTOEXEC.004" };
    for (int i = 0; i < 5; ++i)
        write_host_file(std::string("OLD/") + names[i], "backup " + std::to_string(i));
    // With a limit of 5 the plain name and .001 to .004 are the five slots, and all are full.
    // "backup 0" is dropped, .001 becomes .BAT, and so on until .004 becomes .003. A limit of 0,
    // as in the tests above, does not rotate.
    std::string path = "C:\\OLD\\AUTOEXEC.BAT";
    EXPECT_EQ(find_unused_file_name(path, 5), 0);
    EXPECT_EQ(path, "C:\\OLD\\AUTOEXEC.004");
    EXPECT_EQ(read_host_file("OLD/AUTOEXEC.BAT"), "backup 1");
    EXPECT_EQ(read_host_file("OLD/AUTOEXEC.003"), "backup 4");
    // The freed name is handed back without a file being created under it.
    EXPECT_FALSE(host_exists("OLD/AUTOEXEC.004"));
}

// A fresh copy carries the archive bit unless CF_CLEARARCHIVE is given, and a set flag wins over
// the clear flag for the same attribute. In the last case read-only and hidden are cleared, system
// survives, and the copy adds archive.
TEST_F(FileLayer, CopyGivesTheAttributesTheFlagsAskFor) {
    struct Case {
        DWORD flags;
        BYTE dest_before; // 0xFF: no destination
        BYTE expected;
    } cases[] = {
        { 0, 0xFF, dos::A_ARCH },
        { CF_CLEARARCHIVE, 0xFF, 0 },
        { CF_SETREADONLY | CF_CLEARREADONLY, 0xFF, dos::A_RDONLY | dos::A_ARCH },
        { CF_SETSYSTEM, 0xFF, dos::A_SYSTEM | dos::A_ARCH },
        { CF_SETHIDDEN | CF_CLEARARCHIVE, 0xFF, dos::A_HIDDEN },
        // An existing destination's attributes are kept unless the flags
        // change them; read-only and hidden do not stop the copy.
        { 0, dos::A_RDONLY | dos::A_HIDDEN, dos::A_RDONLY | dos::A_HIDDEN | dos::A_ARCH },
        { CF_CLEARREADONLY | CF_CLEARHIDDEN, dos::A_RDONLY | dos::A_HIDDEN | dos::A_SYSTEM,
          dos::A_SYSTEM | dos::A_ARCH },
    };
    write_host_file("SRC/NEW.DLL", "new bytes");
    for (const Case& c : cases) {
        // Attributes are cleared before the delete because DOS does not delete a read-only file.
        // Both results are ignored, since the first case has nothing to remove.
        dos::set_attributes("C:\\DST\\OUT.DLL", 0);
        dos::remove_file("C:\\DST\\OUT.DLL");
        if (c.dest_before != 0xFF) {
            write_host_file("DST/OUT.DLL", "old");
            ASSERT_EQ(dos::set_attributes("C:\\DST\\OUT.DLL", c.dest_before), dos::ERR_OK);
        } else {
            // The directory has to exist even without a destination file, because a copy into a
            // missing directory gives ZC_ERR_DEST. It may be there already, so the result is not
            // checked.
            dos::make_dir("C:\\DST");
        }
        ASSERT_EQ(file_copy("C:\\SRC\\NEW.DLL", "C:\\DST\\OUT.DLL", c.flags), 0) << c.flags;
        EXPECT_EQ(read_host_file("DST/OUT.DLL"), "new bytes");
        EXPECT_EQ(attributes("C:\\DST\\OUT.DLL"), c.expected) << "flags " << c.flags;
    }
}

// A directory is refused as source and as destination alike. When both ends are bad the
// destination's code is returned, so callers see ZC_ERR_DEST ahead of ZC_ERR_SOURCE. The last case
// shows that the root counts as an existing directory.
TEST_F(FileLayer, CopyRefusesBadSourcesAndDestinations) {
    write_host_file("SRC/A.DLL", "a");
    dos::make_dir("C:\\DIR");
    struct Case {
        const char* source;
        const char* dest;
        int code;
    } cases[] = {
        { "C:\\SRC\\MISSING.DLL", "C:\\DIR\\A.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC", "C:\\DIR\\A.DLL", ZC_ERR_SOURCE },
        { "C:\\SRC\\A.DLL", "C:\\DIR", ZC_ERR_DEST },
        { "C:\\SRC\\A.DLL", "C:\\NODIR\\A.DLL", ZC_ERR_DEST },
        { "C:\\SRC\\MISSING.DLL", "C:\\NODIR\\A.DLL", ZC_ERR_DEST },
        { "C:\\SRC\\A.DLL", "C:\\A.DLL", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(file_copy(c.source, c.dest, 0), c.code) << c.source << " -> " << c.dest;
}

TEST_F(FileLayer, CopyOverAFileInUseFailsAndKeepsItsBytesAndAttributes) {
    write_host_file("SRC/NEW.DLL", "new");
    write_host_file("DST/OLD.DLL", "old");
    ASSERT_EQ(dos::set_attributes("C:\\DST\\OLD.DLL", dos::A_RDONLY | dos::A_HIDDEN), dos::ERR_OK);
    ASSERT_EQ(dos::set_in_use("C:\\DST\\OLD.DLL", true), dos::ERR_OK);
    // CF_CLEARREADONLY would change the attributes of a copy that succeeds, so finding read-only
    // afterwards shows that a failed copy leaves no half-applied flags.
    EXPECT_EQ(file_copy("C:\\SRC\\NEW.DLL", "C:\\DST\\OLD.DLL", CF_CLEARREADONLY), FAILED_NOW);
    EXPECT_EQ(read_host_file("DST/OLD.DLL"), "old");
    EXPECT_EQ(attributes("C:\\DST\\OLD.DLL"), dos::A_RDONLY | dos::A_HIDDEN);
}

TEST_F(FileLayer, DeleteClearsReadOnlyAndRestoresItWhenTheFileIsInUse) {
    write_host_file("A.DLL", "a");
    write_host_file("B.DLL", "b");
    dos::set_attributes("C:\\A.DLL", dos::A_RDONLY);
    // The archive bit is set as well, so the check after the failed delete covers the whole
    // attribute byte and not just read-only.
    dos::set_attributes("C:\\B.DLL", dos::A_RDONLY | dos::A_ARCH);
    dos::set_in_use("C:\\B.DLL", true);
    dos::make_dir("C:\\DIR");

    EXPECT_EQ(file_delete("C:\\A.DLL"), 0);
    EXPECT_FALSE(host_exists("A.DLL"));
    EXPECT_EQ(file_delete("C:\\B.DLL"), FAILED_NOW);
    EXPECT_EQ(attributes("C:\\B.DLL"), dos::A_RDONLY | dos::A_ARCH);
    EXPECT_EQ(file_delete("C:\\MISSING.DLL"), ZC_ERR_DEST);
    EXPECT_EQ(file_delete("C:\\DIR"), ZC_ERR_DEST);
}

// A bare drive has no final component to look up, so it is a case of its own. The second argument
// may be left out when the caller does not need the kind.
TEST_F(FileLayer, DriveCountsAsAnExistingDirectory) {
    bool is_dir = false;
    EXPECT_TRUE(file_exists("C:", &is_dir));
    EXPECT_TRUE(is_dir);
    EXPECT_FALSE(file_exists("Q:"));
}

} // namespace
} // namespace zelcopy
