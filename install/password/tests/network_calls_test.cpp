// The network operations against two domains made by netadmin: the user and
// logon domain, controllers, password age and days left, password changes,
// and NETAPI.DLL's entries found by selector.
#include "kelvanw_fixture.h"

#include "win/kernel.h"

#include <ctime>

using namespace kelvanw_test;

namespace {

using NetworkCalls = KelvanTest;

TEST_F(NetworkCalls, UserAndLogonDomainOfTheWorkstation) {
    Setting("User", "ALICE");
    // The two buffers start with different marks because the results differ: the user is
    // overwritten, while an empty logon domain must leave "KEPT" in place. A caller therefore has
    // to initialise its domain buffer.
    char user[21] = "?", domain[16] = "KEPT";
    ASSERT_EQ(FINDNETWORKINFO(user, domain), 0);
    EXPECT_STREQ(user, "ALICE");
    EXPECT_STREQ(domain, "KEPT") << "an empty logon domain is not copied";
    Setting("LogonDomain", "SALES");
    ASSERT_EQ(FINDNETWORKINFO(user, domain), 0);
    EXPECT_STREQ(domain, "SALES");
    Setting("Requester", "stopped");
    EXPECT_EQ(FINDNETWORKINFO(user, domain), NETAPI_REQUESTER_STOPPED);
    EXPECT_TRUE(recorder.boxes().empty());
}

// Leading backslashes are optional and case does not matter in the domain, while the controller
// comes back with its own two backslashes. A name of backslashes alone, an unknown domain and null
// all give the same status and leave the zeroed buffer empty.
TEST_F(NetworkCalls, ControllerOfADomain) {
    TwoDomains();
    struct Case {
        const char* domain;
        WORD status;
        const char* dc;
    } cases[] = { { "\\\\SALES", 0, "\\\\SALESDC" }, { "SALES", 0, "\\\\SALESDC" }, { "dev", 0, "\\\\DEVDC" },
                  { "\\\\", NETAPI_DC_NOT_FOUND, "" },    { "HQ", NETAPI_DC_NOT_FOUND, "" },
                  { nullptr, NETAPI_DC_NOT_FOUND, "" } };
    for (const Case& c : cases) {
        char dc[20] = {};
        // Null is replaced by a word because streaming a null char pointer is undefined.
        EXPECT_EQ(GETDCNAME(c.domain, dc, sizeof dc), c.status) << (c.domain ? c.domain : "null");
        EXPECT_STREQ(dc, c.dc);
    }
}

TEST_F(NetworkCalls, PasswordAgeAndDaysLeft) {
    TwoDomains();
    ASSERT_EQ(Admin({ "user", "SALES", "CAROL", "--age=31" }, "CHARLIE1\n").status, 0);
    // 40000 days are 3,456,000,000 seconds, above 2^31 but still below 2^32, so a signed
    // calculation would turn the maximum negative and report no days left.
    ASSERT_EQ(Admin({ "domain", "LONG", "LONGDC", "--max-age=40000" }).status, 0);
    ASSERT_EQ(Admin({ "user", "LONG", "ALICE" }, "LIMA77\n").status, 0);
    ASSERT_EQ(Admin({ "domain", "DOWN", "DOWNDC", "--available=no" }).status, 0);
    struct Case {
        const char* domain;
        const char* user;
        WORD status;
        DWORD age;
        // A range, because time passes between netadmin setting the password and the query: on a
        // 30-day domain one elapsed second already leaves only 29 whole days.
        DWORD min_left, max_left;
    } cases[] = {
        { "DEV", "ALICE", 0, 0, TIMEQ_FOREVER, TIMEQ_FOREVER },        // never expires
        { "\\\\SALES", "CAROL", 0, 31, 0, 0 },                         // 31 days on a 30-day domain
        { "SALES", "BOB", 0, 0, 29, 30 },
        { "LONG", "ALICE", 0, 0, 39999, 40000 },                       // more than 2^31 seconds left
        { "SALES", "NOBODY", NETAPI_USER_NOT_FOUND, 0, TIMEQ_FOREVER, TIMEQ_FOREVER },
        { "HQ", "ALICE", NETAPI_DC_NOT_FOUND, 0, TIMEQ_FOREVER, TIMEQ_FOREVER }, // the lookup's own status
        { "DOWN", "ALICE", NETAPI_NOT_AVAILABLE, 0, TIMEQ_FOREVER, TIMEQ_FOREVER },
    };
    for (const Case& c : cases) {
        // 99 is no expected answer, so a failing query has to set both values itself: age 0 and
        // TIMEQ_FOREVER left.
        DWORD age = 99, left = 99;
        EXPECT_EQ(QUERYPASSWORDAGE(c.domain, c.user, &age, &left), c.status) << c.domain << " " << c.user;
        EXPECT_EQ(age, c.age) << c.domain << " " << c.user;
        EXPECT_GE(left, c.min_left) << c.domain << " " << c.user;
        EXPECT_LE(left, c.max_left) << c.domain << " " << c.user;
    }
    EXPECT_TRUE(recorder.boxes().empty());
}

TEST_F(NetworkCalls, TenDaysOnAThirtyDayDomainLeaveTwenty) {
    TwoDomains();
    // The password is set and queried within one second, so its age is
    // exactly ten days.
    DWORD age = 0, left = 0;
    // One second more than ten days would leave 19 whole days instead of 20. An attempt counts
    // only if the clock shows the same second before the password is set and after the query;
    // otherwise the user is set again, up to ten times.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::time_t before = std::time(nullptr);
        ASSERT_EQ(Admin({ "user", "SALES", "ALICE", "--age=10" }, "ALPHA9\n").status, 0);
        ASSERT_EQ(QUERYPASSWORDAGE("SALES", "ALICE", &age, &left), 0);
        if (std::time(nullptr) == before)
            break;
    }
    EXPECT_EQ(age, 10u);
    EXPECT_EQ(left, 20u);
}

