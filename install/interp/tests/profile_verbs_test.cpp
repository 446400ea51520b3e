// The profile verbs against real INI files along DPATH and the default and
// system profiles.
#include "script_fixture.h"

#include "zelenvw.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs ADDINI, GETINI and DELINI from scripts and compares three things: the notices and RESULT
// codes printed, the variables filled, and the bytes of the INI files afterwards. The fixture puts
// two directories on DPATH and places APP.INI in the second, so a bare file name is found only if
// the search goes past the first. Tests that name a full path or the user and system profiles do
// not depend on that search.
class Profiles : public kavtest::ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ::setenv("DPATH", "C:\\CFG;C:\\ETC", 1);
        write_host_file("CFG/OTHER.INI", "");
        write_host_file("ETC/APP.INI", "[Settings]\r\n");
    }
    // DPATH belongs to the whole process, so it is removed here or later tests would inherit this
    // search path.
    void TearDown() override {
        ::unsetenv("DPATH");
        ScriptTest::TearDown();
    }
};

TEST_F(Profiles, AddGetDeleteAlongDpath) {
    kavtest::Outcome o = RunLines({"ADDINI \"APP.INI\", \"Settings\", \"Mode\", \"Fast\"",
                                   "ADDINI \"APP.INI\", \"Settings\", \"Mode\", \"Slow\", \"N\"",
                                   "ADDINI \"APP.INI\", \"Settings\", \"Missing\", \"x\", \"R\"",
                                   "GETINI \"APP.INI\", \"Settings\", \"Mode\", MODE", "SAY MODE",
                                   "GETINI \"APP.INI\", \"Settings\", \"Mode\", MODE, \"B\"", "SAY RESULT",
                                   "ADDINI \"APP.INI\", \"Other\", \"Key\", \"v\"",
                                   "DELINI \"APP.INI\", \"Settings\", \"Mode\"",
                                   "GETINI \"APP.INI\", \"Settings\", \"Mode\", MODE", "SAY RESULT",
                                   "DELINI \"APP.INI\", \"Settings\", \"Mode\"", "SAY RESULT"});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_FATAL) << o.Texts(ECAT_ERROR);
    // The "N" option does not overwrite the existing Mode and "R" does not create Missing, so
    // neither prints a Writing notice and Mode is still Fast. The notice for the binary read has
    // no line end, which is why 202 follows it directly. A GETINI of a missing key gives 203
    // without a notice, while a DELINI of a missing key prints its notice and gives 0.
    EXPECT_EQ(o.program, "Writing [Settings] Mode=Fast to C:\\ETC\\APP.INI.\n"
                         "Reading [Settings] Mode from C:\\ETC\\APP.INI.\n"
                         "Fast\n"
                         "Reading Binary data types is not yet supported"
                         "202\n"
                         "Writing [Other] Key=v to C:\\ETC\\APP.INI.\n"
                         "Deleting [Settings] Mode from C:\\ETC\\APP.INI.\n"
                         "203\n"
                         "Deleting [Settings] Mode from C:\\ETC\\APP.INI.\n"
                         "0\n");
    // Four ADDINI, three GETINI and two DELINI make nine; the four SAY statements raise no such
    // notice.
    EXPECT_EQ(o.Count("Executing "), 9);
    // MODE held "Fast" earlier; the last GETINI, which found no key, leaves no old text behind.
    EXPECT_EQ(Text("MODE"), "");
    EXPECT_EQ(read_host_file("ETC/APP.INI"), "[Settings]\r\n\r\n[Other]\r\nKey=v\r\n");
    EXPECT_EQ(read_host_file("CFG/OTHER.INI"), "");
}

TEST_F(Profiles, BinaryValuesAndWholeSections) {
    kavtest::Outcome o =
        RunLines({"ADDINI \"APP.INI\", \"Bin\", \"Data\", \"AB\", \"B\"",
                  "ADDINI \"APP.INI\", \"Gone\", \"K\", \"1\"", "DELINI \"APP.INI\", \"Gone\""});
    EXPECT_EQ(o.exit, 0);
    EXPECT_TRUE(o.Has("Deleting [Gone] from C:\\ETC\\APP.INI."));
    const DWORD h = ZELOPENPROFILE(0, "C:\\ETC\\APP.INI");
    char data[8]{};
    // The size goes in as the room in the buffer, 8, and comes back as the length of the value, 2.
    // The string below is built from that length, not from a terminating NUL.
    DWORD size = sizeof data;
    EXPECT_TRUE(ZELQUERYPROFILEDATA(h, "Bin", "Data", data, &size));
    EXPECT_EQ(std::string(data, size), "AB");
    EXPECT_FALSE(ZELQUERYPROFILESIZE(h, "Gone", "K", &size));
    ZELCLOSEPROFILE(h);
}

