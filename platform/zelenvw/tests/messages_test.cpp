/*
 * Exercises ZELGETMESSAGE against a small message file written afresh for each test, then against
 * the installed ZEL.MSG. The get helper makes the calls: it builds the insert table, passes a
 * buffer and checks the returned length, so the tests compare only the code and the text. Together
 * they cover inserts and escapes, error codes, cutting to the buffer, rereading a changed file and
 * the presence of the numbers in use.
 */
#include "zelenvw_fixture.h"

#include "zelenvw.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

namespace {

class MessagesTest : public ZelenvTest {
protected:
    // A message file of the test's own on drive C:.
    void SetUp() override {
        // The base fixture is set up first, as the file written next goes onto the drive it
        // provides.
        ZelenvTest::SetUp();
        // The doubled backslashes put a backslash and a letter into the file, so turning them into
        // a tab or line end is left to the library. Number 4 occurs twice to show that the first
        // one wins, and 5 has no text at all.
        write_host_file("MSG/TEST.MSG", "; test messages\r\n"
                                        "1 Plain text.\r\n"
                                        "2 Copy %1 to %2.\\n\r\n"
                                        "3 %3%2%1 and %9 and 100%\r\n"
                                        "4 tab\\there \\\\ back\r\n"
                                        "4 second text of 4 is ignored\r\n"
                                        "not a message\r\n"
                                        "5\r\n");
    }

    // The default size equals the local buffer's 300 bytes; a larger size would let the call write
    // past it. At most nine inserts fit the table.
    WORD get(WORD number, std::initializer_list<const char*> inserts, std::string& text, WORD size = 300,
             const char* file = "C:\\MSG\\TEST.MSG") {
        std::array<const char*, 9> table {};
        std::size_t n = 0;
        for (const char* s : inserts)
            table[n++] = s;
        char buffer[300] = {};
        // Starts at a value no text here can have, so the length check below fails if the call
        // does not store a length.
        WORD length = 0xFFFF;
        WORD r = ZELGETMESSAGE(table.data(), static_cast<WORD>(n), buffer, size, number, file, &length);
        text = buffer;
        // This runs for failed calls too: whatever text they leave in the buffer must match the
        // reported length.
        EXPECT_EQ(length, text.size());
        return r;
    }
};

TEST_F(MessagesTest, InsertsAndEscapesAreFilledIn) {
    struct Case {
        WORD number;
        std::initializer_list<const char*> inserts;
        const char* expected;
    };
    const Case cases[] = {
        { 1, {}, "Plain text." },
        { 2, { "A.TXT", "B.TXT" }, "Copy A.TXT to B.TXT.\n" },
        // Inserts in any order; one beyond the table stays as written.
        { 3, { "a", "b", "c" }, "cba and %9 and 100%" },
        { 4, {}, "tab\there \\ back" },
        { 5, {}, "" },
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(get(c.number, c.inserts, text), ZELMSG_OK) << c.number;
        EXPECT_EQ(text, c.expected) << c.number;
    }
}

TEST_F(MessagesTest, RetrievalErrorsAreReported) {
    std::string text;
    // The file exists but has no message 77, which is a different code from a missing file or a
    // missing drive.
    EXPECT_EQ(get(77, {}, text), ZELMSG_NOT_FOUND);
    EXPECT_EQ(get(1, {}, text, 300, "C:\\MSG\\NONE.MSG"), ZELMSG_FILE_NOT_FOUND);
    EXPECT_EQ(get(1, {}, text, 300, "Q:\\NONE.MSG"), ZELMSG_FILE_NOT_FOUND);
    ::chmod((drive_c() + "/MSG/TEST.MSG").c_str(), 0);
    // Root can read a file whatever its mode, so the check makes sense only for other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(get(1, {}, text), ZELMSG_FILE_UNREADABLE);
    }
}

TEST_F(MessagesTest, LongTextIsCutToTheBuffer) {
    std::string text;
    // The full text would be "Copy ABCDEFGHIJ to X." and a line end. A size of 10 leaves nine
    // characters and the NUL, and the cut still counts as success.
    EXPECT_EQ(get(2, { "ABCDEFGHIJ", "X" }, text, 10), ZELMSG_OK);
    EXPECT_EQ(text, "Copy ABCD");
}

TEST_F(MessagesTest, ChangedFileIsReadAgain) {
    std::string text;
    // This first call makes the library read the file, so the second one would return the old text
    // if it answered from that reading.
    ASSERT_EQ(get(1, {}, text), ZELMSG_OK);
    write_host_file("MSG/TEST.MSG", "1 Changed text, and longer.\r\n");
    ASSERT_EQ(get(1, {}, text), ZELMSG_OK);
    EXPECT_EQ(text, "Changed text, and longer.");
}

// The installed file beside the library holds every number the kit, the
// interpreter and the programs' boxes use.
TEST_F(MessagesTest, InstalledFileHoldsEveryNumberInUse) {
    std::vector<WORD> numbers;
    for (WORD n = 750; n <= 758; ++n)
        numbers.push_back(n);
    for (WORD n = 900; n <= 910; ++n)
        numbers.push_back(n);
    for (WORD n : { 4200, 4201, 4202, 4203, 4206, 4209, 4210, 4211, 4213, 4214, 4215, 4216, 4217, 4218, 4219, 4220,
                    4221, 4223, 4225, 4226, 4227, 4228, 4229, 4230, 4231, 4232, 4233, 4234, 4235, 4236, 4237, 4238,
                    4250, 4251, 4252, 4253 })
        numbers.push_back(n);
    for (WORD n = 4600; n <= 4614; ++n)
        numbers.push_back(n);
    // The maintenance program's and the change-password library's boxes.
    for (WORD n : { 3048, 3049, 3050, 3051, 3053, 3054, 3058, 3064, 3066, 3078, 3080, 3081, 3083, 3109, 3111, 3179,
                    3180, 3181, 3182, 3183, 3184, 3185, 3187, 3188, 4900, 4902, 4903, 4904, 4905, 4906, 4908, 4909,
                    4910, 4911, 4912 })
        numbers.push_back(n);
    for (WORD n : numbers) {
        std::string text;
        // Four inserts are passed to every message, whether it uses them or not. The file is given
        // by bare name, without a directory.
        EXPECT_EQ(get(n, { "a", "b", "c", "d" }, text, 300, "ZEL.MSG"), ZELMSG_OK) << n;
        EXPECT_FALSE(text.empty()) << n;
    }
    std::string text;
    // Pins the wording and the order of the inserts, which the loop above does not look at.
    ASSERT_EQ(get(756, { "2", "C:\\A.TXT", "C:\\B.TXT" }, text, 300, "ZEL.MSG"), ZELMSG_OK);
    EXPECT_EQ(text, "Error 2 copying file C:\\A.TXT to C:\\B.TXT.\n");
}

} // namespace
