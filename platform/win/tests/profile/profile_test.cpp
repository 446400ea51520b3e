/*
 * Checks reading and writing of INI files through the profile calls, on a sample file that the
 * fixture writes anew for each test. Reads go through get() or straight to the calls when buffer
 * sizes matter; writes are checked by comparing the host file's bytes, so that a change to an
 * unrelated line shows up. The tests also cover refused arguments, files that cannot be read or
 * written, WIN.INI, and two processes writing at once.
 */
#include "machine_fixture.h"

#include "win/dos.h"
#include "win/profile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The sample mixes the awkward forms: blanks around a key and value, a number too large for 32
// bits, quotes, an empty value, a line without an equals sign, a second section differing only in
// case, and a last section with bare line feeds. Several tests compare the file with this text or
// an edited copy, so a change here must be carried into them.
constexpr const char* SAMPLE = "; reader settings\r\n"
                               "[Books]\r\n"
                               "  Path = C:\\BOOKS  \r\n"
                               "Count=12\r\n"
                               "Neg=-7\r\n"
                               "Junk=abc\r\n"
                               "Lead=42abc\r\n"
                               "Huge=99999999999\r\n"
                               "Quoted=\"  spaced  \"\r\n"
                               "Empty=\r\n"
                               "no equals sign here\r\n"
                               "\r\n"
                               "[books]\r\n"
                               "Path=second\r\n"
                               "\r\n"
                               "[Other]\n"
                               "a=1\n";

class ProfileTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        write_host_file("WINDOWS/TEST.INI", SAMPLE);
    }
    // The string is built from the returned count and not up to the first NUL, so the lists of
    // sections and keys keep the NULs between their names.
    std::string get(LPCSTR section, LPCSTR key, LPCSTR def = "", LPCSTR file = "TEST.INI") {
        char buffer[256];
        int n = GetPrivateProfileString(section, key, def, buffer, sizeof buffer, file);
        return std::string(buffer, static_cast<std::size_t>(n));
    }
};

TEST_F(ProfileTest, ReadsValuesCaseInsensitivelyWithDefaults) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        // Names match without regard to case or outer blanks, and the first matching section wins,
        // so "second" under [books] is not found. One pair of quotes is taken off and the blanks
        // inside stay. A key with an empty value counts as present and does not give the default;
        // a null default acts as an empty one.
        const char* expected;
    } cases[] = {
        { "Books", "Path", "d", "C:\\BOOKS" },
        { "BOOKS", "path", "d", "C:\\BOOKS" },
        { " Books ", " Path ", "d", "C:\\BOOKS" },
        { "Books", "Quoted", "d", "  spaced  " },
        { "Books", "Empty", "d", "" },
        { "Books", "Missing", "dflt", "dflt" },
        { "Books", "no equals sign here", "d", "d" },
        { "Nosec", "Path", "d", "d" },
        { "Books", "Missing", nullptr, "" },
        { "Other", "a", "d", "1" },
    };
    for (const Case& k : cases)
        EXPECT_EQ(get(k.section, k.key, k.def), k.expected) << k.section << "/" << k.key;
    // A bare file name is looked up in the Windows directory, so this full path names the same
    // file.
    EXPECT_EQ(get("Books", "Path", "d", "C:\\WINDOWS\\test.ini"), "C:\\BOOKS");
    EXPECT_EQ(get("Books", "Path", "d", "NOFILE.INI"), "d");
}

TEST_F(ProfileTest, IntegersReadLeadingDigits) {
    struct Case {
        const char* key;
        // The default of 5 is for a missing key only: text without leading digits, or no text at
        // all, gives 0. "-7" comes back as 0xFFFFFFF9, "42abc" stops at the first letter, and
        // 99999999999 is held at the largest value instead of wrapping.
        UINT expected;
    } cases[] = {
        { "Count", 12 },    { "Neg", static_cast<UINT>(-7) }, { "Junk", 0 },  { "Lead", 42 },
        { "Huge", 0xFFFFFFFFu }, { "Empty", 0 },            { "Missing", 5 }, { "Quoted", 0 },
    };
    for (const Case& k : cases)
        EXPECT_EQ(GetPrivateProfileInt("Books", k.key, 5, "TEST.INI"), k.expected) << k.key;
    EXPECT_EQ(GetPrivateProfileInt("Nosec", "Count", -1, "TEST.INI"), static_cast<UINT>(-1));
}

