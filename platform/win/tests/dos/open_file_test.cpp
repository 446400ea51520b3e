// Open DOS files: the access an open grants, a handle that moves or is
// closed, and the checks shared with the whole-file writers.
#include "machine_fixture.h"

#include "win/dos.h"
#include "win/dos_file.h"

namespace {

using OpenFileTest = w16test::MachineTest;

TEST_F(OpenFileTest, AccessIsWhatTheOpenAskedFor) {
    write_host_file("BOOK.BOO", "book");
    dos::OpenFile reader;
    ASSERT_EQ(reader.open("c:\\book.boo", dos::Access::read, dos::Disposition::open_existing), dos::ERR_OK);
    // The file exists and could be written. The refusal comes from the read access given at open,
    // and covers changing the length too.
    EXPECT_EQ(reader.write("x", 1), dos::ERR_ACCESS_DENIED);
    EXPECT_EQ(reader.set_length(0), dos::ERR_ACCESS_DENIED);

    dos::OpenFile writer;
    ASSERT_EQ(writer.open("C:\\OUT.TXT", dos::Access::write, dos::Disposition::create_truncate), dos::ERR_OK);
    char byte = 0;
    // Starts at 1 so that the 0 below proves a refused read still sets the count.
    std::size_t done = 1;
    EXPECT_EQ(writer.read(&byte, 1, done), dos::ERR_ACCESS_DENIED);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(writer.write("text", 4), dos::ERR_OK);
    EXPECT_EQ(read_host_file("OUT.TXT"), "text"); // written straight through
    EXPECT_EQ(read_host_file("BOOK.BOO"), "book");
}

TEST_F(OpenFileTest, AMovedOrClosedHandleAnswersInvalidHandle) {
    write_host_file("A.DAT", "abc");
    dos::OpenFile first;
    ASSERT_EQ(first.open("C:\\A.DAT", dos::Access::read_write, dos::Disposition::open_existing), dos::ERR_OK);
    dos::OpenFile second(std::move(first));
    DWORD position = 0;
    // The move hands the open file to second, and first then behaves like a closed one.
    EXPECT_EQ(first.seek(0, dos::Origin::end, position), dos::ERR_INVALID_HANDLE);
    // The file holds 3 bytes, so one back from the end is offset 2.
    EXPECT_EQ(second.seek(-1, dos::Origin::end, position), dos::ERR_OK);
    EXPECT_EQ(position, 2u);
    // 2 - 3 would be -1. The seek is refused and the position stays at 2, as the next call
    // confirms.
    EXPECT_EQ(second.seek(-3, dos::Origin::current, position), dos::ERR_NEGATIVE_SEEK);
    EXPECT_EQ(second.position(position), dos::ERR_OK);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(second.close(), dos::ERR_OK);
    // Closing twice is reported as an error, not ignored.
    EXPECT_EQ(second.close(), dos::ERR_INVALID_HANDLE);
    std::size_t done = 0;
    char byte = 0;
    EXPECT_EQ(second.read(&byte, 1, done), dos::ERR_INVALID_HANDLE);
}

TEST_F(OpenFileTest, ReadingAFileInUseIsAllowedWritingIsNot) {
    write_host_file("SHARED.INI", "[a]");
    ASSERT_EQ(dos::set_in_use("C:\\SHARED.INI", true), dos::ERR_OK);
    dos::OpenFile file;
    EXPECT_EQ(file.open("C:\\SHARED.INI", dos::Access::read, dos::Disposition::open_existing), dos::ERR_OK);
    // file still holds the reader opened just above. The refused open leaves it closed, so a
    // failed reopen also gives up the earlier handle.
    EXPECT_EQ(file.open("C:\\SHARED.INI", dos::Access::read_write, dos::Disposition::open_existing),
              dos::ERR_SHARING_VIOLATION);
    EXPECT_FALSE(file.is_open());
}

} // namespace
