// The DDE server: the topic and items it takes, how poked data splits into
// program and title, and pokes from ddepoke run as this user and another.
#include "interpwin/dde_server.h"

#include "ddepoke_run.h"
#include "machine_fixture.h"

#include <windows.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the window and records what the server passes on, so a test can tell a refused
// poke from one that was delivered.
struct FakeTarget : KavDdeTarget {
    void RunDdeProgram(const std::string& program, const std::string& title) override {
        runs.push_back({ program, title });
    }
    void CloseRequest() override { ++closes; }
    std::vector<RunKvsRequest> runs;
    int closes{ 0 };
};

// DdeInitialize needs a callback, but the client side of these tests has nothing to answer.
HDDEDATA quiet(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return 0; }

class DdeServerTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The server must have its service registered before a test connects. TearDown goes the
        // other way, ending the client before the server it talks to.
        InitializeDdeServer(&target);
        DdeInitialize(&client, quiet, APPCMD_CLIENTONLY, 0);
    }
    void TearDown() override {
        DdeUninitialize(client);
        CleanupDdeServer();
        MachineTest::TearDown();
    }
    // Returns 0 when the server refuses the topic.
    HCONV Connect(const char* topic) {
        HSZ service = DdeCreateStringHandle(client, "KavInterfaceServer", CP_WINANSI);
        HSZ t = DdeCreateStringHandle(client, topic, CP_WINANSI);
        HCONV conv = DdeConnect(client, service, t, nullptr);
        // Names are shared without regard to case: a name made first in
        // another case would be read back in that case.
        DdeFreeStringHandle(client, t);
        DdeFreeStringHandle(client, service);
        return conv;
    }
    // The length is sent as given, so a terminating NUL reaches the server only if the caller
    // counted it in bytes. The result is true only if the server acknowledged the poke within 1000
    // milliseconds.
    bool Poke(HCONV conv, const char* item, const std::string& bytes) {
        HSZ i = DdeCreateStringHandle(client, item, CP_WINANSI);
        // The transaction takes a pointer to writable data, hence the copy.
        std::string data = bytes;
        DWORD result = 0;
        const bool taken = DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()),
                                                static_cast<DWORD>(data.size()), conv, i, CF_TEXT, XTYP_POKE, 1000,
                                                &result) != 0;
        DdeFreeStringHandle(client, i);
        return taken;
    }
    FakeTarget target;
    DWORD client{ 0 };
};

TEST(SplitRunKvs, ProgramAndTitle) {
    struct Case {
        std::string data;
        std::string program;
        std::string title;
    };
    // The explicit lengths keep the NULs inside the strings; built from the bare literal, each
    // would end before its first NUL. The cases show that leading spaces stay, bytes after a NUL
    // are dropped, and 2000 bytes without a NUL are cut to 1024.
    const Case cases[] = {
        { std::string("C:\\SETUP\\A.KVS,Setup\0", 21), "C:\\SETUP\\A.KVS", "Setup" },
        { std::string("C:\\SETUP\\A.KVS,\0", 16), "C:\\SETUP\\A.KVS", "" },
        { std::string("C:\\A.KVS\0", 9), "C:\\A.KVS", "" },
        { std::string("C:\\A.KVS, Setup,2\0", 18), "C:\\A.KVS", " Setup,2" },
        { std::string("  C:\\A.KVS\0after", 16), "  C:\\A.KVS", "" },
        { std::string("\0", 1), "", "" },
        { std::string(2000, 'A'), std::string(1024, 'A'), "" },
    };
    for (const Case& c : cases) {
        const RunKvsRequest r = SplitRunKvs(reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size());
        // Only the first 40 characters go into a failure message, which keeps the 2000-byte case
        // readable.
        EXPECT_EQ(r.program, c.program) << c.data.substr(0, 40);
        EXPECT_EQ(r.title, c.title) << c.data.substr(0, 40);
    }
}

TEST_F(DdeServerTest, TopicAndItemsAreComparedExactly) {
    // The topic differs only in case, so this fails through the server's own text comparison and
    // not through DDEML's lookup.
    EXPECT_EQ(Connect("kavinterfacetopic"), 0u);
    HCONV conv = Connect("KavInterfaceTopic");
    ASSERT_NE(conv, 0u);
    // The refused item must also leave the target untouched, which the empty list of runs
    // confirms.
    EXPECT_FALSE(Poke(conv, "runkvs", std::string("C:\\A.KVS\0", 9)));
    EXPECT_TRUE(target.runs.empty());
    EXPECT_TRUE(Poke(conv, "RunKVS", std::string("C:\\A.KVS,Setup\0", 15)));
    ASSERT_EQ(target.runs.size(), 1u);
    EXPECT_EQ(target.runs[0].program, "C:\\A.KVS");
    EXPECT_EQ(target.runs[0].title, "Setup");
    // 3000 bytes with no NUL and no comma: the server takes the first 1024 as the program and
    // still acknowledges.
    EXPECT_TRUE(Poke(conv, "RunKVS", std::string(3000, 'x')));
    EXPECT_EQ(target.runs.back().program, std::string(1024, 'x'));
    // Close needs no data; the item's name alone is enough.
    EXPECT_TRUE(Poke(conv, "Close", ""));
    EXPECT_EQ(target.closes, 1);
    HSZ item = DdeCreateStringHandle(client, "RunKVS", CP_WINANSI);
    // The item exists for pokes only. A request for it gets 0 from the callback, so the
    // transaction fails.
    EXPECT_EQ(DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr), 0u);
}

TEST_F(DdeServerTest, DdepokeOfThisUserIsServedAndAnotherUsersIsRefused) {
    // Without a uid the child keeps this process's user. Status 0 means that ddepoke started and
    // ended with success while this process dispatched messages.
    EXPECT_EQ(RunDdepokeServing("RunKVS", "C:\\A.KVS,From ddepoke"), 0);
    ASSERT_EQ(target.runs.size(), 1u);
    EXPECT_EQ(target.runs[0].title, "From ddepoke");
    // The check for the same user has already run by here, so only the second half is skipped.
    if (::getuid() != 0)
        GTEST_SKIP() << "another user needs root to start";
    EXPECT_NE(RunDdepokeServing("RunKVS", "C:\\B.KVS", 65534), 0);
    EXPECT_NE(RunDdepokeServing("Close", "", 65534), 0);
    // A failing exit status alone would not show that the window was left alone; the unchanged
    // counts do, for both items.
    EXPECT_EQ(target.runs.size(), 1u);
    EXPECT_EQ(target.closes, 0);
}

} // namespace