TEST_F(ProfileTest, TruncatesToTheBuffer) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 5 leaves room for four characters and the NUL. The count leaves out the NUL, and
    // the byte after it is not touched.
    EXPECT_EQ(GetPrivateProfileString("Books", "Path", "", buffer, 5, "TEST.INI"), 4);
    EXPECT_STREQ(buffer, "C:\\B");
    EXPECT_EQ(buffer[5], 'x');
    EXPECT_EQ(GetPrivateProfileString("Books", "Path", "", buffer, 1, "TEST.INI"), 0);
    EXPECT_EQ(buffer[0], '\0');
    buffer[0] = 'x';
    // With size 0 there is no room even for the NUL, so the buffer must stay as it was.
    EXPECT_EQ(GetPrivateProfileString("Books", "Path", "", buffer, 0, "TEST.INI"), 0);
    EXPECT_EQ(buffer[0], 'x');
    // A default is cut just as a value is.
    EXPECT_EQ(GetPrivateProfileString("Books", "Missing", "default", buffer, 4, "TEST.INI"), 3);
    EXPECT_STREQ(buffer, "def");
}

TEST_F(ProfileTest, ListsSectionsAndKeys) {
    using namespace std::string_literals;
    // The count takes in the NUL after each name but not the extra one that ends the list, which
    // makes 6 + 6 = 12 here. [books] is not listed again, since it matches [Books].
    EXPECT_EQ(get(nullptr, nullptr), "Books\0Other\0"s);
    // The keys come from the first matching section alone, and the line without an equals sign is
    // no key.
    EXPECT_EQ(get("books", nullptr), "Path\0Count\0Neg\0Junk\0Lead\0Huge\0Quoted\0Empty\0"s);
    EXPECT_EQ(get("Nosec", nullptr, "none"), "none");

    struct Case {
        int size;
        // A list that does not fit is cut to size - 2, to leave room for two NULs. Size 12 gives
        // 10: "Books", a NUL and "Othe", then the two NULs. Size 13 just holds the full 12 and the
        // closing NUL.
        int result;
        std::string bytes; // the buffer up to and including the double NUL
    } cases[] = {
        { 64, 12, "Books\0Other\0\0"s },
        { 13, 12, "Books\0Other\0\0"s },
        { 12, 10, "Books\0Othe\0\0"s },
        { 8, 6, "Books\0\0\0"s },
        { 7, 5, "Books\0\0"s },
        { 2, 0, "\0\0"s },
        { 1, 0, "\0"s },
    };
    for (const Case& k : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        // A null section asks for the section names, whatever the key is.
        EXPECT_EQ(GetPrivateProfileString(nullptr, "ignored", "", buffer, k.size, "TEST.INI"), k.result) << k.size;
        EXPECT_EQ(std::string(buffer, k.bytes.size()), k.bytes) << k.size;
    }

    // A section without a name would end the list early; it is not listed.
    write_host_file("WINDOWS/NONAME.INI", "[ ]\r\nk=v\r\n[A]\r\n");
    EXPECT_EQ(get(nullptr, nullptr, "", "NONAME.INI"), "A\0"s);

    char empty[4] = "xxx";
    // The count is 0, yet both NULs are written, so a caller walking the list stops at once.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", empty, 4, "NOFILE.INI"), 0);
    EXPECT_EQ(std::string(empty, 2), "\0\0"s);
}

