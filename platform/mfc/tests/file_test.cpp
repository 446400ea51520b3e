// CFile on the DOS machine: opening by DOS path, the DOS error in every
// failure, created names in upper case, reading, writing and seeking.
#include "machine_fixture.h"

#include "afx.h"
#include "win/dos.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using FileTest = w16test::MachineTest;

// Tries every failure in both ways CFile offers, Open with its result and the throwing
// constructor, and expects the same cause and DOS error from each.
TEST_F(FileTest, FilesThatCannotBeOpenedReportTheDosError) {
    write_host_file("LOG/READONLY.TXT", "kept");
    write_host_file("LOG/INUSE.TXT", "kept");
    // Set after the host file is written, as the attribute would stand in the way of writing its
    // content.
    ASSERT_EQ(dos::set_attributes("C:\\LOG\\READONLY.TXT", dos::A_RDONLY), dos::ERR_OK);
    ASSERT_EQ(dos::set_in_use("C:\\LOG\\INUSE.TXT", true), dos::ERR_OK);
    // `cause` is the framework's broad reason and `dos_error` the exact code. A missing directory
    // and an invalid drive share badPath and differ only in the code.
    struct Case {
        const char* path;
        UINT flags;
        int cause;
        LONG dos_error;
    };
    // Creating over the read-only file is among the cases because modeCreate would empty it if the
    // refusal came too late. The last row opens a directory as if it were a file.
    const Case cases[] = {
        { "C:\\LOG\\MISSING.TXT", CFile::modeRead, CFileException::fileNotFound, dos::ERR_FILE_NOT_FOUND },
        { "C:\\NODIR\\BOOK.TXT", CFile::modeRead, CFileException::badPath, dos::ERR_PATH_NOT_FOUND },
        { "C:\\NODIR\\BOOK.TXT", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, dos::ERR_PATH_NOT_FOUND },
        { "Q:\\BOOK.TXT", CFile::modeRead, CFileException::badPath, dos::ERR_INVALID_DRIVE },
        { "C:\\LOG\\READONLY.TXT", CFile::modeReadWrite, CFileException::accessDenied, dos::ERR_ACCESS_DENIED },
        { "C:\\LOG\\READONLY.TXT", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied, dos::ERR_ACCESS_DENIED },
        { "C:\\LOG\\INUSE.TXT", CFile::modeWrite, CFileException::sharingViolation, dos::ERR_SHARING_VIOLATION },
        { "C:\\LOG", CFile::modeRead, CFileException::accessDenied, dos::ERR_ACCESS_DENIED },
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_lOsError, c.dos_error) << c.path;
        // The checks inside CATCH are skipped when nothing is thrown, so this flag is what makes a
        // missing exception fail the test.
        bool thrown = false;
        TRY {
            CFile opened(c.path, c.flags);
        }
        CATCH(CFileException, e) {
            thrown = true;
            EXPECT_EQ(e->m_cause, c.cause) << c.path;
            EXPECT_EQ(e->m_lOsError, c.dos_error) << c.path;
        }
        END_CATCH
        EXPECT_TRUE(thrown) << c.path;
    }
    // Unchanged content shows that the refused opens, modeCreate included, did not cut the files
    // short.
    EXPECT_EQ(read_host_file("LOG/READONLY.TXT"), "kept");
    EXPECT_EQ(read_host_file("LOG/INUSE.TXT"), "kept");
}

TEST_F(FileTest, CreateMakesAnUpperCaseNameOrEmptiesTheFile) {
    write_host_file("OLD.BIN", "0123456789");
    {
        // Both paths are in lower case: one must create NEW.BIN, the other must find the existing
        // OLD.BIN. The enclosing block closes both files before their content is read back from
        // the host.
        CFile made("c:\\new.bin", CFile::modeCreate | CFile::modeWrite);
        made.Write("abc", 3);
        CFile emptied("C:\\old.bin", CFile::modeCreate | CFile::modeReadWrite);
        EXPECT_EQ(emptied.GetLength(), 0u);
        char byte = 0;
        // Reading at the end of the file gives a count of 0 and does not throw.
        EXPECT_EQ(emptied.Read(&byte, 1), 0u);
    }
    EXPECT_TRUE(fs::exists(drive_c() + "/NEW.BIN"));
    EXPECT_EQ(read_host_file("NEW.BIN"), "abc");
    EXPECT_EQ(read_host_file("OLD.BIN"), "");
}

