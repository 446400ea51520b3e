// The exports without a window: the alert days kept in the default profile,
// whether the dialog runs, and the password-age answers 0, 1 and 2 over
// domains made by netadmin, the first deciding domain winning.
#include "kelvanw_fixture.h"

using namespace kelvanw_test;

namespace {

using Exports = KelvanTest;

TEST_F(Exports, AlertDaysDefaultToFiveAndAreKept) {
    EXPECT_EQ(NP_GETMINALERTDAYS(), 5);
    EXPECT_NE(NP_SETMINALERTDAYS(12), 0);
    EXPECT_EQ(NP_GETMINALERTDAYS(), 12);
    char text[16] = {};
    ZELQUERYPROFILESTRING(0, "Kelvan", "MINALERTDAYS", nullptr, text, sizeof text - 1);
    EXPECT_STREQ(text, "12");
    EXPECT_EQ(NP_ISKELVANAPPDLGACTIVE(), 0);
}

TEST_F(Exports, PasswordAgeAnswersAndTheFirstDecidingDomain) {
    Setting("User", "ALICE");
    ASSERT_EQ(Admin({ "domain", "M90", "M90DC", "--max-age=90" }).status, 0);
    ASSERT_EQ(Admin({ "domain", "M130", "M130DC", "--max-age=130" }).status, 0);
    ASSERT_EQ(Admin({ "domain", "M40", "M40DC", "--max-age=40" }).status, 0);
    ASSERT_EQ(Admin({ "domain", "NEVER", "NEVERDC", "--max-age=never" }).status, 0);
    ASSERT_EQ(Admin({ "domain", "OLD", "OLDDC", "--max-age=30" }).status, 0);
    // M90: 87 days old, 3 left. M130: 100 days old, 30 left. M40: 10 days
    // old, 30 left. NEVER: 200 days old. OLD: 31 days old on 30, expired.
    ASSERT_EQ(Admin({ "user", "M90", "ALICE", "--age=87" }, "PW1\n").status, 0);
    ASSERT_EQ(Admin({ "user", "M130", "ALICE", "--age=100" }, "PW2\n").status, 0);
    ASSERT_EQ(Admin({ "user", "M40", "ALICE", "--age=10" }, "PW3\n").status, 0);
    ASSERT_EQ(Admin({ "user", "NEVER", "ALICE", "--age=200" }, "PW4\n").status, 0);
    ASSERT_EQ(Admin({ "user", "OLD", "ALICE", "--age=31" }, "PW5\n").status, 0);
    struct Case {
        const char* domains;
        WORD maxage, alertdays, answer;
    } cases[] = {
        { "M90", 90, 5, 0 },          // 3 days left
        { "M130", 90, 5, 2 },         // 30 left, 100 days old
        { "M40", 90, 5, 1 },          // 30 left, 10 days old
        { "NEVER", 300, 65535, 1 },   // never expires, never alerts
        { "NEVER", 90, 5, 2 },
        { "OLD", 90, 0, 0 },          // expired
        { "M130 M90", 90, 5, 2 },     // the first deciding domain wins
        { "M90 M130", 90, 5, 0 },
        { "M40 NEVER M90", 90, 5, 2 },
        { "HQ M40", 90, 5, 1 },       // a failed domain decides nothing
        { "HQ", 90, 5, 1 },           // nor does a list where every domain failed
    };
    for (const Case& c : cases) {
        Profile("KORVEX", "LDomains", c.domains);
        EXPECT_EQ(NP_QUERYPASSWORDAGE(c.maxage, c.alertdays), c.answer) << c.domains;
    }
    EXPECT_TRUE(recorder.boxes().empty());
}

TEST_F(Exports, AnEmptyDomainListAnswersOne) {
    Setting("User", "ALICE");
    Profile("KORVEX", "LDomains", nullptr);
    Profile("Kelvan", "Domains", "||");
    EXPECT_EQ(NP_QUERYPASSWORDAGE(0, 65535), 1);
    EXPECT_EQ(recorder.ErrorNumbers(), std::vector<WORD> { 4909 }) << "no install-group domains";
}

} // namespace
