// ZELUPDATEAPP: only auto-update files whose source differs in last-write
// date or size are staged, the installed file is backed up first where
// asked, and the backups are remembered without raising the change flag.
#include "service_fixture.h"

#include "zelcopy.h"
#include "zelenvw.h"

#include "win/dos.h"

#include <gtest/gtest.h>

namespace zelcopy {
namespace {

// Sets up pairs of source and installed files, registers them under "Ed", runs ZELUPDATEAPP and
// looks at the results: the stage log, the staged copies, the backup directory and the LocalBackup
// value. The installed files themselves stay as they were, since the update only queues their
// replacement in the log. Packed DOS dates are used so that a test decides exactly which stamps
// differ.
constexpr WORD DAY1 = (46 << 9) | (12 << 5) | 1;
// The low five bits of a DOS date are the day, so this is the day after DAY1.
constexpr WORD DAY2 = (46 << 9) | (12 << 5) | 2;

class UpdateApp : public testing::ServiceTest {
protected:
    // Stamps are set after the contents, because writing a file gives it a new stamp. The source
    // time is fixed at 0, so a time difference comes from installed_time alone.
    void pair(const std::string& name, const std::string& source, WORD source_date, const std::string& installed,
              WORD installed_date, WORD installed_time, int32_t flags) {
        write_host_file("SRC/" + name, source);
        write_host_file("APP/" + name, installed);
        dos::set_stamp("C:\\SRC\\" + name, dos::Stamp { source_date, 0 });
        dos::set_stamp("C:\\APP\\" + name, dos::Stamp { installed_date, installed_time });
        std::string s = "C:\\SRC\\" + name;
        std::string d = "C:\\APP\\" + name;
        ASSERT_EQ(ZELASSOCIATEAPPFILE("Ed", s.c_str(), d.c_str(), flags), ZC_OK);
    }
    // Gives the raw records that remember where installed files were backed up, or an empty string
    // when there are none.
    std::string backup_value() {
        DWORD h = ZELOPENPROFILE(0, "C:\\WINDOWS\\ZELAPPS.INI");
        DWORD size = 0;
        std::string bytes;
        if (ZELQUERYPROFILESIZE(h, "LocalBackup", "Ed", &size)) {
            bytes.resize(size);
            ZELQUERYPROFILEDATA(h, "LocalBackup", "Ed", bytes.data(), &size);
        }
        ZELCLOSEPROFILE(h);
        return bytes;
    }
};

TEST_F(UpdateApp, StagesChangedAutoUpdateFilesAndBacksUpFirst) {
    pair("A.DLL", "newer", DAY1, "old", DAY1, 0, CF_AUTOUPDATE | CF_BACKUP);  // size differs
    pair("B.DLL", "same", DAY1, "same", DAY1, 0x6000, CF_AUTOUPDATE);         // only the time differs
    pair("C.DLL", "same", DAY2, "same", DAY1, 0, CF_AUTOUPDATE);              // date differs
    pair("D.DLL", "newer", DAY2, "old", DAY1, 0, 0);                          // not auto-update
    // The registrations in pair have raised the change flag. It is lowered here so that the last
    // check sees just what the update does.
    ASSERT_EQ(ZELRESETCHANGEFLAG(), ZC_OK);

    EXPECT_EQ(ZELUPDATEAPP("Ed"), ZC_OK);
    // Records are kept newest first, so C.DLL is logged before A.DLL although it was registered
    // later. B.DLL and D.DLL leave no line.
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\C.DLL|C:\\APP\\C.DLL|+A*H*R*S\r\n"
                           "Copy|C:\\LOCAL\\ZELSTAGE\\A.DLL|C:\\APP\\A.DLL|+A*H*R*S\r\n");
    EXPECT_EQ(read_host_file("LOCAL/ZELSTAGE/A.DLL"), "newer");
    EXPECT_EQ(read_host_file("APP/A.DLL"), "old");
    EXPECT_EQ(read_host_file("OLDCFG/A.DLL"), "old");
    // The record's source is the installed file and its destination the backup. C.DLL was staged
    // without CF_BACKUP and has no record.
    EXPECT_EQ(backup_value(), testing::record("C:\\APP\\A.DLL", "C:\\OLDCFG\\A.DLL", CF_AUTOUPDATE));
    EXPECT_EQ(ZELSOMETHINGCHANGED(), 0);
}

TEST_F(UpdateApp, ASecondBackupReplacesTheFirst) {
    pair("A.DLL", "newer", DAY1, "old", DAY1, 0, CF_AUTOUPDATE | CF_BACKUP);
    ASSERT_EQ(ZELUPDATEAPP("Ed"), ZC_OK);
    // The new text has 11 bytes against 5 in the source, so the sizes still differ and the second
    // run stages the file again.
    write_host_file("APP/A.DLL", "older still");
    ASSERT_EQ(ZELUPDATEAPP("Ed"), ZC_OK);

    // The first backup still holds the name A.DLL when the second is named, which gives A.001; the
    // first is then removed. The staged copy is renumbered likewise, and the log keeps a single
    // line for the destination.
    EXPECT_EQ(read_host_file("OLDCFG/A.001"), "older still");
    EXPECT_FALSE(host_exists("OLDCFG/A.DLL"));
    EXPECT_EQ(backup_value(), testing::record("C:\\APP\\A.DLL", "C:\\OLDCFG\\A.001", CF_AUTOUPDATE));
    EXPECT_EQ(stage_log(), "Copy|C:\\LOCAL\\ZELSTAGE\\A.001|C:\\APP\\A.DLL|+A*H*R*S\r\n");
    EXPECT_FALSE(host_exists("LOCAL/ZELSTAGE/A.DLL"));
}

TEST_F(UpdateApp, AnOldBackupOutsideTheBackupDirectoryIsNotDeleted) {
    pair("A.DLL", "newer", DAY1, "old", DAY1, 0, CF_AUTOUPDATE | CF_BACKUP);
    write_host_file("IMPORTNT.DAT", "keep me");
    // The planted record claims a file outside C:\OLDCFG as the earlier backup. Replacing a backup
    // deletes the old one, so its path has to be checked against the backup directory first; the
    // record itself is still replaced.
    std::string forged = testing::record("C:\\APP\\A.DLL", "C:\\IMPORTNT.DAT", CF_AUTOUPDATE);
    DWORD h = ZELOPENPROFILE(0, "C:\\WINDOWS\\ZELAPPS.INI");
    ASSERT_TRUE(ZELWRITEPROFILEDATA(h, "LocalBackup", "Ed", forged.data(), static_cast<DWORD>(forged.size())));
    ZELCLOSEPROFILE(h);

    EXPECT_EQ(ZELUPDATEAPP("Ed"), ZC_OK);
    EXPECT_EQ(read_host_file("IMPORTNT.DAT"), "keep me");
    EXPECT_EQ(backup_value(), testing::record("C:\\APP\\A.DLL", "C:\\OLDCFG\\A.DLL", CF_AUTOUPDATE));
}

TEST_F(UpdateApp, NothingChangedStagesNothing) {
    // CF_BACKUP alone causes no backup: it takes effect once a difference has been found.
    // AUTOEXEC.BAT stays unchanged too, as there is nothing for the updater to do.
    pair("B.DLL", "same", DAY1, "same", DAY1, 0, CF_AUTOUPDATE | CF_BACKUP);
    EXPECT_EQ(ZELUPDATEAPP("Ed"), ZC_OK);
    EXPECT_EQ(stage_log(), "");
    EXPECT_FALSE(host_exists("OLDCFG/B.DLL"));
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::AUTOEXEC_BEFORE);
}

} // namespace
} // namespace zelcopy
