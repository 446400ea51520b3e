// The application-file registry: the stored bytes, replacing a registered
// destination, the two queries with their buffer sizes, the change flag and
// corrupt values.
#include "service_fixture.h"

#include "placeholders.h"
#include "registry.h"
#include "zelcopy.h"
#include "zelenvw.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace zelcopy {
namespace {

using testing::record;

// Registers files through the ZEL functions and then compares the raw profile bytes, or goes the
// other way and plants raw bytes for those functions to read. Both helpers open the profile the
// INIFILE setting names and close it again, so what they see has passed through the stored
// profile. A record is two NUL-terminated paths and four flag bytes, and an application's value is
// its records one after another.
class Registry : public testing::ServiceTest {
protected:
    // Asks for the size first and then reads exactly that many bytes. An application without a
    // value gives an empty string, which is how tests recognise a removed last record.
    std::string stored_value(const char* section, const char* app) {
        DWORD h = ZELOPENPROFILE(0, "C:\\WINDOWS\\ZELAPPS.INI");
        EXPECT_NE(h, 0u);
        DWORD size = 0;
        std::string bytes;
        if (ZELQUERYPROFILESIZE(h, section, app, &size)) {
            bytes.resize(size);
            EXPECT_TRUE(ZELQUERYPROFILEDATA(h, section, app, bytes.data(), &size));
        }
        ZELCLOSEPROFILE(h);
        return bytes;
    }
    // Bypasses ZELASSOCIATEAPPFILE, so the bytes may be malformed or far longer than normal
    // registration would produce.
    void store_value(const char* app, const std::string& bytes) {
        DWORD h = ZELOPENPROFILE(0, "C:\\WINDOWS\\ZELAPPS.INI");
        ASSERT_TRUE(ZELWRITEPROFILEDATA(h, UPDATE_SECTION, app, bytes.data(), static_cast<DWORD>(bytes.size())));
        ZELCLOSEPROFILE(h);
    }
};

TEST_F(Registry, RecordsAreStoredUpperCasedUnexpandedNewestFirst) {
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Editor", "[remote]\\ed.exe", "[LOCAL]\\ed.exe", CF_AUTOUPDATE), ZC_OK);
    // The flags value has four different bytes, so a wrong byte order or a dropped high byte would
    // show in the comparison.
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Editor", "c:\\src\\ed.hlp", "c:\\app\\ed.hlp", 0x12345678), ZC_OK);
    EXPECT_EQ(stored_value(UPDATE_SECTION, "Editor"),
              record("C:\\SRC\\ED.HLP", "C:\\APP\\ED.HLP", 0x12345678) +
                  record("[REMOTE]\\ED.EXE", "[LOCAL]\\ED.EXE", CF_AUTOUPDATE));
}

TEST_F(Registry, RegisteringTheSameFileAgainReplacesItsRecord) {
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Editor", "C:\\OLD\\ED.EXE", "C:\\LOCAL\\ED.EXE", 0), ZC_OK);
    // [LOCAL]\.\ED.EXE expands and normalises to C:\LOCAL\ED.EXE, the destination already
    // registered, so the old record goes. The new spelling is stored as given: matching
    // normalises, storing does not.
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Editor", "C:\\NEW\\ED.EXE", "[LOCAL]\\.\\ED.EXE", CF_BACKUP), ZC_OK);
    EXPECT_EQ(stored_value(UPDATE_SECTION, "Editor"),
              record("C:\\NEW\\ED.EXE", "[LOCAL]\\.\\ED.EXE", CF_BACKUP));

    // Removal matches in the same way, so the lower-case expanded path finds the record stored
    // with a placeholder.
    ASSERT_EQ(ZELREMOVEAPPFILE("Editor", "c:\\local\\ed.exe"), ZC_OK);
    EXPECT_EQ(stored_value(UPDATE_SECTION, "Editor"), "");
}

TEST_F(Registry, QueryAppFilesHonoursTheBufferSize) {
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "[REMOTE]\\ED.EXE", "[LOCAL]\\ED.EXE", CF_AUTOUPDATE), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\ED.HLP", "C:\\D\\ED.HLP", 0), ZC_OK);
    // Paths are counted expanded, and sizeof a literal includes its NUL: 3 + 12 + 12 + 17 + 16 =
    // 60 bytes of strings.
    const std::size_t strings = sizeof "Ed" + sizeof "C:\\S\\ED.HLP" + sizeof "C:\\D\\ED.HLP" +
                                sizeof "C:\\REMOTE\\ED.EXE" + sizeof "C:\\LOCAL\\ED.EXE";
    // The header is measured up to the array, so that elements the structure itself declares are
    // not counted twice.
    const std::size_t needed = offsetof(APPFILESASSOCLIST, afaFiles) + 2 * sizeof(APPFILEASSOC) + strings;

