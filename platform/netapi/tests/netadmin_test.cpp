// netadmin: the domain file it writes, passwords only from standard input,
// never printed, and its refusals.
#include "netapi_fixture.h"

#include <regex>

using namespace netapi_test;

namespace {

using NetAdmin = NetTest;

// Runs netadmin as a program of its own under the fixture's machine root and compares its exit
// status, its output and the domain file it leaves. A domain has to be made first, because setting
// a user does not create one. Messages repeat a name as it was typed, while the file holds it in
// upper case. The last test also reads a domain back through NETAPI.DLL, so the tool and the
// provider must agree on where it lies.
TEST_F(NetAdmin, WritesTheDomainFileWithHashesOnly) {
    AdminRun r = Admin({ "domain", "sales", "SalesDC", "--max-age=30", "--min-length=6", "--history=2" });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "domain sales made or changed\n");
    r = Admin({ "user", "SALES", "alice", "--age=10" }, "ALPHA1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "user alice of SALES set\n");
    EXPECT_EQ(r.err, "");
    const std::string file = read_host_file("LANMAN/DOMAINS/SALES.DOM");
    // The pattern has to cover the whole file, so an extra line, such as one with the plain
    // password, fails the test.
    EXPECT_TRUE(std::regex_match(file, std::regex("; [^\r\n]*\r\nDomain=SALES\r\nController=SALESDC\r\nAvailable=yes\r\n"
                                                  "MaxAge=30\r\nMinAge=0\r\nMinLength=6\r\nHistory=2\r\n"
                                                  "User=ALICE [0-9]+ - \\$y\\$[./0-9A-Za-z$]+\r\nEnd\r\n")))
        << file;

    r = Admin({ "list", "SALES" });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "SALES controller SALESDC available, maximum age 30 days, minimum age 0, minimum length 6, history 2\n"
                     "ALICE password 10 days old\n");
    EXPECT_EQ(r.out.find("ALPHA1"), std::string::npos);
}

TEST_F(NetAdmin, RefusesWhatItCannotTake) {
    ASSERT_EQ(Admin({ "domain", "SALES", "SALESDC" }).status, 0);
    const std::string before = read_host_file("LANMAN/DOMAINS/SALES.DOM");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        // 1 when netadmin itself refuses the words or the password, 2 when the domain store
        // answers with a failure, as for NOSUCH.
        int status;
    } cases[] = {
        { { "user", "SALES", "BOB", "BRAVO22" }, "", 1 },          // a password as an argument
        { { "user", "SALES", "BOB", "--colour=red" }, "X\n", 1 },
        { { "user", "SALES", std::string(21, 'B') }, "X\n", 1 },
        { { "user", "SALES", "BOB" }, std::string(15, 'P') + "\n", 1 },
        { { "user", "NOSUCH", "BOB" }, "BRAVO22\n", 2 },
        { { "domain", "SALES" }, "", 1 },
        { { "domain", std::string(16, 'D'), "DC" }, "", 1 },
        { { "domain", "SALES", "SALESDC", "--max-age=soon" }, "", 1 },
        { { "list", "NOSUCH" }, "", 2 },
        { { "frobnicate" }, "", 1 },
    };
    for (const Case& c : cases) {
        AdminRun r = Admin(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(r.out.find("BRAVO22"), std::string::npos);
        EXPECT_EQ(r.err.find("BRAVO22"), std::string::npos);
    }
    // One comparison after the loop covers all rows: none of them may have altered the file.
    EXPECT_EQ(read_host_file("LANMAN/DOMAINS/SALES.DOM"), before);
}

TEST_F(NetAdmin, TheDomainDirectoryIsAMachineSetting) {
    Setting("Domains", "C:\\NET");
    ASSERT_EQ(Admin({ "domain", "HQ", "HQDC" }).status, 0);
    EXPECT_NE(read_host_file("NET/HQ.DOM").find("Controller=HQDC\r\n"), std::string::npos);
    char buffer[20] = {};
    // The provider in this process must find what the netadmin process wrote; "\\HQDC" with its
    // NUL takes 7 of the 20 bytes.
    EXPECT_EQ(dcname(nullptr, "HQ", buffer, sizeof buffer), NETAPI_OK);
    EXPECT_STREQ(buffer, "\\\\HQDC");
}

} // namespace
