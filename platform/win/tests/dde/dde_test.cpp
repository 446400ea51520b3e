// DDEML: string and data handles, a server and a client in one program, and
// a server program reached from this process and from ddepoke.
#include "machine_fixture.h"
#include "peer_requests.h"
#include "win/testdriver.h"

#include <windows.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Tests DDEML at three distances: handles within one instance, a server and a client instance
// inside this process, and a separate w16peer program spoken to directly or through ddepoke. In
// the in-process case server_callback records each transaction type and the last poked text in
// static members, which the test then compares. For the separate server the evidence is its window
// title, which a poke to Title changes. Servers started by a test are remembered and shut down in
// TearDown before the process state is reset.
class DdeTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        w16drive::reset_process();
        log.clear();
    }
    void TearDown() override {
        for (HINSTANCE i : m_started) {
            if (HWND h = w16drive::find_window("W16Peer", nullptr, 0))
                PostMessage(h, PEER_QUIT, 0, 0);
            // PEER_QUIT is only posted, so the peer ends in its own time. Waiting for its module
            // usage to reach zero, at most 200 * 10 ms = 2 seconds, keeps it from lingering into
            // the next test.
            for (int n = 0; n < 200 && GetModuleUsage(i); ++n)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    HWND start_server(const std::string& service) {
        HINSTANCE i = static_cast<HINSTANCE>(WinExec(("w16peer dde " + service).c_str(), SW_SHOW));
        // WinExec returns an instance handle from 32 upwards and an error code below that.
        EXPECT_GE(i, 32);
        m_started.push_back(i);
        // The peer's window title repeats its arguments, such as "dde W16Srv", which tells it
        // apart from other peers of the same class. Callers must check for zero.
        return FindWindow("W16Peer", ("dde " + service).c_str());
    }

public:
    // Static because a DDEML callback is a plain function with no pointer to the running test.
    static std::vector<UINT> log;
    static DWORD server_inst;
    static std::string poked;

private:
    std::vector<HINSTANCE> m_started;
};

std::vector<UINT> DdeTest::log;
DWORD DdeTest::server_inst = 0;
std::string DdeTest::poked;

// Plays the server. It accepts any topic, refuses pokes to the item Busy, stores other poked text
// and answers each request with the same string. Types without a case are logged too and get 0.
HDDEDATA server_callback(UINT type, UINT, HCONV, HSZ, HSZ item, HDDEDATA data, DWORD, DWORD) {
    DdeTest::log.push_back(type);
    char name[64] = {};
    // The second string handle names the item for pokes and requests. For a connect it is the
    // service, which that branch doesn't use.
    DdeQueryString(DdeTest::server_inst, item, name, sizeof name, CP_WINANSI);
    switch (type) {
    case XTYP_CONNECT: return TRUE;
    case XTYP_POKE: {
        if (std::string(name) == "Busy")
            return DDE_FBUSY;
        char text[64] = {};
        // One byte less than the buffer, so the zero fill leaves a NUL even when 63 bytes arrive
        // without one.
        DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
        DdeTest::poked = text;
        return DDE_FACK;
    }
    case XTYP_REQUEST:
        // Seven bytes are the six letters of the answer and its NUL, so the client can read the
        // data as a C string.
        return DdeCreateDataHandle(DdeTest::server_inst, reinterpret_cast<LPBYTE>(const_cast<char*>("answer")), 7, 0,
                                   item, CF_TEXT, 0);
    default: return 0;
    }
}

HDDEDATA quiet_callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return 0; }

