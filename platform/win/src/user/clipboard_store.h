// The desktop's clipboard record: who has it open, who owns it and the data
// by format, in a file of the desktop directory changed under its lock.
#pragma once

#include "win/user.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace user {

struct ClipboardRecord {
    int open_pid { 0 };     // 0 when closed
    std::uint64_t open_start { 0 }; // the holder's start time, against pid reuse
    HWND open_hwnd { 0 };
    int owner_pid { 0 };
    std::uint64_t owner_start { 0 };
    HWND owner { 0 };
    std::map<UINT, std::string> formats;
};

// Runs f on the record under the lock, writing it back when f returns true.
// A holder or owner that ended is forgotten first. False when the desktop
// directory cannot be used.
bool with_clipboard(const std::function<bool(ClipboardRecord&)>& f);

} // namespace user
