// The DDE library's per-process state: instances, data handles and
// conversations. String handles are global atoms, so they mean the same in
// every program.
#pragma once

#include "win/ddeml.h"

#include <map>
#include <string>
#include <vector>

namespace dde {

struct Instance {
    PFNCALLBACK callback { nullptr };
    DWORD flags { 0 };
    UINT last_error { DMLERR_NO_ERROR };
    std::vector<std::string> services;
};

struct DataBlock {
    std::string bytes;
    UINT format { 0 };
    HSZ item { 0 };
};

struct Conversation {
    DWORD inst { 0 };
    bool server { false };
    int peer_pid { 0 };          // the other side's program
    HCONV peer_conv { 0 };       // the other side's handle of it
    HSZ service { 0 };           // atoms this side holds while it lasts
    HSZ topic { 0 };
};

struct State {
    std::map<DWORD, Instance> instances;
    std::map<HDDEDATA, DataBlock> data;
    std::map<HCONV, Conversation> conversations;
    DWORD next_instance { 1 };
    HDDEDATA next_data { 0x10000 };
    HCONV next_conv { 1 };
};

State& state();
Instance* instance(DWORD inst);
HDDEDATA make_data(std::string bytes, UINT format, HSZ item);
std::string atom_text(HSZ hsz);
// Ends every conversation of an instance; the other sides are told.
void end_conversations(DWORD inst);
// Makes the library answer DDE frames from other programs (once).
void serve_peers();

} // namespace dde
