/*
 * Checks reading and writing whole files, as text and as raw bytes. Text uses a bare LF in memory
 * and CR LF on disk, and a 0x1A byte ends it when read, while the binary calls pass each byte
 * through. The tests prepare or inspect the host file directly, so that each direction is checked
 * without relying on the other. They also cover what a failed call must leave untouched.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using TextFileTest = w16test::MachineTest;

TEST_F(TextFileTest, WritesCrLfAndReadsEitherLineEnd) {
    ASSERT_EQ(dos::write_text_file("C:\\A.TXT", "one\ntwo\n\nlast"), dos::ERR_OK);
    EXPECT_EQ(read_host_file("A.TXT"), "one\r\ntwo\r\n\r\nlast");

    // Only a CR directly before an LF is dropped, so CR CR LF becomes CR LF and a lone CR stays.
    // In the row with the CR before 0x1A, the text ends there and the later LF cannot pair with
    // it. The literal after \x1A is split because the letters a and f would otherwise be read as
    // more hex digits.
    struct Case {
        const char* bytes;
        const char* text;
    } cases[] = {
        { "one\r\ntwo\r\n", "one\ntwo\n" },
        { "one\ntwo", "one\ntwo" },
        { "mixed\r\nand\nends\r\n", "mixed\nand\nends\n" },
        { "lone\rcr\r", "lone\rcr\r" },
        { "cr cr lf\r\r\n", "cr cr lf\r\n" },
        { "text\r\n\x1A" "after eof", "text\n" },
        { "\x1A", "" },
        { "cr at eof\r\x1A\n", "cr at eof\r" },
        { "\r\n\r\nlf\n\r\r\r\nz", "\n\nlf\n\r\r\nz" },
        { "", "" },
    };
    for (const Case& k : cases) {
        write_host_file("B.TXT", k.bytes);
        // Filled beforehand to show that a read replaces the string, even when the file is empty.
        std::string text = "stale";
        ASSERT_EQ(dos::read_text_file("c:\\b.txt", text), dos::ERR_OK);
        EXPECT_EQ(text, k.text) << k.bytes;
    }
}

TEST_F(TextFileTest, BinaryFilesKeepEveryByte) {
    // The length is given because the bytes include a zero, at which a plain literal would be cut
    // off.
    const std::string bytes("a\r\nb\n\x1A\0z", 8);
    ASSERT_EQ(dos::write_binary_file("C:\\BIN.DAT", bytes), dos::ERR_OK);
    EXPECT_EQ(read_host_file("BIN.DAT"), bytes);
    std::string back;
    ASSERT_EQ(dos::read_binary_file("C:\\bin.dat", back), dos::ERR_OK);
    EXPECT_EQ(back, bytes);
}

TEST_F(TextFileTest, NewNamesAreUpperCaseAndExistingNamesKept) {
    write_host_file("DIR/Keep.Txt", "old");
    // Finds Keep.Txt in spite of the different case and rewrites it under its own name. made.txt
    // matches nothing and is created in upper case.
    ASSERT_EQ(dos::write_text_file("c:\\dir\\keep.txt", "new"), dos::ERR_OK);
    ASSERT_EQ(dos::write_text_file("c:\\dir\\made.txt", "x"), dos::ERR_OK);
    EXPECT_EQ(read_host_file("DIR/Keep.Txt"), "new");
    EXPECT_TRUE(fs::exists(drive_c() + "/DIR/MADE.TXT"));
    EXPECT_FALSE(fs::exists(drive_c() + "/DIR/keep.txt"));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(drive_c() + "/DIR"), fs::directory_iterator()), 2);
}

TEST_F(TextFileTest, FailedWritesLeaveTheFileAsItWas) {
    write_host_file("RO.TXT", "read only");
    write_host_file("BUSY.TXT", "busy");
    fs::create_directories(drive_c() + "/ADIR");
    ASSERT_EQ(dos::set_attributes("C:\\RO.TXT", dos::A_RDONLY), dos::ERR_OK);
    ASSERT_EQ(dos::set_in_use("C:\\BUSY.TXT", true), dos::ERR_OK);

    // One row for each way a write is refused: attribute, file in use, directory, missing
    // directory, wildcard, unmapped drive and device.
    struct Case {
        const char* path;
        WORD error;
    } cases[] = {
        { "C:\\RO.TXT", dos::ERR_ACCESS_DENIED },
        { "C:\\BUSY.TXT", dos::ERR_SHARING_VIOLATION },
        { "C:\\ADIR", dos::ERR_ACCESS_DENIED },
        { "C:\\NODIR\\X.TXT", dos::ERR_PATH_NOT_FOUND },
        { "C:\\*.TXT", dos::ERR_PATH_NOT_FOUND },
        { "Q:\\X.TXT", dos::ERR_INVALID_DRIVE },
        { "C:\\PRN", dos::ERR_ACCESS_DENIED },
    };
    for (const Case& k : cases) {
        // Both writers must give the same error for the same path.
        EXPECT_EQ(dos::write_text_file(k.path, "changed"), k.error) << k.path;
        EXPECT_EQ(dos::write_binary_file(k.path, "changed"), k.error) << k.path;
    }
    EXPECT_EQ(read_host_file("RO.TXT"), "read only");
    EXPECT_EQ(read_host_file("BUSY.TXT"), "busy");
    EXPECT_FALSE(fs::exists(drive_c() + "/NODIR"));
    // RO.TXT, BUSY.TXT, ADIR and WINDOWS. A fifth entry would be something a failed write left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(drive_c()), fs::directory_iterator()), 4);
}

TEST_F(TextFileTest, ReadErrors) {
    fs::create_directories(drive_c() + "/ADIR");
    // Must survive each failure below, as the output string is changed only by a successful read.
    std::string text = "kept";
    EXPECT_EQ(dos::read_text_file("C:\\MISSING.TXT", text), dos::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(dos::read_text_file("C:\\NODIR\\X.TXT", text), dos::ERR_PATH_NOT_FOUND);
    EXPECT_EQ(dos::read_text_file("C:\\ADIR", text), dos::ERR_ACCESS_DENIED);
    EXPECT_EQ(dos::read_binary_file("Q:\\X", text), dos::ERR_INVALID_DRIVE);
    EXPECT_EQ(text, "kept");
}

TEST_F(TextFileTest, NulSwallowsWritesAndReadsEmpty) {
    EXPECT_EQ(dos::write_text_file("NUL", "gone"), dos::ERR_OK);
    std::string text = "x";
    // The device is recognised in any directory and with an extension. Reading it succeeds and
    // empties the string.
    EXPECT_EQ(dos::read_text_file("C:\\WINDOWS\\NUL.TXT", text), dos::ERR_OK);
    EXPECT_EQ(text, "");
}

TEST_F(TextFileTest, RewriteKeepsModeAndAttributesAndSetsArchive) {
    write_host_file("H.TXT", "old");
    // A writer that puts a new file in place of the old one would have to carry this mode over, as
    // well as the hidden and system attributes.
    fs::permissions(drive_c() + "/H.TXT", fs::perms(0640));
    ASSERT_EQ(dos::set_attributes("C:\\H.TXT", dos::A_HIDDEN | dos::A_SYSTEM), dos::ERR_OK);
    ASSERT_EQ(dos::write_text_file("C:\\H.TXT", "new"), dos::ERR_OK);
    BYTE attr = 0;
    ASSERT_EQ(dos::get_attributes("C:\\H.TXT", attr), dos::ERR_OK);
    // The write adds the archive bit, which marks the file as changed, to the two attributes set
    // before.
    EXPECT_EQ(attr, dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCH);
    EXPECT_EQ(fs::status(drive_c() + "/H.TXT").permissions(), fs::perms(0640));
}

} // namespace
