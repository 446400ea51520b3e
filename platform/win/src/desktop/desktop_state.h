// The desktop's shared records, kept in one file of the desktop directory
// and changed only under an exclusive lock on it.
#pragma once

#include "desktop/desktop.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

struct ProcessRecord {
    int pid { 0 };
    std::uint64_t start { 0 };   // start time in clock ticks, against pid reuse
    HINSTANCE instance { 0 };    // the program's own instance
    std::string module;          // "FOLIVAR.EXE"
    bool ready { false };        // has a top-level window or waited for input
};

struct InstanceRecord {
    HINSTANCE instance { 0 };
    int pid { 0 };               // -1 while reserved for a program being started
};

struct LeaseRecord {
    WORD base { 0 };
    int pid { 0 };
};

struct AtomRecord {
    ATOM atom { 0 };
    std::uint32_t refs { 0 };
    bool permanent { false };
    std::string name;
};

struct MemoryRecord {
    HGLOBAL handle { 0 };
    std::uint32_t size { 0 };
    std::uint16_t flags { 0 };
};

struct ServiceRecord {           // a DDE service name and the program serving it
    std::string name;
    int pid { 0 };
};

struct State {
    WORD next_instance { INSTANCE_FIRST };
    WORD next_lease { WINDOW_FIRST };
    WORD next_memory { SHARED_MEMORY_FIRST };
    WORD next_atom { ATOM_FIRST };
    HWND active { 0 };                  // the desktop's one active top-level window
    std::vector<ProcessRecord> processes;
    std::vector<InstanceRecord> instances;
    std::vector<LeaseRecord> leases;
    std::vector<TopLevel> top_levels;   // Z order, topmost first
    std::vector<AtomRecord> atoms;
    std::vector<MemoryRecord> memory;
    std::vector<ServiceRecord> services;
};

std::string encode_state(const State& s);
bool decode_state(const std::string& bytes, State& s);

// Whether a recorded process still runs (not ended, not a zombie, and the
// same process, not a later one with its pid).
bool process_alive(int pid, std::uint64_t start);
std::uint64_t process_start(int pid);

// Runs f on the state under the desktop lock, after dropping what dead
// programs left (except atoms and memory, which outlive them), and writes
// the state back when f changed it.
void with_state(const std::function<void(State&)>& f);

// A file of the desktop directory read whole ("" when missing), and
// replaced whole through a new file renamed over it (under the caller's lock).
std::string read_whole(const std::string& path);
void replace_whole(const std::string& path, const std::string& bytes);

// The next free value of a range, round robin from the cursor.
WORD next_free(WORD& cursor, WORD first, WORD last, WORD step, const std::function<bool(WORD)>& in_use);

} // namespace desktop
