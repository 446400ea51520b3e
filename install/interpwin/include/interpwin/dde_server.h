// The window's DDE server "KavInterfaceServer": the topic
// "KavInterfaceTopic" takes the pokes "RunKVS" (path[,title]) and "Close".
#pragma once

#include "win/ddeml.h"

#include <cstddef>
#include <string>

// Who receives the server's pokes.
class KavDdeTarget {
public:
    virtual ~KavDdeTarget() = default;
    virtual void RunDdeProgram(const std::string& program, const std::string& title) = 0;
    virtual void CloseRequest() = 0;
};

struct RunKvsRequest {
    std::string program;
    std::string title;
};

// The program and title of poked bytes: the text up to its NUL (or the
// first 1024 bytes), cut at its first comma.
RunKvsRequest SplitRunKvs(const unsigned char* bytes, std::size_t count);

void InitializeDdeServer(KavDdeTarget* window);
void CleanupDdeServer();
HDDEDATA DdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                              DWORD data1, DWORD data2);
