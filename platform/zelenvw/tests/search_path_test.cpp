/*
 * Runs ZELSEARCHPATH over real files on a fresh machine and checks the result code and, on
 * success, the path it builds. The fixture puts a path list in a process environment variable
 * before a test and removes it afterwards, so the list cannot leak into other tests. The list
 * mixes a missing directory, an empty entry and a trailing backslash.
 */
#include "zelenvw_fixture.h"

#include "zelenvw.h"

#include <cstdlib>
#include <string>

namespace {

class SearchPathTest : public ZelenvTest {
protected:
    void SetUp() override {
        ZelenvTest::SetUp();
        // A.INI is in both directories, so list order decides which one is found; B.INI is only in
        // the second, so the search must go past ONE.
        write_host_file("ONE/A.INI", "a");
        write_host_file("TWO/A.INI", "a");
        write_host_file("TWO/B.INI", "b");
        ::setenv("W16_TEST_DPATH", "C:\\MISSING;;C:\\ONE;C:\\TWO\\", 1);
    }
    void TearDown() override {
        ::unsetenv("W16_TEST_DPATH");
        ZelenvTest::TearDown();
    }
};

TEST_F(SearchPathTest, FindsAlongThePathList) {
    struct Case {
        DWORD flags;
        const char* file;
        WORD result;
        const char* found;
    };
    const Case cases[] = {
        { 7, "A.INI", ZELSP_FOUND, "C:\\ONE\\A.INI" }, // the first directory holding it
        { 7, "b.ini", ZELSP_FOUND, "C:\\TWO\\b.ini" }, // the name as asked for
        { 7, "C.INI", ZELSP_NOT_FOUND, "" },
        { 3, "A.INI", ZELSP_BAD_PATH, "" }, // C:\MISSING stops a search without flag 4
    };
    for (const Case& c : cases) {
        char buffer[80] = {};
        EXPECT_EQ(ZELSEARCHPATH(c.flags, "W16_TEST_DPATH", c.file, 0, buffer, sizeof buffer), c.result) << c.file;
        if (c.result == ZELSP_FOUND) {
            EXPECT_STREQ(buffer, c.found) << c.file;
        }
    }
}

TEST_F(SearchPathTest, CurrentDirectoryListAndBufferRules) {
    ASSERT_EQ(dos::change_dir("C:\\TWO"), dos::ERR_OK);
    char buffer[80] = {};
    EXPECT_EQ(ZELSEARCHPATH(ZELSP_CURDIR | ZELSP_ENVVAR | ZELSP_SKIPBAD, "W16_TEST_DPATH", "A.INI", 0, buffer,
                            sizeof buffer),
              ZELSP_FOUND);
    // The list alone would give C:\ONE\A.INI, so this path proves that the current directory is
    // tried first.
    EXPECT_STREQ(buffer, "C:\\TWO\\A.INI");
    // Without ZELSP_ENVVAR the argument is the list itself.
    EXPECT_EQ(ZELSEARCHPATH(0, "C:\\ONE", "A.INI", 0, buffer, sizeof buffer), ZELSP_FOUND);
    EXPECT_STREQ(buffer, "C:\\ONE\\A.INI");
    EXPECT_EQ(ZELSEARCHPATH(ZELSP_ENVVAR, "W16_TEST_NOSUCHVAR", "A.INI", 0, buffer, sizeof buffer), ZELSP_NOT_FOUND);
    // The path found needs 12 characters and a terminator, so 5 bytes cannot hold it.
    EXPECT_EQ(ZELSEARCHPATH(7, "W16_TEST_DPATH", "A.INI", 0, buffer, 5), ZELSP_BUFFER_TOO_SMALL);
}

} // namespace
