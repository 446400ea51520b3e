// The five network entries, loaded as NETAPI.DLL, against two domains made
// by netadmin: their records and their statuses as tables, password changes
// refused and taken, two changes at once, no password left anywhere.
#include "netapi_fixture.h"

#include "domain_store.h"
#include "password_hash.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>

using namespace netapi_test;

namespace {

using NetCalls = NetTest;

TEST_F(NetCalls, TheWorkstationsUserAndLogonDomain) {
    Setting("User", "ALICE");
    Setting("LogonDomain", "SALES");
    // Larger than the record, which is two character fields of 21 and 16 bytes, 37 in all; being
    // only characters, it can be read in place without alignment.
    char buffer[155] = {};
    WORD available = 0;
    ASSERT_EQ(wksta(nullptr, 10, buffer, sizeof buffer, &available), NETAPI_OK);
    const auto* info = reinterpret_cast<const wksta_info_10*>(buffer);
    EXPECT_STREQ(info->wki10_username, "ALICE");
    EXPECT_STREQ(info->wki10_logon_domain, "SALES");
    EXPECT_EQ(available, sizeof(wksta_info_10));

    // An empty server means this workstation, just as null does. The size needed is given although
    // 4 bytes are too few.
    EXPECT_EQ(wksta("", 10, buffer, 4, &available), NERR_BufTooSmall);
    EXPECT_EQ(available, sizeof(wksta_info_10));
    EXPECT_EQ(wksta(nullptr, 1, buffer, sizeof buffer, &available), NETAPI_INVALID_LEVEL);
    EXPECT_EQ(wksta("\\\\OTHER", 10, buffer, sizeof buffer, &available), NETAPI_BAD_NETPATH);
    Setting("Requester", "stopped");
    EXPECT_EQ(wksta(nullptr, 10, buffer, sizeof buffer, &available), NETAPI_REQUESTER_STOPPED);
}

// Looks controllers up by domain name, in either case, and checks that names which could not be a
// domain file are answered like an unknown domain.
TEST_F(NetCalls, ControllerOfADomain) {
    TwoDomains();
    struct Case {
        const char* domain;
        WORD size;
        WORD status;
        const char* name;
    } cases[] = { { "SALES", 20, NETAPI_OK, "\\\\SALESDC" },        { "sales", 20, NETAPI_OK, "\\\\SALESDC" },
                  { "DEV", 20, NETAPI_OK, "\\\\DEVDC" },            { "HQ", 20, NETAPI_DC_NOT_FOUND, "" },
                  { "", 20, NETAPI_DC_NOT_FOUND, "" },               { "..\\SALES", 20, NETAPI_DC_NOT_FOUND, "" },
                  { "SALES", 9, NERR_BufTooSmall, "" },             { nullptr, 20, NETAPI_DC_NOT_FOUND, "" } };
    // A refused call must leave the buffer as it was, so the expected name is empty there. The row
    // with size 9 is one byte short: "\\SALESDC" has 9 characters and the ending zero.
    for (const Case& c : cases) {
        char buffer[20] = {};
        EXPECT_EQ(dcname("", c.domain, buffer, c.size), c.status) << (c.domain ? c.domain : "null");
        EXPECT_STREQ(buffer, c.name);
    }
    // Far over the 15 characters of a domain name, so it is refused before a file is looked for.
    const std::string long_name(200, 'D');
    char buffer[20] = {};
    EXPECT_EQ(dcname(nullptr, long_name.c_str(), buffer, sizeof buffer), NETAPI_DC_NOT_FOUND);
    // The server is null, yet the call needs the network, since finding a controller counts as
    // remote.
    Setting("Network", "down");
    EXPECT_EQ(dcname(nullptr, "SALES", buffer, sizeof buffer), NETAPI_BAD_NETPATH);
}

TEST_F(NetCalls, PasswordAgeAndTheDomainsMaximum) {
    TwoDomains();
    WORD needed = 0;
    // The first half of the two-step call: no buffer, only the size needed, which then sizes the
    // vector.
    EXPECT_EQ(userinfo("\\\\SALESDC", "ALICE", 11, nullptr, 0, &needed), NERR_BufTooSmall);
    ASSERT_EQ(needed, sizeof(user_info_11));
    std::vector<char> buffer(needed);
    // The lower-case name finds the user, and the record gives the name as stored, in upper case.
    ASSERT_EQ(userinfo("\\\\SALESDC", "alice", 11, buffer.data(), needed, &needed), NETAPI_OK);
    const auto* user = reinterpret_cast<const user_info_11*>(buffer.data());
    EXPECT_STREQ(user->usri11_name, "ALICE");
    EXPECT_GE(user->usri11_password_age, 10u * 86400);
    // The minute on top allows for the time between making the user and asking.
    EXPECT_LT(user->usri11_password_age, 10u * 86400 + 60);
    // The controller is found without its leading backslashes as well. The record goes into the
    // same buffer, so user now shows DEV's ALICE.
    ASSERT_EQ(userinfo("DEVDC", "ALICE", 11, buffer.data(), needed, &needed), NETAPI_OK);
    EXPECT_LT(user->usri11_password_age, 60u);

    char rules[18] = {};
    WORD available = 0;
    ASSERT_EQ(modals("\\\\SALESDC", 0, rules, sizeof rules, &available), NETAPI_OK);
    const auto* m = reinterpret_cast<const user_modals_info_0*>(rules);
    EXPECT_EQ(m->usrmod0_max_passwd_age, 30u * 86400);
    EXPECT_EQ(m->usrmod0_min_passwd_len, 6);
    EXPECT_EQ(m->usrmod0_password_hist_len, 2);
    ASSERT_EQ(modals("\\\\DEVDC", 0, rules, sizeof rules, &available), NETAPI_OK);
    // DEV's passwords never expire, which the record tells by the special value instead of a
    // number of seconds; m reads the same buffer, filled anew.
    EXPECT_EQ(m->usrmod0_max_passwd_age, TIMEQ_FOREVER);

    struct Case {
        const char* server;
        const char* user;
        WORD status;
    } cases[] = { { "\\\\SALESDC", "CAROL", NETAPI_USER_NOT_FOUND },
                  { "\\\\SALESDC", nullptr, NETAPI_USER_NOT_FOUND },
                  { "\\\\HQDC", "ALICE", NETAPI_BAD_NETPATH },
                  { "", "ALICE", NETAPI_BAD_NETPATH } };
    // The empty server is refused here, unlike in the workstation call, because a user record has
    // to come from a named controller.
    for (const Case& c : cases)
        EXPECT_EQ(userinfo(c.server, c.user, 11, buffer.data(), needed, &needed), c.status) << c.server;
    const std::string long_user(200, 'U');
    // A name this long matches no stored user; the search compares whole names and does not cut
    // them.
    EXPECT_EQ(userinfo("\\\\SALESDC", long_user.c_str(), 11, buffer.data(), needed, &needed), NETAPI_USER_NOT_FOUND);
    EXPECT_EQ(modals("\\\\HQDC", 0, rules, sizeof rules, &available), NETAPI_BAD_NETPATH);
    EXPECT_EQ(modals("\\\\SALESDC", 0, rules, 4, &available), NERR_BufTooSmall);

    // The lookup still finds the controller, but it is marked as not answering, so the refusal
    // comes before any user or level is looked at.
    ASSERT_EQ(Admin({ "domain", "SALES", "SALESDC", "--available=no" }).status, 0);
    EXPECT_EQ(userinfo("\\\\SALESDC", "ALICE", 11, buffer.data(), needed, &needed), NETAPI_NOT_AVAILABLE);
    EXPECT_EQ(modals("\\\\SALESDC", 0, rules, sizeof rules, &available), NETAPI_NOT_AVAILABLE);
    // The network state is checked before the controller, so DEV, which is available, is refused
    // too.
    Setting("Network", "busy");
    EXPECT_EQ(modals("\\\\DEVDC", 0, rules, sizeof rules, &available), NETAPI_NETWORK_BUSY);
}

TEST_F(NetCalls, PasswordChangesRefusedAndTaken) {
    TwoDomains();
    // A minimum age of one day makes ALICE's password, set just below, too recent to change in the
    // table.
    ASSERT_EQ(Admin({ "domain", "HQ", "HQDC", "--min-age=1" }).status, 0);
    ASSERT_EQ(Admin({ "user", "HQ", "ALICE" }, "HOTEL4\n").status, 0);
    ASSERT_EQ(Admin({ "user", "DEV", "GONE", "--expired=yes" }, "GOLF5\n").status, 0);
    const std::string long_text(200, 'X');
    struct Case {
        const char* server;
        const char* user;
        const char* old_pw;
        const char* new_pw;
        WORD status;
    } cases[] = {
        { "\\\\SALESDC", "ALICE", "WRONG1", "ALPHA2", NETAPI_WRONG_PASSWORD },
        { "\\\\SALESDC", "ALICE", "alpha1", "ALPHA2", NETAPI_WRONG_PASSWORD }, // case counts: callers upper-case
        { "\\\\SALESDC", "ALICE", long_text.c_str(), "ALPHA2", NETAPI_WRONG_PASSWORD },
        { "\\\\SALESDC", "ALICE", nullptr, "ALPHA2", NETAPI_WRONG_PASSWORD },
        { "\\\\SALESDC", "ALICE", "ALPHA1", long_text.c_str(), NETAPI_BAD_NEW_PASSWORD },
        { "\\\\SALESDC", "ALICE", "ALPHA1", "TAB\tX", NETAPI_BAD_NEW_PASSWORD },
        { "\\\\SALESDC", "ALICE", "ALPHA1", "AB", NETAPI_PASSWORD_TOO_SHORT },
        { "\\\\SALESDC", "ALICE", "ALPHA1", "ALPHA1", NETAPI_PASSWORD_IN_HISTORY },
        { "\\\\SALESDC", "CAROL", "ALPHA1", "ALPHA2", NETAPI_USER_NOT_FOUND },
        { "\\\\SALESDC", long_text.c_str(), "ALPHA1", "ALPHA2", NETAPI_USER_NOT_FOUND },
        { "\\\\HQDC", "ALICE", "HOTEL4", "HOTEL5", NETAPI_PASSWORD_TOO_RECENT },
        { "\\\\DEVDC", "GONE", "GOLF5", "GOLF6", NETAPI_ACCOUNT_EXPIRED },
        { "\\\\NODC", "ALICE", "ALPHA1", "ALPHA2", NETAPI_BAD_NETPATH },
        { "\\\\SALESDC", "ALICE", "ALPHA1", "ALPHA2", NETAPI_OK },
        { "\\\\SALESDC", "ALICE", "ALPHA1", "ALPHA3", NETAPI_WRONG_PASSWORD }, // the old one is refused now
        { "\\\\SALESDC", "ALICE", "ALPHA2", "ALPHA1", NETAPI_PASSWORD_IN_HISTORY },
        { "\\\\SALESDC", "ALICE", "ALPHA2", "ALPHA3", NETAPI_OK },            // the new one is accepted
        { "\\\\SALESDC", "ALICE", "ALPHA3", "ALPHA1", NETAPI_OK },            // out of a history of 2
        { "\\\\DEVDC", "ALICE", "DELTA3", "", NETAPI_OK },                    // DEV has no minimum length
    };
    // The rows run in order and share the domain files. Refused rows leave them unchanged; the
    // accepted ones take SALES's ALICE from ALPHA1 to ALPHA2, ALPHA3 and back to ALPHA1. With a
    // history of 2, ALPHA1 is refused while it is the one older password kept, and free again once
    // ALPHA2 has taken that place.
    for (const Case& c : cases)
        EXPECT_EQ(passwordset(c.server, c.user, c.old_pw, c.new_pw), c.status)
            << c.server << " " << std::strlen(c.user) << " case " << (&c - cases);
}

TEST_F(NetCalls, ADamagedDomainFileIsReportedAndNotRewritten) {
    TwoDomains();
    const std::string whole = read_host_file("LANMAN/DOMAINS/SALES.DOM");
    // The five bytes are "End" with its CR and LF; without that line the file counts as cut short
    // although all the rest is there.
    const std::string damaged[] = { whole.substr(0, whole.size() - 5),          // truncated before End
                                    whole.substr(0, whole.find("User=") + 30), // cut inside a user line
                                    whole + "User=EXTRA\r\n",                   // after the end
                                    std::string("Domain=SALES\r\nController=SALESDC\r\nMaxAge=soon\r\nEnd\r\n") };
    // Each entry must report the damage and no call may write, netadmin included, so the bytes are
    // compared after both attempts.
    for (const std::string& bytes : damaged) {
        write_host_file("LANMAN/DOMAINS/SALES.DOM", bytes);
        char buffer[32] = {};
        WORD needed = 0;
        EXPECT_EQ(dcname(nullptr, "SALES", buffer, 20), NETAPI_UNEXPECTED_ERROR);
        // The lookup goes by controller here. The damaged text still has its Controller line, so
        // the answer is the damage and not a bad path.
        EXPECT_EQ(userinfo("\\\\SALESDC", "ALICE", 11, buffer, sizeof buffer, &needed), NETAPI_UNEXPECTED_ERROR);
        EXPECT_EQ(passwordset("\\\\SALESDC", "ALICE", "ALPHA1", "ALPHA2"), NETAPI_UNEXPECTED_ERROR);
        EXPECT_EQ(read_host_file("LANMAN/DOMAINS/SALES.DOM"), bytes);
        EXPECT_EQ(Admin({ "user", "SALES", "BOB" }, "BRAVO23\n").status, 2);
        EXPECT_EQ(read_host_file("LANMAN/DOMAINS/SALES.DOM"), bytes);
    }
}

// Two processes change the same password from the same old one. The second to get the lock reads
// the new hash, finds that its old password no longer matches and is refused.
TEST_F(NetCalls, TwoChangesAtOnceOneWinsTheFileStaysWhole) {
    TwoDomains();
    // Serves as a starting gate: nothing is written to it, and both children wait in read until
    // the last write end is closed.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const char* news[] = { "ALPHA7", "ALPHA8" };
    pid_t pids[2];
    for (int i = 0; i < 2; ++i) {
        pids[i] = ::fork();
        if (pids[i] == 0) {
            char byte;
            ::close(go[1]);
            // End of file gives 0 and means go. The child has to close its own write end first, or
            // it would hold the gate shut itself. Exit code 100 marks a failed wait and spoils the
            // sum checked below.
            if (::read(go[0], &byte, 1) != 0)
                ::_exit(100);
            ::_exit(passwordset("\\\\SALESDC", "ALICE", "ALPHA1", news[i]) == NETAPI_OK ? 0 : 1);
        }
    }
    ::close(go[0]);
    ::close(go[1]); // both start now
    int won = -1, statuses = 0;
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        ::waitpid(pids[i], &status, 0);
        // A child ended by a signal has no exit code to add up.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0)
            won = i;
        statuses += WEXITSTATUS(status);
    }
    // One winner gives 0 and one refusal 1. Two winners would sum to 0 and two refusals to 2. The
    // assertion also makes sure that won is a valid index below.
    ASSERT_EQ(statuses, 1) << "exactly one change wins";
    std::string text;
    ASSERT_EQ(dos::read_text_file("C:\\LANMAN\\DOMAINS\\SALES.DOM", text), dos::ERR_OK);
    // Parsing needs the End line and no damaged line, so success shows that the two writers did
    // not mix their output.
    std::optional<netapi::Domain> d = netapi::parse_domain(text);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->users.size(), 2u);
    EXPECT_TRUE(netapi::password_matches(news[won], d->find_user("ALICE")->hash));
    // The loser's password must not have been stored; the winner's works for the next change.
    EXPECT_EQ(passwordset("\\\\SALESDC", "ALICE", news[1 - won], "ALPHA9"), NETAPI_WRONG_PASSWORD);
    EXPECT_EQ(passwordset("\\\\SALESDC", "ALICE", news[won], "ALPHA9"), NETAPI_OK);
}