    uint16_t size = 0;
    EXPECT_EQ(ZELQUERYAPPFILES("Ed", nullptr, &size), ZC_OK);
    EXPECT_EQ(size, needed);

    // One byte short: nothing is written, the size needed comes back.
    std::vector<std::byte> storage(needed + 64, std::byte { 0xEE });
    auto* buffer = reinterpret_cast<APPFILESASSOCLIST*>(storage.data());
    size = static_cast<uint16_t>(needed - 1);
    EXPECT_EQ(ZELQUERYAPPFILES("Ed", buffer, &size), ZC_ERR_BUFFERSMALL);
    EXPECT_EQ(size, needed);
    for (std::byte b : storage)
        ASSERT_EQ(b, std::byte { 0xEE });

    size = static_cast<uint16_t>(needed);
    EXPECT_EQ(ZELQUERYAPPFILES("Ed", buffer, &size), ZC_OK);
    EXPECT_EQ(size, needed);
    EXPECT_STREQ(buffer->szApp, "Ed");
    ASSERT_EQ(buffer->sNumFiles, 2);
    EXPECT_STREQ(buffer->afaFiles[0].szSource, "C:\\S\\ED.HLP");
    EXPECT_STREQ(buffer->afaFiles[0].szDest, "C:\\D\\ED.HLP");
    EXPECT_EQ(buffer->afaFiles[0].bAutoUpdate, 0);
    EXPECT_STREQ(buffer->afaFiles[1].szSource, "C:\\REMOTE\\ED.EXE");
    EXPECT_STREQ(buffer->afaFiles[1].szDest, "C:\\LOCAL\\ED.EXE");
    EXPECT_EQ(buffer->afaFiles[1].bAutoUpdate, 1);
    for (std::size_t i = needed; i < storage.size(); ++i)
        ASSERT_EQ(storage[i], std::byte { 0xEE }) << i;
}

TEST_F(Registry, ASizeBeyondSixteenBitsIsRefusedNotWrapped) {
    std::string bytes;
    // The strings alone take 40,890 bytes: 5 for each source and 6 to 9 for each destination. The
    // 3000 fixed entries carry the total past 65,535.
    for (int i = 0; i < 3000; ++i)
        bytes += record("C:\\S", "C:\\D" + std::to_string(i), 0);
    store_value("Big", bytes);
    uint16_t size = 0;
    EXPECT_EQ(ZELQUERYAPPFILES("Big", nullptr, &size), ZC_ERR_BUFFERSMALL);
    // The size stops at the largest 16-bit value. A wrapped count would look like a small,
    // sufficient buffer.
    EXPECT_EQ(size, 65535);
    std::vector<std::byte> storage(65535, std::byte { 0xEE });
    // Even a buffer of the reported size is refused, so a caller cannot treat 65535 as a size that
    // will work.
    EXPECT_EQ(ZELQUERYAPPFILES("Big", reinterpret_cast<APPFILESASSOCLIST*>(storage.data()), &size),
              ZC_ERR_BUFFERSMALL);
    EXPECT_EQ(storage[0], std::byte { 0xEE });
}

TEST_F(Registry, AStoredPathWithAnUnknownSettingStopsThePacking) {
    set_setting("GONE", "C:\\GONE");
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\A.DLL", "C:\\D\\A.DLL", 0), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "[GONE]\\B.DLL", "C:\\D\\B.DLL", 0), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\C.DLL", "C:\\D\\C.DLL", 0), ZC_OK);
    // Registration needed the setting, so it is removed afterwards. The cache must be forgotten
    // too, or the value found earlier would still be used.
    set_setting("GONE", nullptr);
    forget_placeholder_cache();

    uint16_t size = 0;
    // The size query succeeds in spite of the unknown setting; the error appears when the list is
    // packed.
    EXPECT_EQ(ZELQUERYAPPFILES("Ed", nullptr, &size), ZC_OK);
    std::vector<std::byte> storage(size + 16, std::byte { 0xEE });
    EXPECT_EQ(ZELQUERYAPPFILES("Ed", reinterpret_cast<APPFILESASSOCLIST*>(storage.data()), &size),
              ZC_ERR_UNKNOWNSETTING);
    for (std::size_t i = size; i < storage.size(); ++i)
        ASSERT_EQ(storage[i], std::byte { 0xEE }) << i;
}

