/*
 * Checks how the emulated machine is laid out on the host: its root directory, its drive table,
 * WIN.INI, the settings in machine.ini, and its clock. The answers come from state shared by the
 * whole process, so a test that alters the settings file or W16_MACHINE calls reset_machine before
 * it asks again. The next query then sets the machine up from what is on disk and in the
 * environment, creating what is absent and keeping what is there.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using MachineLayoutTest = w16test::MachineTest;

TEST_F(MachineLayoutTest, FirstUseLaysOutDriveCAndTheWindowsDirectory) {
    EXPECT_EQ(dos::machine_root(), root());
    EXPECT_EQ(dos::drive_root(3), root() + "/drive_c");
    // Drives are numbered from 1 for A:, so 3 is C: and 26 is Z:, which shows the host's whole
    // file tree.
    EXPECT_EQ(dos::drive_root(26), "/");
    EXPECT_TRUE(dos::drive_mapped(3));
    EXPECT_FALSE(dos::drive_mapped(1));
    // 0 and 27 lie just outside the range 1 to 26 and count as unmapped.
    EXPECT_FALSE(dos::drive_mapped(0));
    EXPECT_FALSE(dos::drive_mapped(27));
    EXPECT_TRUE(fs::is_directory(drive_c() + "/WINDOWS/SYSTEM"));

    std::string win_ini = read_host_file("WINDOWS/WIN.INI");
    EXPECT_NE(win_ini.find("[intl]\r\n"), std::string::npos);
    for (const char* line : { "sDate=/\r\n", "sTime=:\r\n", "iDate=0\r\n", "iTime=0\r\n", "s1159=AM\r\n",
                              "s2359=PM\r\n", "sShortDate=M/d/yy\r\n", "sLongDate=dddd, MMMM dd, yyyy\r\n",
                              "iTLZero=0\r\n" })
        EXPECT_NE(win_ini.find(line), std::string::npos) << line;
    EXPECT_EQ(win_ini.find("\n\n"), std::string::npos); // every line ends CR LF

    // The last argument is the answer for an absent key. It differs from the expected 437, so a
    // lookup that missed would show up as 850.
    EXPECT_EQ(dos::machine_setting("machine", "oemcodepage", "850"), "437");
    EXPECT_EQ(dos::machine_setting("Machine", "OEMCodePage", "850"), "437");
    EXPECT_EQ(dos::machine_setting("zelenvw", "TEMP", "C:\\TEMP"), "C:\\TEMP");
}

TEST_F(MachineLayoutTest, AnExistingWinIniIsKept) {
    write_host_file("WINDOWS/WIN.INI", "[mine]\r\n");
    dos::reset_machine();
    // Called for its effect: the first use after the reset lays the machine out again, and must
    // leave the existing WIN.INI alone.
    dos::machine_root();
    EXPECT_EQ(read_host_file("WINDOWS/WIN.INI"), "[mine]\r\n");
}

TEST_F(MachineLayoutTest, SettingsFileMapsDrivesAndHoldsSettings) {
    fs::create_directories(root() + "/elsewhere");
    // A relative directory is taken from the machine root, an empty value unmaps the drive, and
    // spaces around the equals sign do not count. C: is left out on purpose to show that it needs
    // no entry.
    std::ofstream(root() + "/machine.ini", std::ios::binary | std::ios::trunc)
        << "[drives]\r\nE = elsewhere\r\nF=/no/such/dir\r\nZ=\r\n[machine]\r\noemcodepage=850\r\n"
           "[zelenvw]\r\nTEMP=C:\\TMP\r\n";
    dos::reset_machine();
    EXPECT_EQ(dos::drive_root(5), root() + "/elsewhere");
    EXPECT_FALSE(dos::drive_mapped(6)); // its directory does not exist
    EXPECT_FALSE(dos::drive_mapped(26));
    EXPECT_EQ(dos::drive_root(3), root() + "/drive_c"); // the boot drive is always there
    EXPECT_EQ(dos::machine_setting("machine", "oemcodepage", "437"), "850");
    EXPECT_EQ(dos::machine_setting("zelenvw", "TEMP", ""), "C:\\TMP");
    EXPECT_EQ(dos::dos_from_host("/etc"), ""); // outside every drive
}

TEST_F(MachineLayoutTest, AnUnusableRootSaysWhy) {
    EXPECT_EQ(dos::machine_problem(), "");
    const std::string file = root() + "/plain-file";
    std::ofstream(file) << "x";
    // The first root is itself a file. The second lies below a file, so creating it fails and the
    // host's error text ends the message.
    struct Case {
        std::string machine;
        std::string problem;
    } cases[] = {
        { file, "it is not a directory" },
        { file + "/below", "it cannot be made: Not a directory" },
    };
    for (const Case& c : cases) {
        ::setenv("W16_MACHINE", c.machine.c_str(), 1);
        dos::reset_machine();
        EXPECT_EQ(dos::machine_problem(), c.problem) << c.machine;
        EXPECT_FALSE(dos::drive_mapped(3)) << c.machine;
    }
    // A root whose drive C: is taken by a file.
    const std::string other = root() + "/other";
    fs::create_directories(other);
    std::ofstream(other + "/drive_c") << "x";
    ::setenv("W16_MACHINE", other.c_str(), 1);
    dos::reset_machine();
    // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
    // host's reason open.
    EXPECT_EQ(dos::machine_problem().rfind("drive C: (" + other + "/drive_c) cannot be made: ", 0), 0u)
        << dos::machine_problem();
    ::setenv("W16_MACHINE", root().c_str(), 1);
    dos::reset_machine();
}

TEST_F(MachineLayoutTest, ResetRereadsTheEnvironment) {
    std::string other = root() + "/second";
    ::setenv("W16_MACHINE", other.c_str(), 1);
    dos::reset_machine();
    // The new root did not exist before. Asking for it is enough to create it with its WIN.INI and
    // machine.ini.
    EXPECT_EQ(dos::machine_root(), other);
    EXPECT_TRUE(fs::exists(other + "/drive_c/WINDOWS/WIN.INI"));
    EXPECT_TRUE(fs::exists(other + "/machine.ini"));
}

TEST_F(MachineLayoutTest, TheClockIsTheHostsUnlessTheSettingsFixIt) {
    struct Case {
        const char* setting;
        bool fixed;
    };
    // The clock is fixed only when the whole value is a valid date and time. Month 13, trailing
    // text or a plain word leaves the host's clock in use.
    const Case cases[] = {
        { "", false },
        { "clock=1992-12-19 15:09:02\r\n", true },
        { "clock=1992-13-19 15:09:02\r\n", false },
        { "clock=1992-12-19 15:09:02 extra\r\n", false },
        { "clock=yesterday\r\n", false },
    };
    for (const Case& c : cases) {
        std::ofstream(root() + "/machine.ini", std::ios::binary | std::ios::trunc)
            << "[drives]\r\nC=drive_c\r\n[machine]\r\n" << c.setting;
        dos::reset_machine();
        // Taken before the call, and compared with a second reading after it, so a running clock
        // must fall between the two.
        const std::time_t before = std::time(nullptr);
        const std::time_t when = dos::machine_time();
        if (c.fixed) {
            std::tm local{};
            // The setting is local time, so the result is turned back into local time before the
            // texts are compared.
            localtime_r(&when, &local);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
            EXPECT_STREQ(text, "1992-12-19 15:09:02");
        } else {
            EXPECT_GE(when, before) << c.setting;
            EXPECT_LE(when, std::time(nullptr)) << c.setting;
        }
    }
}

} // namespace
