// ddepoke SERVICE TOPIC ITEM DATA
// Connects to a DDE server of the desktop and pokes DATA (text, ending in a
// NUL as DDE text does) to ITEM of TOPIC. Exit status: 0 acknowledged,
// 1 wrong arguments, 2 no conversation, 3 the server did not take it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

static HDDEDATA client_callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return 0; }

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: ddepoke SERVICE TOPIC ITEM DATA\n");
        return 1;
    }
    DWORD inst = 0;
    if (DdeInitialize(&inst, client_callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        std::fprintf(stderr, "ddepoke: DDE could not be started\n");
        return 2;
    }
    HSZ service = DdeCreateStringHandle(inst, argv[1], CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(inst, argv[2], CP_WINANSI);
    HSZ item = DdeCreateStringHandle(inst, argv[3], CP_WINANSI);
    int status = 0;
    HCONV conv = DdeConnect(inst, service, topic, nullptr);
    if (!conv) {
        std::fprintf(stderr, "ddepoke: no conversation with %s|%s\n", argv[1], argv[2]);
        status = 2;
    } else {
        std::string data = argv[4];
        DWORD result = 0;
        HDDEDATA done = DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()),
                                             static_cast<DWORD>(data.size() + 1), conv, item, CF_TEXT, XTYP_POKE,
                                             10000, &result);
        if (!done) {
            std::fprintf(stderr, "ddepoke: %s did not take the poke to %s\n", argv[1], argv[3]);
            status = 3;
        }
        DdeDisconnect(conv);
    }
    DdeFreeStringHandle(inst, item);
    DdeFreeStringHandle(inst, topic);
    DdeFreeStringHandle(inst, service);
    DdeUninitialize(inst);
    return status;
}
