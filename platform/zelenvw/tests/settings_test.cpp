/*
 * Checks GETINFO against built-in defaults, then against values from the machine's settings, and
 * last on its refusals. The size argument works both ways: it carries the buffer's capacity in and
 * a length out, so the tests set it again before another call.
 */
#include "zelenvw_fixture.h"

#include "zelenvw.h"

#include <string>

namespace {

struct DefaultCase {
    const char* name;
    const char* value;
};

class SettingsTest : public ZelenvTest { };

TEST_F(SettingsTest, KnownSettingsHaveDosDefaults) {
    // The lower-case "temp" row shows that names are matched without regard to case.
    const DefaultCase cases[] = {
        { "INIFILE", "C:\\WINDOWS\\ZEL.INI" }, { "OLDCONFIG", "C:\\ZELOLD" }, { "TEMP", "C:\\TEMP" },
        { "LOCAL", "C:\\ZEL" },                { "REMOTE", "C:\\ZELSRV" },    { "temp", "C:\\TEMP" },
    };
    for (const DefaultCase& c : cases) {
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        EXPECT_EQ(GETINFO(c.name, buffer, &size), ZELINFO_OK) << c.name;
        EXPECT_STREQ(buffer, c.value) << c.name;
        EXPECT_EQ(size, std::string(c.value).size()) << c.name;
    }
}

TEST_F(SettingsTest, MachineSettingsOverrideAndAddNames) {
    set_setting("TEMP", "D:\\SCRATCH");
    set_setting("SHARED", "N:\\APPS");
    char buffer[256] = {};
    DWORD size = sizeof buffer;
    ASSERT_EQ(GETINFO("TEMP", buffer, &size), ZELINFO_OK);
    EXPECT_STREQ(buffer, "D:\\SCRATCH");
    // The first call left 10 here, the length of D:\SCRATCH, which would otherwise be taken as the
    // capacity.
    size = sizeof buffer;
    ASSERT_EQ(GETINFO("SHARED", buffer, &size), ZELINFO_OK);
    EXPECT_STREQ(buffer, "N:\\APPS");
}

TEST_F(SettingsTest, UnknownNameAndSmallBufferAreRefused) {
    char buffer[8] = "keep";
    DWORD size = sizeof buffer;
    EXPECT_EQ(GETINFO("NOSUCH", buffer, &size), ZELINFO_UNKNOWN);
    EXPECT_STREQ(buffer, "keep");
    size = sizeof buffer;
    EXPECT_EQ(GETINFO("INIFILE", buffer, &size), ZELINFO_BUFFER_TOO_SMALL);
    // On refusal the size is the capacity needed, terminator included: 19 here, where success
    // reports 18.
    EXPECT_EQ(size, sizeof "C:\\WINDOWS\\ZEL.INI");
    EXPECT_STREQ(buffer, "keep");
}

} // namespace