TEST_F(FileTest, ReadWriteSeekAndSetLengthWorkOnTheBytes) {
    // The length is passed explicitly because the data begins with a zero byte, at which a plain C
    // string would end.
    write_host_file("DATA.BIN", std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8));
    CFile file("C:\\DATA.BIN", CFile::modeReadWrite);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2);
    unsigned char bytes[4] {};
    EXPECT_EQ(file.Read(bytes, 4), 4u);
    EXPECT_EQ(bytes[0], 2);
    // Started at 2 and read 4 bytes, so the position is 6.
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.Seek(-1, CFile::end), 7);
    // Begins at offset 7 of 8 bytes: the first byte replaces the last one, the second extends the
    // file to 9.
    file.Write("\xFF\xFE", 2);
    EXPECT_EQ(file.GetLength(), 9u);
    EXPECT_EQ(file.Seek(-3, CFile::current), 6);
    // Cuts off the bytes from offset 5 on, including the two just written, so the end is now 5 and
    // a read there gives nothing.
    file.SetLength(5);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    EXPECT_EQ(file.Read(bytes, 4), 0u);
    // From position 5, a step of -6 would land at -1. The seek must throw badSeek and leave the
    // position at 5.
    TRY {
        file.Seek(-6, CFile::current);
        ADD_FAILURE() << "a seek before the start was allowed";
    }
    CATCH(CFileException, e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
    }
    END_CATCH
    EXPECT_EQ(file.GetPosition(), 5u);
    file.Close();
    file.Close(); // closing twice is harmless
    EXPECT_EQ(read_host_file("DATA.BIN"), std::string("\x00\x01\x02\x03\x04", 5));
}

TEST_F(FileTest, WritingToAFileOpenedForReadingThrows) {
    write_host_file("BOOK.BIN", "book");
    CFile file("C:\\BOOK.BIN", CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite);
    // Starts as none, so the check after END_CATCH also fails if Write throws nothing. Opening
    // succeeds here; the refusal comes from Write.
    int cause = CFileException::none;
    TRY {
        file.Write("x", 1);
    }
    CATCH(CFileException, e) {
        cause = e->m_cause;
    }
    END_CATCH
    EXPECT_EQ(cause, CFileException::accessDenied);
    EXPECT_EQ(read_host_file("BOOK.BIN"), "book");
}

TEST_F(FileTest, AWrittenFileGetsTheArchiveAttribute) {
    write_host_file("NOTES.TXT", "x");
    // Leaves the hidden attribute as the only one set, so an archive bit found later must come
    // from the write.
    ASSERT_EQ(dos::set_attributes("C:\\NOTES.TXT", dos::A_HIDDEN), dos::ERR_OK);
    {
        // Opening for reading and closing again must leave the attributes alone.
        CFile read_only("C:\\NOTES.TXT", CFile::modeRead);
    }
    BYTE attr = 0;
    ASSERT_EQ(dos::get_attributes("C:\\NOTES.TXT", attr), dos::ERR_OK);
    EXPECT_EQ(attr, dos::A_HIDDEN);
    {
        CFile written("C:\\NOTES.TXT", CFile::modeWrite);
        written.Write("y", 1);
    }
    ASSERT_EQ(dos::get_attributes("C:\\NOTES.TXT", attr), dos::ERR_OK);
    // Writing adds the archive bit to the hidden one and does not replace it. The attributes are
    // read after the block has closed the file.
    EXPECT_EQ(attr, dos::A_HIDDEN | dos::A_ARCH);
}

} // namespace
