/*
 * Runs the profile calls against a real INI file and checks both the returned values and the
 * file's exact text. Each test starts from the same small file, opened in SetUp under a handle
 * that TearDown closes. Values go in through the write calls and come back through the size, data,
 * string and integer queries, so the stored form and the returned bytes are checked against each
 * other. The last test turns to the handles themselves and to handle 0.
 */
#include "zelenvw_fixture.h"

#include "zelenvw.h"

#include <cstring>
#include <string>

namespace {

class ProfilesTest : public ZelenvTest {
protected:
    void SetUp() override {
        ZelenvTest::SetUp();
        // The [Empty] section has a header but no keys, which the key list test needs.
        write_host_file("APP/APP.INI", "[Setup]\r\nPath=C:\\APP\r\nCount=12\r\n\r\n[Empty]\r\n");
        handle = ZELOPENPROFILE(0, "C:\\APP\\APP.INI");
        // A failed open must stop the test here, because handle 0 would send its calls to the
        // default profile instead.
        ASSERT_NE(handle, 0u);
    }
    void TearDown() override {
        // If the open failed, handle is 0, which the table never holds, so closing it does
        // nothing.
        ZELCLOSEPROFILE(handle);
        ZelenvTest::TearDown();
    }
    std::string ini() const { return read_host_file("APP/APP.INI"); }

