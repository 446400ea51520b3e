/*
 * Sets and reads DOS attributes through the dos calls and compares them with the host files behind
 * drive C. The parameterized tests run twice, with the bits kept in an extended attribute of the
 * file or in a side table, and expect the same DOS answers from both. The read-only bit is also
 * checked against the host's owner write permission. The storage is picked in machine.ini, so the
 * fixture must write that and reset the machine before it sets any attribute.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class AttributesTest : public w16test::MachineTest, public ::testing::WithParamInterface<bool> {
protected:
    // The temporary stream closes at the end of its statement, so the setting is on disk before
    // reset_machine makes the machine read it again.
    void SetUp() override {
        MachineTest::SetUp();
        if (GetParam()) {
            std::ofstream(root() + "/machine.ini", std::ios::trunc) << "[machine]\r\nattributes=table\r\n";
            dos::reset_machine();
        }
        write_host_file("F.TXT", "x");
        write_host_file(".PROFILE", "x");
        fs::create_directories(drive_c() + "/D");
    }
    // Starts from 0xFF so that a call which reports success without storing a value doesn't pass
    // for a file with no bits.
    BYTE attr_of(const char* path) {
        BYTE a = 0xFF;
        EXPECT_EQ(dos::get_attributes(path, a), dos::ERR_OK) << path;
        return a;
    }
};

// With nothing stored, the bits come from the host: a directory has no archive bit, a leading dot
// means hidden, and a missing owner write permission means read-only.
TEST_P(AttributesTest, HostFilesWithoutStoredBitsReportArchive) {
    EXPECT_EQ(attr_of("C:\\F.TXT"), dos::A_ARCH);
    EXPECT_EQ(attr_of("C:\\D"), dos::A_SUBDIR);
    EXPECT_EQ(attr_of("C:\\"), dos::A_SUBDIR);
    EXPECT_EQ(attr_of("C:\\.profile"), dos::A_ARCH | dos::A_HIDDEN);
    fs::permissions(drive_c() + "/F.TXT", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(attr_of("C:\\F.TXT"), dos::A_ARCH | dos::A_RDONLY);
}

// A_NORMAL must read back as no bits at all, so a stored zero has to differ from nothing stored,
// which would report archive. A_HIDDEN after A_RDONLY checks that the write permission comes back.
TEST_P(AttributesTest, SetAndGetRoundTrip) {
    const BYTE values[] = { dos::A_NORMAL, dos::A_RDONLY, dos::A_HIDDEN, dos::A_SYSTEM, dos::A_ARCH,
                            dos::A_RDONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCH };
    for (BYTE v : values) {
        ASSERT_EQ(dos::set_attributes("c:\\f.txt", v), dos::ERR_OK) << int(v);
        EXPECT_EQ(attr_of("C:\\F.TXT"), v);
        bool writable = (fs::status(drive_c() + "/F.TXT").permissions() & fs::perms::owner_write) != fs::perms::none;
        EXPECT_EQ(writable, !(v & dos::A_RDONLY)) << int(v);
    }
    // The directory bit is accepted here because the target is a directory; the Errors test has it
    // refused for a file.
    ASSERT_EQ(dos::set_attributes("C:\\D", dos::A_HIDDEN | dos::A_SUBDIR), dos::ERR_OK);
    EXPECT_EQ(attr_of("C:\\D"), dos::A_SUBDIR | dos::A_HIDDEN);
    // The side table keeps the bits out of the file itself.
    char value[4];
    // getxattr returns the length of the value, so 1 means the single attribute byte is on the
    // directory.
    bool in_file = ::getxattr((drive_c() + "/D").c_str(), "user.w16.dosattr", value, sizeof value) == 1;
    EXPECT_EQ(in_file, !GetParam());
}

// The new name is in another directory, so bits tied to the old path alone would be lost.
TEST_P(AttributesTest, AttributesFollowARename) {
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_SYSTEM), dos::ERR_OK);
    ASSERT_EQ(dos::rename_file("C:\\F.TXT", "C:\\D\\G.TXT"), dos::ERR_OK);
    EXPECT_EQ(attr_of("C:\\D\\G.TXT"), dos::A_SYSTEM);
}

// A host file system may hand a freed inode number out again. Creating five files makes it
// likelier that one gets it, and stale bits would then show as hidden and system instead of
// archive.
TEST_P(AttributesTest, AFileCreatedAfterADeleteStartsClean) {
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_HIDDEN | dos::A_SYSTEM), dos::ERR_OK);
    ASSERT_EQ(dos::remove_file("C:\\F.TXT"), dos::ERR_OK);
    // Whatever inode the new file gets, it has no bits from the old one.
    for (int i = 0; i < 5; ++i) {
        std::string name = "C:\\N" + std::to_string(i) + ".TXT";
        ASSERT_EQ(dos::write_text_file(name, "n"), dos::ERR_OK);
        EXPECT_EQ(attr_of(name.c_str()), dos::A_ARCH) << name;
    }
}

// The last check shows that the refused calls stored nothing.
TEST_P(AttributesTest, Errors) {
    BYTE a = 0;
    EXPECT_EQ(dos::get_attributes("C:\\NONE.TXT", a), dos::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(dos::get_attributes("C:\\NODIR\\X", a), dos::ERR_PATH_NOT_FOUND);
    EXPECT_EQ(dos::get_attributes("Q:\\X", a), dos::ERR_INVALID_DRIVE);
    EXPECT_EQ(dos::set_attributes("C:\\NONE.TXT", 0), dos::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_VOLID), dos::ERR_ACCESS_DENIED);
    EXPECT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_SUBDIR), dos::ERR_ACCESS_DENIED);
    EXPECT_EQ(attr_of("C:\\F.TXT"), dos::A_ARCH);
}

INSTANTIATE_TEST_SUITE_P(Storage, AttributesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "SideTable" : "ExtendedAttribute"; });

using AttributeStoreTest = w16test::MachineTest;

// The plain fixture leaves machine.ini as it is, so this also fixes the extended attribute as the
// default storage. The host file system must support user attributes.
TEST_F(AttributeStoreTest, BitsLiveInTheExtendedAttribute) {
    write_host_file("F.TXT", "x");
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_HIDDEN), dos::ERR_OK);
    char value[4] = {};
    ASSERT_EQ(::getxattr((drive_c() + "/F.TXT").c_str(), "user.w16.dosattr", value, sizeof value), 1);
    EXPECT_EQ(value[0], dos::A_HIDDEN);
}

} // namespace