TEST_F(Registry, AppNamesNeverListTheChangeFlag) {
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Alpha", "C:\\S\\A.DLL", "C:\\D\\A.DLL", 0), ZC_OK);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Beta", "C:\\S\\B.DLL", "C:\\D\\B.DLL", 0), ZC_OK);
    uint16_t size = 0;
    ASSERT_EQ(ZELQUERYAPPNAMES(nullptr, &size), ZC_OK);
    std::vector<char> names(size, 'x');
    uint16_t one_short = static_cast<uint16_t>(size - 1);
    // A buffer one byte short gets the full size back in the same variable, ready for a second
    // try.
    EXPECT_EQ(ZELQUERYAPPNAMES(names.data(), &one_short), ZC_ERR_BUFFERSMALL);
    EXPECT_EQ(one_short, size);

    ASSERT_EQ(ZELQUERYAPPNAMES(names.data(), &size), ZC_OK);
    std::vector<std::string> listed;
    // The list is a run of NUL-terminated names closed by an empty one, so the loop stops at the
    // first name of length zero.
    for (const char* p = names.data(); *p; p += std::strlen(p) + 1)
        listed.emplace_back(p);
    EXPECT_EQ(listed, (std::vector<std::string> { "Alpha", "Beta" }));
}

TEST_F(Registry, TheChangeFlagFollowsChangesUntilReset) {
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 0);
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\A.DLL", "C:\\D\\A.DLL", 0), ZC_OK);
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 1);
    EXPECT_EQ(ZELRESETCHANGEFLAG(), ZC_OK);
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 0);
    // Removing a record raises the flag just as adding one does.
    ASSERT_EQ(ZELREMOVEAPPFILE("Ed", "C:\\D\\A.DLL"), ZC_OK);
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 1);
}

TEST_F(Registry, TheChangeFlagIsNoApplication) {
    // The name is refused with the write error, and the refused call leaves the flag down.
    EXPECT_EQ(ZELASSOCIATEAPPFILE("@SomethingNew", "C:\\S\\A.DLL", "C:\\D\\A.DLL", 0), ZC_ERR_WRITEREGISTRY);
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 0);
}

TEST_F(Registry, CorruptValuesAreRefusedAndKept) {
    // The lengths are given because the text holds NUL bytes, at which a plain literal would end.
    // In the first value 11 + 11 bytes of paths are followed by 2 of the 4 flag bytes. The third
    // has a complete layout, but its source of 300 characters exceeds the 256-character limit.
    const std::string corrupt[] = {
        std::string("C:\\S\\A.DLL\0C:\\D\\A.DLL\0\x01\x00", 24), // flags cut short
        std::string("C:\\S\\A.DLL\0C:\\D\\A.DLL", 21),           // no terminator
        std::string(300, 'A') + std::string("\0C:\\D\\A.DLL\0\0\0\0\0", 16), // over-long path
    };
    write_host_file("D/A.DLL", "a");
    for (const std::string& bytes : corrupt) {
        store_value("Ed", bytes);
        EXPECT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\B.DLL", "C:\\D\\B.DLL", 0), ZC_ERR_READREGISTRY);
        uint16_t size = 0;
        EXPECT_EQ(ZELQUERYAPPFILES("Ed", nullptr, &size), ZC_ERR_READREGISTRY);
        // The delete is made for another application, yet the unreadable value of "Ed" stops it:
        // whether "Ed" still uses the file cannot be told, so the file stays.
        EXPECT_EQ(ZELDELETE("C:\\D\\A.DLL", 0, "Other"), ZC_ERR_READREGISTRY);
        EXPECT_TRUE(host_exists("D/A.DLL"));
        // A refused call must leave the value byte for byte as it was, not drop it or write a
        // shortened one.
        EXPECT_EQ(stored_value(UPDATE_SECTION, "Ed"), bytes);
    }
}

TEST_F(Registry, AMissingSettingOrProfileGivesItsCode) {
    ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\A.DLL", "C:\\D\\A.DLL", 0), ZC_OK);
    set_setting("INIFILE", "C:\\NODIR\\ZELAPPS.INI");
    // The registration above has already looked up INIFILE, so without this the old path would
    // still be used.
    forget_placeholder_cache();
    EXPECT_EQ(ZELASSOCIATEAPPFILE("Ed", "C:\\S\\A.DLL", "C:\\D\\A.DLL", 0), ZC_ERR_OPENREGISTRY);
    EXPECT_EQ(ZELRESETCHANGEFLAG(), ZC_ERR_OPENREGISTRY);
    // The flag query has no error code of its own here: a profile that cannot be opened reads as
    // no change, although the first registration succeeded.
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 0);
}

} // namespace
} // namespace zelcopy
