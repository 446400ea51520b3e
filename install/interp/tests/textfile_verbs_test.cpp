// The text-file verbs against real files on the machine.
#include "script_fixture.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class TextFiles : public kavtest::ScriptTest { };

const char* const CONFIG = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nfiles=20\r\nBUFFERS=15";

TEST_F(TextFiles, RemarkInsertListAndWriteWithBackup) {
    write_host_file("CONFIG.SYS", CONFIG);
    kavtest::Outcome o = RunLines({ "MKDIR \"C:\\SAVE\"", "RF \"C:\\CONFIG.SYS\"",
                                    "REMARKALL \"FILES=\", \"changed by setup\"", "GREP \"^REM files=\", \"I\"",
                                    "INSLINE \"FILES=40\"", "ECHOFILE", "WF \"BAK\", \"C:\\SAVE\"" });
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(o.program, "KAV4228I ---- file start ----\n"
                         "   1   DEVICE=C:\\DOS\\HIMEM.SYS\n"
                         "   2 * REM files=20 - changed by setup\n"
                         "   3   FILES=40\n"
                         "   4   BUFFERS=15\n"
                         "KAV4229I ---- file end ----\n");
    EXPECT_EQ(read_host_file("SAVE/CONFIG.BAK"), CONFIG);
    EXPECT_EQ(read_host_file("CONFIG.SYS"),
              "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files=20 - changed by setup\r\nFILES=40\r\nBUFFERS=15\r\n");
    // Remarking again changes nothing more.
    o = RunLines({ "RF \"C:\\CONFIG.SYS\"", "REMARKALL \"FILES=\"", "WF \"OLD\"" });
    EXPECT_TRUE(o.Has("KB") || o.events.size() > 0);
    EXPECT_EQ(read_host_file("CONFIG.SYS"),
              "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files=20 - changed by setup\r\nREM FILES=40\r\nBUFFERS=15\r\n");
}

TEST_F(TextFiles, SearchesMoveTheCurrentLine) {
    write_host_file("AUTOEXEC.BAT", "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nPATH C:\\DOS;C:\\WIN\r\nSET SOUND=A220\r\n");
    kavtest::Outcome o = RunLines({ "RF \"C:\\AUTOEXEC.BAT\"", "GREP \"^SET \", \"I\"", "FINDNEXT",
                                    "INSLINE \"SET KAVHOME=C:\\KAV\"", "FIND \"^PATH\", \"R\", \"B\"",
                                    "INSLINE \"REM path follows\", \"B\"", "GREP \"NOTTHERE\"",
                                    "INSLINE \"REM after path\"", "WF \"OLD\"" });
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(o.Count("KAV4231I Running grep."), 3);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nREM path follows\r\n"
                                              "PATH C:\\DOS;C:\\WIN\r\nREM after path\r\nSET SOUND=A220\r\n"
                                              "SET KAVHOME=C:\\KAV\r\n");
    EXPECT_EQ(read_host_file("AUTOEXEC.OLD"),
              "@ECHO OFF\r\nSET TEMP=C:\\TEMP\r\nPATH C:\\DOS;C:\\WIN\r\nSET SOUND=A220\r\n");
}

TEST_F(TextFiles, RefusedStatementsChangeNothing) {
    write_host_file("A.TXT", "one\r\ntwo\r\n");
    struct Case {
        const char* statement;
        const char* event;
    } cases[] = {
        { "INSLINE \"x\", \"Q\"", "KAV4209E Incorrect call of insline" },
        { "REMARKALL \"one\", \"c\", \"X\"", "KAV4209E Incorrect call of remarkall" },
        { "GREP \"one\", \"Q\"", "KAV4209E Incorrect call of grep" },
        { "GREP \"\"", "KAV4209E Incorrect call of grep" },
        { "REMARKALL \"\"", "KAV4209E Incorrect call of remarkall" },
        { "WF \"\"", "KAV4209E Incorrect call of writefile" },
        { "FINDNEXT", "KAV0758" },
    };
    for (const Case& c : cases) {
        kavtest::Outcome o = RunLines({ "RF \"C:\\A.TXT\"", c.statement, "INSLINE \"late\"", "WF \"BAK\"" });
        EXPECT_EQ(o.exit, -1) << c.statement;
        if (std::string(c.event) != "KAV0758")
            EXPECT_TRUE(o.Has(c.event)) << c.statement << o.Texts(ECAT_FATAL);
        EXPECT_EQ(read_host_file("A.TXT"), "one\r\ntwo\r\n") << c.statement;
    }
    kavtest::Outcome o = RunLines({ "INSLINE \"x\"" });
    EXPECT_TRUE(o.Has("KAV4238E No file has been read (line 1)"));
}

TEST_F(TextFiles, NobackupWritesWithoutABackupAndLowerCaseIsAnExtension) {
    write_host_file("B.TXT", "one\r\n");
    kavtest::Outcome o = RunLines({ "RF \"C:\\B.TXT\"", "INSLINE \"two\"", "WF \"NOBACKUP\"" });
    EXPECT_TRUE(o.Has("KAV4227I"));
    EXPECT_EQ(read_host_file("B.TXT"), "one\r\ntwo\r\n");
    EXPECT_FALSE(dos::resolve("C:\\B.NOBACKUP").error == dos::ERR_OK &&
                 dos::get_attributes("C:\\B.NOBACKUP", *new BYTE(0)) == dos::ERR_OK);
    o = RunLines({ "RF \"C:\\B.TXT\"", "INSLINE \"three\"", "WF \"nobackup\"" });
    EXPECT_EQ(read_host_file("B.nobackup"), "one\r\ntwo\r\n");
}

TEST_F(TextFiles, MissingFileBecomesEmptyButAnUnreadableOneIsNeverReplaced) {
    kavtest::Outcome o = RunLines({ "RF \"C:\\NEW.TXT\"", "INSLINE \"first\"", "WF \"BAK\"" });
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_ERROR) << o.Texts(ECAT_FATAL);
    EXPECT_EQ(read_host_file("NEW.TXT"), "first\r\n");

    write_host_file("SECRET.TXT", "keep me\r\n");
    const std::string host = drive_c() + "/SECRET.TXT";
    ::chmod(host.c_str(), 0);
    o = RunLines({ "RF \"C:\\SECRET.TXT\"", "INSLINE \"lost\"", "WF \"BAK\"" });
    ::chmod(host.c_str(), 0644);
    if (::geteuid() != 0 || o.Has("KAV4225E")) {
        EXPECT_TRUE(o.Has("KAV4225E File C:\\SECRET.TXT could not be read"));
        EXPECT_EQ(o.exit, -1);
    }
    EXPECT_EQ(read_host_file("SECRET.TXT"), "keep me\r\n");
}

} // namespace