TEST_F(ProfileTest, WritesCreateReplaceAndKeepOtherLines) {
    // Replacing a value keeps the key as the file spells it: "count" finds and leaves "Count".
    ASSERT_TRUE(WritePrivateProfileString("Books", "count", "13", "TEST.INI"));
    // A new key goes after the section's last line that is not blank, so the empty line before
    // [books] stays where it was. The value loses its outer blanks.
    ASSERT_TRUE(WritePrivateProfileString("books", "Added", " new value ", "TEST.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Fresh", "k", "v", "TEST.INI"));
    ASSERT_TRUE(WritePrivateProfileString("Other", "b", "2", "TEST.INI"));
    // The bare line feeds of [Other] have become CR LF, and the new section is set off by an empty
    // line.
    EXPECT_EQ(read_host_file("WINDOWS/TEST.INI"), "; reader settings\r\n"
                                                  "[Books]\r\n"
                                                  "  Path = C:\\BOOKS  \r\n"
                                                  "Count=13\r\n"
                                                  "Neg=-7\r\n"
                                                  "Junk=abc\r\n"
                                                  "Lead=42abc\r\n"
                                                  "Huge=99999999999\r\n"
                                                  "Quoted=\"  spaced  \"\r\n"
                                                  "Empty=\r\n"
                                                  "no equals sign here\r\n"
                                                  "Added=new value\r\n"
                                                  "\r\n"
                                                  "[books]\r\n"
                                                  "Path=second\r\n"
                                                  "\r\n"
                                                  "[Other]\r\n"
                                                  "a=1\r\n"
                                                  "b=2\r\n"
                                                  "\r\n"
                                                  "[Fresh]\r\n"
                                                  "k=v\r\n");

    ASSERT_TRUE(WritePrivateProfileString("S", "K", "V", "C:\\NEW.INI"));
    EXPECT_EQ(read_host_file("NEW.INI"), "[S]\r\nK=V\r\n");
}

TEST_F(ProfileTest, NullValueDeletesKeyAndNullKeyDeletesSection) {
    ASSERT_TRUE(WritePrivateProfileString("Books", "Count", nullptr, "TEST.INI"));
    EXPECT_EQ(get("Books", "Count", "gone"), "gone");
    EXPECT_EQ(get("Books", "Neg"), "-7");
    // Only the first match is deleted, along with its trailing empty line. The second [books] then
    // becomes the one that reads find, and it has no Neg.
    ASSERT_TRUE(WritePrivateProfileString("BOOKS", nullptr, nullptr, "TEST.INI"));
    EXPECT_EQ(get("Books", "Neg", "gone"), "gone");
    EXPECT_EQ(read_host_file("WINDOWS/TEST.INI"),
              "; reader settings\r\n[books]\r\nPath=second\r\n\r\n[Other]\r\na=1\r\n");

    // Deleting what is not there succeeds and creates no file.
    EXPECT_TRUE(WritePrivateProfileString("X", "Y", nullptr, "ABSENT.INI"));
    EXPECT_TRUE(WritePrivateProfileString("X", nullptr, nullptr, "ABSENT.INI"));
    EXPECT_FALSE(fs::exists(drive_c() + "/WINDOWS/ABSENT.INI"));
    // With nothing named there is nothing to change, and the call still succeeds.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "TEST.INI"));
}

TEST_F(ProfileTest, InjectionAndBadArgumentsAreRefusedWithoutChange) {
    struct Case {
        const char* section;
        const char* key;
        // Each of these would be read back as something else: a line break starts a new line, an
        // equals sign ends the key early, a leading bracket or semicolon makes a section or a
        // comment, and 0x1A is the DOS end-of-file mark. The names are checked for deletions too,
        // as the last two cases show.
        const char* value;
    } cases[] = {
        { "Books", "a\nb", "v" },      { "Books", "a\rb", "v" },     { "Books", "a=b", "v" },
        { "Books", "[Evil]", "v" },    { "Books", "  [Evil]", "v" }, { "Books", ";x", "v" },
        { "Books", "", "v" },          { "Books", "   ", "v" },      { "Books", "k", "v\r\n[Evil]" },
        { "Books", "k", "v\nx=y" },    { "Books", "k", "v\x1A" },    { "a]b", "k", "v" },
        { "a\n[b", "k", "v" },         { "", "k", "v" },             { nullptr, "k", "v" },
        { "Books", "a\nb", nullptr },  { "a\nb", nullptr, nullptr },
    };
    for (const Case& k : cases)
        EXPECT_FALSE(WritePrivateProfileString(k.section, k.key, k.value, "TEST.INI"))
            << (k.section ? k.section : "(null)") << "/" << (k.key ? k.key : "(null)");
    EXPECT_EQ(read_host_file("WINDOWS/TEST.INI"), SAMPLE);
    // A missing directory is not created for the sake of the file.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", "C:\\NODIR\\X.INI"));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", "Q:\\X.INI"));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "V", nullptr));
}