// Makes accepted and refused changes, then searches the machine's files for passwords in plain
// text.
TEST_F(NetCalls, NoPasswordIsLeftInAnyFileOfTheMachine) {
    TwoDomains();
    ASSERT_EQ(passwordset("\\\\SALESDC", "ALICE", "ALPHA1", "SECRET9"), NETAPI_OK);
    ASSERT_EQ(passwordset("\\\\DEVDC", "ALICE", "DELTA3", "SECRET8"), NETAPI_OK);
    EXPECT_EQ(passwordset("\\\\SALESDC", "BOB", "WRONGPW", "SECRET7"), NETAPI_WRONG_PASSWORD);
    // Holds the replaced, the new and the refused passwords, old and new ones alike, as a failed
    // change must not leave any behind either.
    const std::set<std::string> passwords { "ALPHA1", "BRAVO22", "DELTA3", "SECRET9", "SECRET8", "SECRET7", "WRONGPW" };
    EXPECT_GE(ExpectNoPasswordInFiles(passwords), 3);
    std::string text;
    dos::read_text_file("C:\\LANMAN\\DOMAINS\\SALES.DOM", text);
    // Shows that the domain file was read and does hold the user; an empty text would fail here.
    EXPECT_NE(text.find("User=ALICE "), std::string::npos);
    // The blank belongs to the search: format_domain puts one before each hash, so this matches
    // the start of a stored hash.
    EXPECT_NE(text.find(" $y$"), std::string::npos) << "yescrypt hashes";
}

} // namespace