// Returns the exit status of ddepoke, or -1 if it couldn't be started or was ended by a signal; -1
// matches none of the expected statuses.
int run_ddepoke(const std::vector<std::string>& args) {
    // Looks beside the running test binary, so the current directory doesn't matter.
    std::string exe = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ddepoke").string();
    std::vector<char*> argv { exe.data() };
    // argv wants writable char pointers, which const args can't give. The copy isn't resized after
    // the pointers are taken, so they stay valid through the spawn.
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(DdeTest, StringHandlesAreSharedCaseInsensitiveNames) {
    DWORD inst = 0;
    ASSERT_EQ(DdeInitialize(&inst, quiet_callback, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ a = DdeCreateStringHandle(inst, "RunKVS", CP_WINANSI);
    HSZ b = DdeCreateStringHandle(inst, "RUNKVS", CP_WINANSI);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);
    char buf[5];
    // A null buffer asks for the length alone, without the NUL: 6 for RunKVS. With five bytes,
    // four letters and the NUL fit, so the next call returns 4.
    EXPECT_EQ(DdeQueryString(inst, a, nullptr, 0, CP_WINANSI), 6u);
    EXPECT_EQ(DdeQueryString(inst, a, buf, sizeof buf, CP_WINANSI), 4u) << "cut to the buffer";
    EXPECT_STREQ(buf, "RunK");
    EXPECT_TRUE(DdeFreeStringHandle(inst, a));
    EXPECT_TRUE(DdeFreeStringHandle(inst, b));
    // Equal names share one handle, but each create counts: two creates allow two frees, and the
    // third fails.
    EXPECT_FALSE(DdeFreeStringHandle(inst, b)) << "freed twice";
    EXPECT_EQ(DdeCreateStringHandle(inst, "", CP_WINANSI), 0u);
    EXPECT_EQ(DdeCreateStringHandle(999, "x", CP_WINANSI), 0u) << "no such instance";
    EXPECT_TRUE(DdeUninitialize(inst));
    EXPECT_FALSE(DdeUninitialize(inst));
}

TEST_F(DdeTest, DataHandlesHoldTheirBytes) {
    DWORD inst = 0;
    DdeInitialize(&inst, quiet_callback, APPCMD_CLIENTONLY, 0);
    BYTE bytes[] = { 'a', 'b', 'c', 'd' };
    HDDEDATA h = DdeCreateDataHandle(inst, bytes, 4, 0, 0, CF_TEXT, 0);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(DdeGetData(h, nullptr, 0, 0), 4u);
    BYTE out[8] = {};
    // Two bytes from offset 1 of abcd are b and c. The return value counts the bytes copied, while
    // the null buffer above yields the full size.
    EXPECT_EQ(DdeGetData(h, out, 2, 1), 2u);
    EXPECT_EQ(out[0], 'b');
    EXPECT_EQ(out[1], 'c');
    EXPECT_EQ(DdeGetData(h, out, 8, 9), 0u) << "offset past the end";
    EXPECT_TRUE(DdeFreeDataHandle(h));
    EXPECT_FALSE(DdeFreeDataHandle(h));
    EXPECT_EQ(DdeGetData(h, out, 8, 0), 0u);
    DdeUninitialize(inst);
}

TEST_F(DdeTest, ServerAndClientInOneProgram) {
    // The two skip flags keep register and unregister notices away from the callback, otherwise
    // they would turn up in the log compared below.
    ASSERT_EQ(DdeInitialize(&server_inst, server_callback, CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0),
              static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ service = DdeCreateStringHandle(server_inst, "Kvi", CP_WINANSI);
    ASSERT_NE(DdeNameService(server_inst, service, 0, DNS_REGISTER), 0u);
    DWORD client = 0;
    DdeInitialize(&client, quiet_callback, APPCMD_CLIENTONLY, 0);
    // Written in other case than the registered Kvi, so the connection also proves that service
    // names match regardless of case.
    HSZ svc = DdeCreateStringHandle(client, "KVI", CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(client, "System", CP_WINANSI);
    HSZ item = DdeCreateStringHandle(client, "RunKVS", CP_WINANSI);
    HSZ busy = DdeCreateStringHandle(client, "Busy", CP_WINANSI);
    HCONV conv = DdeConnect(client, svc, topic, nullptr);
    ASSERT_NE(conv, 0u);
    char data[] = "C:\\SETUP.KVS";
    DWORD result = 0;
    // sizeof counts the closing NUL, so the server receives a complete C string. A timeout of 1000
    // milliseconds makes the call wait for the answer instead of returning at once.
    EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), sizeof data, conv, item, CF_TEXT, XTYP_POKE, 1000,
                                   &result),
              static_cast<HDDEDATA>(TRUE));
    EXPECT_EQ(result, static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(poked, "C:\\SETUP.KVS");
    EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), sizeof data, conv, busy, CF_TEXT, XTYP_POKE, 1000,
                                   &result),
              0u);
    // The transaction itself returns zero for a busy server, so the reason has to be read from the
    // result flags.
    EXPECT_EQ(result, static_cast<DWORD>(DDE_FBUSY));
    EXPECT_EQ(DdeGetLastError(client), static_cast<UINT>(DMLERR_NOTPROCESSED));
    HDDEDATA answer = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
    char text[16] = {};
    EXPECT_EQ(DdeGetData(answer, reinterpret_cast<LPBYTE>(text), sizeof text, 0), 7u);
    EXPECT_STREQ(text, "answer");
    EXPECT_TRUE(DdeDisconnect(conv));
    EXPECT_FALSE(DdeDisconnect(conv));
    EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), sizeof data, conv, item, CF_TEXT, XTYP_POKE, 1000,
                                   &result),
              0u) << "the conversation is over";
    // The busy poke is logged like the accepted one, giving two XTYP_POKE entries. The poke sent
    // after the disconnect adds none, since it fails before reaching the server.
    std::vector<UINT> expected { XTYP_CONNECT, XTYP_CONNECT_CONFIRM, XTYP_POKE, XTYP_POKE, XTYP_REQUEST, XTYP_DISCONNECT };
    EXPECT_EQ(log, expected);
    HSZ other = DdeCreateStringHandle(client, "Other", CP_WINANSI);
    EXPECT_EQ(DdeConnect(client, other, topic, nullptr), 0u) << "nobody serves it";
    EXPECT_EQ(DdeGetLastError(client), static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
    // A zero name with DNS_UNREGISTER withdraws every name this instance registered.
    DdeNameService(server_inst, 0, 0, DNS_UNREGISTER);
    EXPECT_EQ(DdeConnect(client, svc, topic, nullptr), 0u) << "the name was taken back";
    DdeUninitialize(client);
    DdeUninitialize(server_inst);
}