TEST_F(Profiles, UserAndSystemAreTheDefaultAndSystemProfiles) {
    kavtest::Outcome o =
        RunLines({"ADDINI , \"App\", \"A\", \"1\"", "ADDINI \"user\", \"App\", \"B\", \"2\"",
                  "ADDINI \"System\", \"App\", \"C\", \"3\"", "GETINI \"USER\", \"App\", \"A\", V", "SAY V"});
    EXPECT_EQ(o.exit, 0) << o.Texts(ECAT_FATAL);
    // A left-out profile name and "user" in any case both mean ZEL.INI, so A and B end up in the
    // same section.
    EXPECT_EQ(read_host_file("WINDOWS/ZEL.INI"), "[App]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(read_host_file("WINDOWS/QRXSYS.INI"), "[App]\r\nC=3\r\n");
    // The line ends around the 1 make sure it is a whole printed line and not part of a notice.
    EXPECT_NE(o.program.find("\n1\n"), std::string::npos);
    // Only the whole word is a keyword: USERS.INI is a file on DPATH.
    write_host_file("CFG/USERS.INI", "[U]\r\nK=users\r\n");
    o = RunLines({"GETINI \"USERS.INI\", \"U\", \"K\", V", "SAY V"});
    EXPECT_NE(o.program.find("users\n"), std::string::npos);
}

TEST_F(Profiles, GetiniReadsAValueOfAnySize) {
    // 70000 is more than 16 bits can hold: a length kept in a WORD would wrap to 4464 and cut the
    // value short.
    const std::string big(70000, 'v');
    write_host_file("ETC/BIG.INI", "[S]\r\nK=" + big + "\r\n");
    kavtest::Outcome o = RunLines({"GETINI \"BIG.INI\", \"S\", \"K\", V"});
    EXPECT_EQ(o.exit, 0);
    EXPECT_EQ(Text("V"), big);
}

TEST_F(Profiles, RefusalsAndFailures) {
    struct Case {
        const char* statement;
        LONG result;
        const char* event;
    } cases[] = {
        {"ADDINI \"APP.INI\", \"S\", \"K\", \"V\", \"X\"", 0,
         "Statement addini in line 1 is called incorrectly."},
        {"GETINI \"APP.INI\", \"S\", \"K\", V, \"X\"", 0,
         "Statement getini in line 1 is called incorrectly."},
        {"ADDINI \"Q:\\NONE\\X.INI\", \"S\", \"K\", \"V\"", 201, nullptr},
    };
    for (const Case& c : cases) {
        kavtest::Outcome o = RunLines({c.statement});
        EXPECT_EQ(Variable("RESULT"), c.result) << c.statement;
        // The write to Q: has no event to look for; its failure shows only as 201 in RESULT.
        if (c.event) {
            EXPECT_TRUE(o.Has(c.event)) << c.statement;
        }
    }
    EXPECT_EQ(read_host_file("ETC/APP.INI"), "[Settings]\r\n");
    // A quoted constant cannot receive the value, so this is already reported by the load, unlike
    // the bad options above, which are checked through the run's RESULT.
    EXPECT_EQ(Run("GETINI \"APP.INI\", \"S\", \"K\", \"V\"\r\n").load, II_OTHER_ERROR);
}

// A profile that cannot be written: the notice, raised before the write,
// says what is being done, never that it was done; RESULT tells the outcome.
TEST_F(Profiles, ANoticeBeforeAFailedWriteDoesNotSayItWasDone) {
    write_host_file("RO.INI", "[S]\r\nK=old\r\n");
    ASSERT_EQ(dos::set_attributes("C:\\RO.INI", dos::A_RDONLY), dos::ERR_OK);
    kavtest::Outcome o = RunLines({"ADDINI \"C:\\RO.INI\", \"S\", \"K\", \"V\"", "SAY RESULT",
                                   "DELINI \"C:\\RO.INI\", \"S\", \"K\"", "SAY RESULT"});
    EXPECT_EQ(o.program, "Writing [S] K=V to C:\\RO.INI.\n204\nDeleting [S] K from C:\\RO.INI.\n204\n");
    // Both statements failed with 204, so the old value must still be there byte for byte.
    EXPECT_EQ(read_host_file("RO.INI"), "[S]\r\nK=old\r\n");
}

} // namespace
