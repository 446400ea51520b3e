// The fix list read from fix-directory fixtures: every field of a whole
// file, damaged files left out and logged, statuses kept in the profile.
#include "servane.h"

#include "fix_file_writer.h"
#include "machine_fixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace servane_test;

namespace {

// Owns the list that READFIXFILES builds. Each Read frees the list before it, so FIXINFO and
// FIXDATA pointers taken from an earlier read must be looked up again afterwards.
class FixList : public w16test::MachineTest {
protected:
    void TearDown() override {
        // The head may still be null here, when a test never read a list or the list was empty.
        FREEFIXINFO(m_head);
        MachineTest::TearDown();
    }
    WORD Read() {
        FREEFIXINFO(m_head);
        // Cleared before the call so that the freed list cannot be reached again, whatever the
        // read does with the pointer.
        m_head = nullptr;
        return READFIXFILES(&m_head);
    }
    // Gives "id-number" for each fix in list order, for example "GOOD-1", the same form FINDFIX
    // takes. The order matters, since tests compare the whole vector.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (FIXINFO* f = m_head; f; f = f->fiNext)
            for (FIXDATA* d = f->fdFixes; d; d = d->fdNext)
                out.push_back(std::string(f->szFileID) + "-" + std::to_string(d->sFixNum));
        return out;
    }
    // The read's result is ignored on purpose: a log that does not exist gives an empty text,
    // which is how a test shows that nothing was logged.
    std::string TempLog() const {
        std::string text;
        dos::read_text_file("C:\\TEMP\\TENDROTMP.LOG", text);
        return text;
    }
    FIXINFO* m_head { nullptr };
};

TEST_F(FixList, EveryFieldOfAWholeFileReachesItsRecord) {
    // Two details are easy to lose here: the double blank inside Program must survive, and the
    // repeated Description is allowed, its lines being joined with CR LF.
    write_fix_file("KV1.FIX", { { "Name", "KVFIX" },
                                { "Number", "12" },
                                { "Class", "0x8003" },
                                { "Prereq", "BASE-1 BASE-2" },
                                { "Affected", "KAVIW.EXE" },
                                { "Program", "FIX.KVQ /Q  /R" },
                                { "Abstract", "Mends the trace" },
                                { "Description", "First line." },
                                { "Description", "Second line." },
                                { "Start", "1993-01-02" },
                                { "End", "2093-12-31 18:30" },
                                { "Actions", "7" },
                                { "AutoAction", "1" } });
    ASSERT_EQ(Read(), SERVANE_OK);
    ASSERT_NE(m_head, nullptr);
    EXPECT_EQ(m_head->fiNext, nullptr);
    EXPECT_STREQ(m_head->szFilePath, "C:\\TENDRO\\KV1.FIX");
    EXPECT_STREQ(m_head->szFileID, "KVFIX");
    EXPECT_EQ(m_head->bValid, 1);
    // The exact length depends on the text the fixture writes, so only a lower bound is checked.
    EXPECT_GT(m_head->lFileLen, 100);
    EXPECT_GE(m_head->dateFile.da_year, 2020);
    const FIXDATA* d = m_head->fdFixes;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fdNext, nullptr);
    EXPECT_EQ(d->sFixNum, 12);
    // The cast compares bit patterns: 0x8003 has its top bit set and would be negative in a signed
    // 16-bit field.
    EXPECT_EQ(static_cast<WORD>(d->sClass), 0x8003);
    EXPECT_STREQ(d->szPrereq, "BASE-1 BASE-2");
    EXPECT_STREQ(d->szProgAffected, "KAVIW.EXE");
    EXPECT_STREQ(d->szFixProg, "FIX.KVQ /Q  /R");
    EXPECT_STREQ(d->szAbstract, "Mends the trace");
    EXPECT_STREQ(d->szPrompt, "First line.\r\nSecond line.");
    EXPECT_EQ(d->sPosActions, 7);
    EXPECT_EQ(d->sAutoAction, 1);
    // No profile exists in this test, so the fix gets status 2, not applied, with no last error.
    EXPECT_EQ(d->sStatus, 2);
    EXPECT_EQ(d->sLastError, 0);
    EXPECT_EQ(d->dateStart.da_year, 1993);
    EXPECT_EQ(d->dateStart.da_mon, 1);
    EXPECT_EQ(d->dateStart.da_day, 2);
    // Start carries no time, so it counts from midnight; End gives 18:30 and must keep both parts.
    EXPECT_EQ(d->timeStart.ti_hour, 0);
    EXPECT_EQ(d->dateEnd.da_year, 2093);
    EXPECT_EQ(d->timeEnd.ti_hour, 18);
    EXPECT_EQ(d->timeEnd.ti_min, 30);
    EXPECT_EQ(TempLog(), "");
}