TEST_F(DdeTest, PokeReachesAServerProgramAndItsAnswerComesBack) {
    HWND server = start_server("W16Srv");
    ASSERT_NE(server, 0);
    DWORD client = 0;
    DdeInitialize(&client, quiet_callback, APPCMD_CLIENTONLY, 0);
    HSZ svc = DdeCreateStringHandle(client, "w16srv", CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(client, "System", CP_WINANSI);
    HSZ wrong_topic = DdeCreateStringHandle(client, "Other", CP_WINANSI);
    HSZ item = DdeCreateStringHandle(client, "Title", CP_WINANSI);
    // The service name is right, so only the topic can be the cause of the refusal.
    EXPECT_EQ(DdeConnect(client, svc, wrong_topic, nullptr), 0u) << "the server refuses the topic";
    HCONV conv = DdeConnect(client, svc, topic, nullptr);
    ASSERT_NE(conv, 0u);
    char data[] = "Poked title";
    DWORD result = 0;
    EXPECT_NE(DdeClientTransaction(reinterpret_cast<LPBYTE>(data), sizeof data, conv, item, CF_TEXT, XTYP_POKE, 1000,
                                   &result),
              0u);
    EXPECT_EQ(result, static_cast<DWORD>(DDE_FACK));
    char title[64];
    // The server makes the poked text its window title, so the effect in the other program can be
    // read from here.
    GetWindowText(server, title, sizeof title);
    EXPECT_STREQ(title, "Poked title");
    HDDEDATA answer = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
    char text[64] = {};
    DdeGetData(answer, reinterpret_cast<LPBYTE>(text), sizeof text, 0);
    EXPECT_STREQ(text, "Poked title");
    DdeDisconnect(conv);
    DdeUninitialize(client);
}

TEST_F(DdeTest, DdepokeReportsWhatTheServerDid) {
    HWND server = start_server("W16Srv");
    ASSERT_NE(server, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Exit statuses of ddepoke: 0 for a poke the server took, 3 for one it refused, 2 when no such
    // service answers and 1 for too few arguments.
    const Case cases[] = {
        { { "W16Srv", "System", "Title", "From ddepoke" }, 0 },
        { { "W16Srv", "System", "Refuse", "x" }, 3 },
        { { "NoSuchService", "System", "Title", "x" }, 2 },
        { { "W16Srv", "System" }, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_ddepoke(c.args), c.status) << c.args[0] << " " << c.args.size();
    char title[64];
    // Only the first case may change the title. Had a later one got through, its x would stand
    // here instead.
    GetWindowText(server, title, sizeof title);
    EXPECT_STREQ(title, "From ddepoke");
}