    DWORD handle { 0 };
};

TEST_F(ProfilesTest, TextValuesAndSizes) {
    char buffer[64] = {};
    // Section and key are written in another case than in the file and must still match. The
    // result, 6, leaves out the NUL.
    EXPECT_EQ(ZELQUERYPROFILESTRING(handle, "setup", "PATH", "x", buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "C:\\APP");
    DWORD size = 0;
    EXPECT_TRUE(ZELQUERYPROFILESIZE(handle, "Setup", "Path", &size));
    EXPECT_EQ(size, 7u); // the text and its NUL
    EXPECT_FALSE(ZELQUERYPROFILESIZE(handle, "Setup", "Missing", &size));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(ZELQUERYPROFILESTRING(handle, "Setup", "Missing", "dflt", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "dflt");
    EXPECT_EQ(ZELQUERYPROFILESTRING(handle, "Setup", "Missing", nullptr, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ZELQUERYPROFILEINT(handle, "Setup", "Count", 5), 12);
    // "C:\APP" has no leading digits, so the key exists but the default is returned.
    EXPECT_EQ(ZELQUERYPROFILEINT(handle, "Setup", "Path", 5), 5);
    EXPECT_EQ(ZELQUERYPROFILEINT(handle, "Setup", "Missing", -3), -3);
}

TEST_F(ProfilesTest, WritesLandInTheIniFile) {
    EXPECT_TRUE(ZELWRITEPROFILESTRING(handle, "Setup", "Name", "Tool"));
    EXPECT_TRUE(ZELWRITEPROFILEINT(handle, "Setup", "Count", -7));
    // A changed key keeps its place, and a new one goes after the section's last key, before the
    // blank line.
    EXPECT_EQ(ini(), "[Setup]\r\nPath=C:\\APP\r\nCount=-7\r\nName=Tool\r\n\r\n[Empty]\r\n");
    EXPECT_TRUE(ZELWRITEPROFILESTRING(handle, "Setup", "Name", nullptr));
    EXPECT_EQ(ini(), "[Setup]\r\nPath=C:\\APP\r\nCount=-7\r\n\r\n[Empty]\r\n");
}

// Binary values keep every byte, NULs included; text that survives a
// profile read is stored as it is.
TEST_F(ProfilesTest, BinaryDataRoundTrips) {
    // The NUL inside, the missing final NUL and the trailing blank each rule out storage as text.
    const char data[] = { 'A', '\0', 'B', '\x01', '\xff', ' ' };
    ASSERT_TRUE(ZELWRITEPROFILEDATA(handle, "Files", "App", data, sizeof data));
    // Two digits a byte: A is 41, the NUL 00, B 42, then 01, ff and 20 for the blank.
    EXPECT_NE(ini().find("App={hex}41004201ff20\r\n"), std::string::npos);
    DWORD size = 0;
    ASSERT_TRUE(ZELQUERYPROFILESIZE(handle, "Files", "App", &size));
    EXPECT_EQ(size, sizeof data);
    char back[16] = {};
    size = sizeof back;
    ASSERT_TRUE(ZELQUERYPROFILEDATA(handle, "Files", "App", back, &size));
    ASSERT_EQ(size, sizeof data);
    EXPECT_EQ(std::memcmp(back, data, sizeof data), 0);
    // A buffer too small takes what fits and reports failure.
    size = 3;
    EXPECT_FALSE(ZELQUERYPROFILEDATA(handle, "Files", "App", back, &size));
    EXPECT_EQ(size, 3u);
    // Read as text, the value ends at its first NUL.
    char text[16] = {};
    EXPECT_EQ(ZELQUERYPROFILESTRING(handle, "Files", "App", "", text, sizeof text), 1u);
    EXPECT_STREQ(text, "A");

    // The length of 5 takes in the NUL after "text", so the value is stored as plain text without
    // it.
    ASSERT_TRUE(ZELWRITEPROFILEDATA(handle, "Files", "Plain", "text\0", 5));
    EXPECT_NE(ini().find("Plain=text\r\n"), std::string::npos);
    // Without a final NUL the value is kept as hex, which is why its size reads back as 3 and not
    // 4.
    ASSERT_TRUE(ZELWRITEPROFILEDATA(handle, "Files", "NoNul", "abc", 3));
    ASSERT_TRUE(ZELQUERYPROFILESIZE(handle, "Files", "NoNul", &size));
    EXPECT_EQ(size, 3u);
    // A buffer one larger than the size gets the whole text, terminated.
    char four[4] = { 'x', 'x', 'x', 'x' };
    EXPECT_EQ(ZELQUERYPROFILESTRING(handle, "Files", "NoNul", "", four, 3), 3u);
    // The given size of 3 is filled by the text alone, so no NUL is written and the fourth byte
    // keeps its x.
    EXPECT_EQ(std::string(four, 4), "abcx");
}

TEST_F(ProfilesTest, KeyListsAndDeletion) {
    ZELWRITEPROFILESTRING(handle, "Setup", "Third", "3");
    DWORD size = 0;
    ASSERT_TRUE(ZELQUERYPROFILESIZE(handle, "Setup", nullptr, &size));
    // The length is spelled out because the list has NULs inside: 5 + 6 + 6 bytes for the names
    // with their NULs, and 1 to close.
    const std::string expected("Path\0Count\0Third\0\0", 18);
    EXPECT_EQ(size, expected.size());
    char list[64] = {};
    size = sizeof list;
    ASSERT_TRUE(ZELQUERYPROFILEDATA(handle, "Setup", nullptr, list, &size));
    EXPECT_EQ(std::string(list, size), expected);
    // A section without keys answers like one that does not exist: the query fails.
    EXPECT_FALSE(ZELQUERYPROFILESIZE(handle, "Empty", nullptr, &size));
    EXPECT_FALSE(ZELQUERYPROFILESIZE(handle, "NoSection", "", &size));

    // Null data and length 0 delete a key; with an empty key, the section.
    ASSERT_TRUE(ZELWRITEPROFILEDATA(handle, "Setup", "Count", nullptr, 0));
    EXPECT_FALSE(ZELQUERYPROFILESIZE(handle, "Setup", "Count", &size));
    ASSERT_TRUE(ZELWRITEPROFILEDATA(handle, "Setup", "", nullptr, 0));
    EXPECT_EQ(ini().find("[Setup]"), std::string::npos);
    // A length without data is neither a deletion nor a value, so it is refused.
    EXPECT_FALSE(ZELWRITEPROFILEDATA(handle, "Setup", "Key", nullptr, 4));
}

TEST_F(ProfilesTest, HandlesAndTheDefaultProfile) {
    // Three names that cannot be opened: a drive that does not exist, a missing directory and a
    // name that is itself a directory.
    EXPECT_EQ(ZELOPENPROFILE(0, "Q:\\NODRIVE.INI"), 0u);
    EXPECT_EQ(ZELOPENPROFILE(0, "C:\\NODIR\\X.INI"), 0u);
    EXPECT_EQ(ZELOPENPROFILE(0, "C:\\APP"), 0u);
    const DWORD second = ZELOPENPROFILE(0, "C:\\APP\\APP.INI");
    // Opening the same file twice gives two handles, and closing one leaves the other open.
    EXPECT_NE(second, handle);
    EXPECT_TRUE(ZELCLOSEPROFILE(second));
    EXPECT_FALSE(ZELCLOSEPROFILE(second));
    char buffer[16] = "untouched";
    // A closed handle acts like a missing key: the default is copied over the old buffer content
    // and its length returned.
    EXPECT_EQ(ZELQUERYPROFILESTRING(second, "Setup", "Path", "closed", buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "closed");

    // Handle 0 is the file "INIFILE" names: C:\WINDOWS\ZEL.INI by default.
    ASSERT_TRUE(ZELWRITEPROFILESTRING(0, "Kelvan", "Domains", "ONE TWO"));
    EXPECT_EQ(read_host_file("WINDOWS/ZEL.INI"), "[Kelvan]\r\nDomains=ONE TWO\r\n");
    set_setting("INIFILE", "C:\\APP\\APP.INI");
    // Handle 0 looks the setting up on every call, so the new file takes effect at once, without
    // opening anything.
    EXPECT_EQ(ZELQUERYPROFILESTRING(0, "Setup", "Path", "", buffer, sizeof buffer), 6u);
    EXPECT_STREQ(buffer, "C:\\APP");
}

} // namespace
