// The DDE server of the interpreter window: one DDEML instance, one service,
// one topic, two poke items; every accepted poke goes to the window.
#include "interpwin/dde_server.h"

#include <cstring>
#include <vector>

namespace {

// One limit serves both ways in: names read from string handles and the bytes taken from a poke.
constexpr DWORD kDdeBuffer = 1024;

KavDdeTarget* pMainWindow = nullptr;
DWORD dwDDEInst = 0;

// The buffer starts as zeros, so a handle that yields no text gives an empty string, which matches
// neither the topic nor an item.
std::string QueryText(HSZ hsz) {
    char buffer[kDdeBuffer] = {};
    DdeQueryString(dwDDEInst, hsz, buffer, kDdeBuffer, CP_WINANSI);
    buffer[kDdeBuffer - 1] = '\0';
    return buffer;
}

} // namespace

RunKvsRequest SplitRunKvs(const unsigned char* bytes, std::size_t count) {
    if (count > kDdeBuffer)
        count = kDdeBuffer;
    const auto* text = reinterpret_cast<const char*>(bytes);
    // The text ends at the first NUL or at count, so poked data need not be terminated.
    const std::string whole(text, ::strnlen(text, count));
    // Only the first comma splits: "C:\A.KVS, Setup,2" gives the title " Setup,2", its space and
    // second comma kept.
    const std::size_t comma = whole.find(',');
    if (comma == std::string::npos)
        return { whole, {} };
    return { whole.substr(0, comma), whole.substr(comma + 1) };
}

HDDEDATA DdeCallback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, DWORD, DWORD) {
    // DDEML matches names without regard to case; comparing the text here makes the topic
    // case-sensitive. On a connect hsz1 is the topic, on a poke hsz2 is the item.
    if (type == XTYP_CONNECT)
        return static_cast<HDDEDATA>(QueryText(hsz1) == "KavInterfaceTopic" ? 1 : 0);
    if (type != XTYP_POKE || !pMainWindow)
        return 0;
    const std::string item = QueryText(hsz2);
    if (item == "RunKVS") {
        unsigned char buffer[kDdeBuffer] = {};
        const DWORD got = DdeGetData(data, buffer, kDdeBuffer, 0);
        const RunKvsRequest request = SplitRunKvs(buffer, got);
        // The poke is acknowledged only after RunDdeProgram returns, so the client waits that
        // long.
        pMainWindow->RunDdeProgram(request.program, request.title);
        return static_cast<HDDEDATA>(DDE_FACK);
    }
    if (item == "Close") {
        pMainWindow->CloseRequest();
        return static_cast<HDDEDATA>(DDE_FACK);
    }
    return 0;
}

void InitializeDdeServer(KavDdeTarget* window) {
    pMainWindow = window;
    dwDDEInst = 0;
    // Requests are not filtered out here; they reach the callback and get its final 0.
    const DWORD flags = CBF_FAIL_ADVISES | CBF_FAIL_EXECUTES | CBF_SKIP_CONNECT_CONFIRMS | CBF_SKIP_REGISTRATIONS |
                        CBF_SKIP_UNREGISTRATIONS;
    if (DdeInitialize(&dwDDEInst, DdeCallback, flags, 0) != DMLERR_NO_ERROR) {
        // A zero instance tells CleanupDdeServer that there is nothing to unregister.
        dwDDEInst = 0;
        return;
    }
    HSZ service = DdeCreateStringHandle(dwDDEInst, "KavInterfaceServer", CP_WINANSI);
    if (!DdeNameService(dwDDEInst, service, 0, DNS_REGISTER)) {
        DdeFreeStringHandle(dwDDEInst, service);
        DdeUninitialize(dwDDEInst);
        dwDDEInst = 0;
        return;
    }
    DdeFreeStringHandle(dwDDEInst, service);
}

void CleanupDdeServer() {
    if (dwDDEInst != 0) {
        // A null name unregisters every service name of this instance, which must still exist for
        // the call.
        DdeNameService(dwDDEInst, 0, 0, DNS_UNREGISTER);
        DdeUninitialize(dwDDEInst);
        dwDDEInst = 0;
    }
    pMainWindow = nullptr;
}