// The rows run in order against the same accounts, so they must not be rearranged. The refused
// changes have to leave ALPHA1 valid, the first success replaces it with ALPHA2, and the next two
// rows show the old password refused and the new one accepted.
TEST_F(NetworkCalls, PasswordChanges) {
    TwoDomains();
    // Has to outlive the table, whose rows hold pointers into this string.
    const std::string LONG_TEXT(200, 'A');
    struct Case {
        const char* domain;
        const char* user;
        const char* old_pw;
        const char* new_pw;
        WORD status;
    } cases[] = {
        // names and passwords of 200 characters: the provider's statuses
        { "SALES", LONG_TEXT.c_str(), "ALPHA1", "ALPHA2", NETAPI_USER_NOT_FOUND },
        { "SALES", "ALICE", LONG_TEXT.c_str(), "ALPHA2", NETAPI_WRONG_PASSWORD },
        { "SALES", "ALICE", "ALPHA1", LONG_TEXT.c_str(), NETAPI_BAD_NEW_PASSWORD },
        { LONG_TEXT.c_str(), "ALICE", "ALPHA1", "ALPHA2", KELVAN_NO_CONTROLLER },
        { "HQ", "ALICE", "ALPHA1", "ALPHA2", KELVAN_NO_CONTROLLER },
        { "", "ALICE", "ALPHA1", "ALPHA2", KELVAN_NO_CONTROLLER },
        { "SALES", "ALICE", "WRONG1", "ALPHA2", NETAPI_WRONG_PASSWORD },
        { "SALES", "ALICE", "ALPHA1", "AB", NETAPI_PASSWORD_TOO_SHORT },
        { "\\\\SALES", "ALICE", "ALPHA1", "ALPHA2", 0 },
        { "SALES", "ALICE", "ALPHA1", "ALPHA3", NETAPI_WRONG_PASSWORD }, // the old one is refused now
        { "SALES", "ALICE", "ALPHA2", "ALPHA3", 0 },                     // the new one is taken
        { "DEV", "ALICE", "DELTA3", "DELTA4", 0 },
    };
    // The row index identifies a failure because domains, users and passwords repeat. A domain
    // without a controller answers KELVAN_NO_CONTROLLER here, whereas QUERYPASSWORDAGE passes on
    // the look-up's own NETAPI_DC_NOT_FOUND.
    for (const Case& c : cases)
        EXPECT_EQ(CHANGEPASSWORD(c.domain, c.user, c.old_pw, c.new_pw), c.status) << "case " << (&c - cases);
    EXPECT_TRUE(recorder.boxes().empty());
}

TEST_F(NetworkCalls, EntriesFoundBySelector) {
    struct Case {
        unsigned selector;
        WORD found;
    } cases[] = { { 1, 1 }, { 4, 1 }, { 5, 1 }, { 6, 1 }, { 10, 1 }, { 0, 0 }, { 2, 0 }, { 11, 0 } };
    for (const Case& c : cases) {
        // Zeroed for each row, so a handle left from the previous row, already freed, cannot
        // satisfy the check below.
        HINSTANCE library = 0;
        EXPECT_EQ(LOADNETAPIFUNCTION(c.selector, &library), c.found) << c.selector;
        ASSERT_GT(library, 32) << "the load is handed over also when the entry is missing";
        // Each call loads the library once more, so each handle is freed here, for selectors
        // without an entry too.
        EXPECT_TRUE(FreeLibrary(library));
    }
}

} // namespace