TEST_F(ProfileTest, UnreadableOrReadOnlyProfileGivesDefaultsAndRefusesWrites) {
    // A directory in the file's place makes opening fail even for a user whom file permissions
    // would not stop.
    fs::create_directories(drive_c() + "/WINDOWS/BAD.INI");
    EXPECT_EQ(get("Books", "Path", "def", "BAD.INI"), "def");
    EXPECT_EQ(get(nullptr, nullptr, "", "BAD.INI"), "");
    EXPECT_EQ(GetPrivateProfileInt("Books", "Count", 9, "BAD.INI"), 9u);
    EXPECT_FALSE(WritePrivateProfileString("Books", "Path", "x", "BAD.INI"));
    EXPECT_TRUE(fs::is_directory(drive_c() + "/WINDOWS/BAD.INI"));

    // The DOS read-only attribute stops writes but not reads, and the refused write leaves the
    // bytes as they were.
    ASSERT_EQ(dos::set_attributes("C:\\WINDOWS\\TEST.INI", dos::A_RDONLY), dos::ERR_OK);
    EXPECT_FALSE(WritePrivateProfileString("Books", "Count", "1", "TEST.INI"));
    EXPECT_EQ(get("Books", "Count"), "12");
    EXPECT_EQ(read_host_file("WINDOWS/TEST.INI"), SAMPLE);
}

TEST_F(ProfileTest, WinIniFunctions) {
    char buffer[8];
    EXPECT_EQ(GetProfileString("intl", "sDate", "?", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "/");
    EXPECT_EQ(GetProfileInt("intl", "iCountry", 0), 1u);
    ASSERT_TRUE(WriteProfileString("Reader", "Open", "1"));
    EXPECT_EQ(GetProfileInt("reader", "open", 0), 1u);
    // The search text begins with a line end, so the new section must start on a line of its own.
    EXPECT_NE(read_host_file("WINDOWS/WIN.INI").find("\r\n[Reader]\r\nOpen=1\r\n"), std::string::npos);
}

// A write changes one line of a file that both processes share, so a writer working from an old
// copy would drop the other's keys. Each process writes 40 keys of its own and, after each, the
// common key Last.
TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
    constexpr int KEYS = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child leaves through _exit, so it neither goes on with the test nor runs the
        // fixture's clean-up on files the parent still needs.
        if (children[c] == 0) {
            bool ok = true;
            for (int i = 0; i < KEYS; ++i) {
                std::string key = "W" + std::to_string(c) + "K" + std::to_string(i);
                // The call stands before "&& ok" so that it still runs after an earlier failure.
                ok = WritePrivateProfileString("Shared", key.c_str(), key.c_str(), "TEST.INI") && ok;
                ok = WritePrivateProfileString("Shared", "Last", key.c_str(), "TEST.INI") && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    // Both children must have ended before the file is read.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < KEYS; ++i) {
            std::string key = "W" + std::to_string(c) + "K" + std::to_string(i);
            EXPECT_EQ(get("Shared", key.c_str(), "lost"), key);
        }
    std::string last = get("Shared", "Last");
    // Each process sets Last to its own K39 at the end, so whichever finishes later decides
    // between these two.
    EXPECT_TRUE(last == "W0K39" || last == "W1K39") << last;
    EXPECT_EQ(get("Books", "Count"), "12"); // other sections untouched
}

} // namespace