TEST_F(FixList, OptionalFieldsTakeTheirDefaults) {
    write_fix_file("A.FIX", whole_fix("A", 1));
    ASSERT_EQ(Read(), SERVANE_OK);
    const FIXDATA* d = m_head->fdFixes;
    // Without an Actions field the record gets 5, not the 7 that the whole file above sets.
    EXPECT_EQ(d->sPosActions, 0x1 | 0x4);
    EXPECT_EQ(d->sAutoAction, 0);
    EXPECT_STREQ(d->szPrereq, "");
    EXPECT_STREQ(d->szPrompt, "");
    // Year 0 stands for a date that was not given, and CHECKFIXDATES then puts no limit on that
    // side.
    EXPECT_EQ(d->dateStart.da_year, 0);
    EXPECT_EQ(d->dateEnd.da_year, 0);
    EXPECT_EQ(CHECKFIXDATES(d), 0);
}

struct Damage {
    const char* what;
    Fields fields;
};

// Each case spoils one thing in BAD.FIX while a good file stands on either side of it by name.
// Both good fixes must load, which shows that the reader goes on after the damage instead of
// stopping there.
TEST_F(FixList, ADamagedFileIsLeftOutAndLoggedAndTheRestLoads) {
    const Fields good = whole_fix("BAD", 2);
    // Some cases are well formed but still wrong: 1993-02-30 is no real day, 24:00 is no time, and
    // 8 is one above the highest actions value, 7. The fixture matches keys exactly, so PREREQ is
    // added beside Prereq; the reader must see them as one key given twice. The last case is a
    // correct file whose fix, GOOD-1, is already taken by AGOOD.FIX.
    const Damage cases[] = {
        { "missing field", without(good, "Number") },
        { "missing program", without(good, "Program") },
        { "over-long abstract", with(good, "Abstract", std::string(256, 'x')) },
        { "over-long name", with(good, "Name", std::string(20, 'N')) },
        { "over-long program", with(good, "Program", std::string(100, 'P')) },
        { "bad date", with(good, "Start", "1993-02-30") },
        { "bad date form", with(good, "End", "31.12.1993") },
        { "bad time", with(good, "End", "1993-12-31 24:00") },
        { "date not in digits", with(good, "Start", "0x01-01-01") },
        { "number does not parse", with(good, "Number", "12a") },
        { "number out of range", with(good, "Number", "40000") },
        { "class does not parse", with(good, "Class", "0x1G") },
        { "actions out of range", with(good, "Actions", "8") },
        { "name with a blank", with(good, "Name", "BAD FIX") },
        { "unknown key", with(good, "Colour", "red") },
        { "key twice", with(with(good, "Prereq", "A-1"), "PREREQ", "B-1") },
        { "same fix as another file", whole_fix("GOOD", 1) },
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is removed for each case because the pattern below must match all of it; a line
        // left from the case before would fail the match.
        dos::remove_file("C:\\TEMP\\TENDROTMP.LOG");
        write_fix_file("AGOOD.FIX", whole_fix("GOOD", 1));
        write_fix_file("BAD.FIX", c.fields);
        write_fix_file("ZGOOD.FIX", whole_fix("LAST", 3));
        // The answer reports damage even though a usable list comes back, so a caller must not
        // take this code to mean that there is no list.
        EXPECT_EQ(Read(), SERVANE_DAMAGED_FIX_FILE);
        EXPECT_EQ(Names(), (std::vector<std::string> { "GOOD-1", "LAST-3" }));
        std::string log = TempLog();
        // The match covers the whole log, so exactly one line is allowed, and it must name
        // BAD.FIX. The line number is optional because a missing field belongs to no line. The log
        // ends in CR LF on disk, but the text read gives a plain line feed.
        EXPECT_TRUE(std::regex_match(log, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d SERVANE C:\\TENDRO\\BAD\.FIX: (line \d+: )?[^\n]+; fix left out\n)")))
            << log;
    }
}

TEST_F(FixList, NoFixDirectoryAndAnEmptyOne) {
    // The head starts as a non-null value that is never followed, to show that READFIXFILES sets
    // it to null itself, even when it fails.
    FIXINFO* head = reinterpret_cast<FIXINFO*>(1);
    EXPECT_EQ(READFIXFILES(&head), SERVANE_NO_FIX_DIR);
    EXPECT_EQ(head, nullptr);
    dos::make_dir("C:\\TENDRO");
    EXPECT_EQ(READFIXFILES(&head), SERVANE_OK);
    EXPECT_EQ(head, nullptr);
    // The directory exists by now, so this answer comes from the null pointer alone.
    EXPECT_EQ(READFIXFILES(nullptr), SERVANE_NO_FIX_DIR);
}

TEST_F(FixList, TheFixDirectoryIsAMachineSetting) {
    dos::make_dir("C:\\FIXES");
    dos::write_text_file("C:\\FIXES\\ONE.FIX", "Name=ONE\nNumber=1\nClass=1\nProgram=X\nAbstract=a\n");
    // The section is added to the text already in machine.ini, so the settings that the fixture
    // put there stay in force.
    write_host_file("../machine.ini", read_host_file("../machine.ini") + "[servane]\r\nFixDir=C:\\FIXES\r\n");
    // Settings must be loaded again after machine.ini changes; without this the read could still
    // use the default directory.
    dos::reset_machine();
    ASSERT_EQ(Read(), SERVANE_OK);
    EXPECT_EQ(Names(), std::vector<std::string> { "ONE-1" });
}

TEST_F(FixList, StatusesAreKeptInTheProfileFixByFix) {
    write_fix_file("A.FIX", whole_fix("A", 1));
    write_fix_file("B.FIX", whole_fix("B", 2));
    ASSERT_EQ(Read(), SERVANE_OK);
    FIXINFO* file = nullptr;
    FIXDATA* fix = nullptr;
    // The lower-case name finds A-1, as names are compared without regard to case.
    ASSERT_EQ(FINDFIX("a-1", m_head, &file, &fix), SERVANE_OK);
    fix->sStatus = 1;
    ASSERT_EQ(UPDATECOREINI(file), SERVANE_OK);
    ASSERT_EQ(FINDFIX("B-2", m_head, &file, &fix), SERVANE_OK);
    fix->sStatus = 2;
    fix->sLastError = 32004;
    ASSERT_EQ(UPDATECOREINI(file), SERVANE_OK);
    // Each entry is "status,last error". The second update adds B-2 and must leave the A-1 entry
    // from the first update alone.
    EXPECT_EQ(read_host_file("WINDOWS/SERVANE.INI"), "[Status]\r\nA-1=1,0\r\nB-2=2,32004\r\n");

    // This frees the old list, so file and fix point at nothing valid until FINDFIX sets them
    // again.
    ASSERT_EQ(Read(), SERVANE_OK);
    ASSERT_EQ(FINDFIX("A-1", m_head, &file, &fix), SERVANE_OK);
    EXPECT_EQ(fix->sStatus, 1);
    ASSERT_EQ(FINDFIX("B-2", m_head, &file, &fix), SERVANE_OK);
    EXPECT_EQ(fix->sLastError, 32004);
    EXPECT_EQ(FINDFIX("C-3", m_head, &file, &fix), SERVANE_NOT_FOUND);
    // A trailing blank is not trimmed here, though blanks around a name in a prerequisite list are
    // ignored.
    EXPECT_EQ(FINDFIX("A-1 ", m_head, &file, &fix), SERVANE_NOT_FOUND);
    EXPECT_EQ(UPDATECOREINI(nullptr), SERVANE_WRITE_FAILED);
}

// A bad status does not damage the fix: the read still answers OK, the fix falls back to status 2,
// and the log says why.
TEST_F(FixList, AStatusThatDoesNotParseReadsAsNotAppliedAndIsLogged) {
    write_fix_file("A.FIX", whole_fix("A", 1));
    write_host_file("WINDOWS/SERVANE.INI", "[Status]\r\nA-1=applied\r\n");
    ASSERT_EQ(Read(), SERVANE_OK);
    EXPECT_EQ(m_head->fdFixes->sStatus, 2);
    EXPECT_NE(TempLog().find("status of A-1 does not parse"), std::string::npos);
}

TEST_F(FixList, AnUnwritableProfileFailsTheUpdate) {
    write_fix_file("A.FIX", whole_fix("A", 1));
    ASSERT_EQ(Read(), SERVANE_OK);
    // The profile has to exist before it can be given the read-only attribute, so an almost empty
    // one is written first.
    write_host_file("WINDOWS/SERVANE.INI", "[Status]\r\n");
    ASSERT_EQ(dos::set_attributes("C:\\WINDOWS\\SERVANE.INI", dos::A_RDONLY), dos::ERR_OK);
    EXPECT_EQ(UPDATECOREINI(m_head), SERVANE_WRITE_FAILED);
}

// Only status 1 satisfies a prerequisite. BYP-1 has status 4 and fails, also when BASE-1 beside it
// is applied, since every name in the list must hold. An unknown name fails too, and TOP-1 fails
// on itself because it has no applied status.
TEST_F(FixList, PrerequisitesCountOnlyWhenApplied) {
    write_fix_file("BASE.FIX", whole_fix("BASE", 1));
    write_fix_file("BYP.FIX", whole_fix("BYP", 1));
    write_fix_file("TOP.FIX", whole_fix("TOP", 1));
    write_host_file("WINDOWS/SERVANE.INI", "[Status]\r\nBASE-1=1,0\r\nBYP-1=4,0\r\n");
    ASSERT_EQ(Read(), SERVANE_OK);
    FIXINFO* file = nullptr;
    FIXDATA* top = nullptr;
    ASSERT_EQ(FINDFIX("TOP-1", m_head, &file, &top), SERVANE_OK);
    struct Case {
        const char* prereq;
        BYTE applied;
    } cases[] = { { "", 1 },           { "BASE-1", 1 },        { "  base-1  ", 1 }, { "BYP-1", 0 },
                  { "BASE-1 BYP-1", 0 }, { "NONE-9", 0 },      { "TOP-1", 0 } };
    for (const Case& c : cases) {
        // The list is put straight into the loaded record, so the cases need no new fix file or
        // read; the statuses stay those from the profile.
        std::snprintf(top->szPrereq, sizeof top->szPrereq, "%s", c.prereq);
        EXPECT_EQ(AREPREREQSAPPLIED(m_head, file, top), c.applied) << c.prereq;
    }
}

// The answers are 0 inside the window, 1 before its start and 2 after its end. The check uses the
// real clock, so the dates are set decades away on either side.
TEST_F(FixList, DatesAskForConfirmationOutsideTheirWindow) {
    struct Case {
        const char* start;
        const char* end;
        WORD answer;
    } cases[] = { { nullptr, nullptr, 0 },
                  { "1990-01-01", "2090-01-01", 0 },
                  { "2090-01-01", nullptr, 1 },
                  { nullptr, "1990-12-31 23:59", 2 } };
    for (const Case& c : cases) {
        Fields f = whole_fix("D", 1);
        // A null leaves the field out of the file altogether, which tests a window that is open on
        // that side.
        if (c.start)
            f = with(f, "Start", c.start);
        if (c.end)
            f = with(f, "End", c.end);
        write_fix_file("D.FIX", f);
        ASSERT_EQ(Read(), SERVANE_OK);
        EXPECT_EQ(CHECKFIXDATES(m_head->fdFixes), c.answer) << (c.start ? c.start : "-") << " " << (c.end ? c.end : "-");
    }
}

} // namespace
