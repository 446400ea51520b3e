// The trace file on the boot drive: opened new at the first switch-on of a
// run of the program, appended to at later ones, marked at each switch-off.
#pragma once

#include "win/dos_file.h"

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

class TraceFile {
public:
    using Clock = std::function<std::time_t()>;

    // The path "?:\KAV.TRA" on the boot drive.
    explicit TraceFile(Clock clock);

    const std::string& Path() const { return m_path; }
    bool IsOpen() const { return m_file.is_open(); }
    // Opens the file (new the first time, at its end later) and writes the
    // start or restart mark with the date; false when it would not open.
    bool Start();
    // Writes the suspension mark with the date and closes the file.
    void Suspend();
    // Writes text as a DOS text stream does (every line feed as CR LF) and
    // flushes it; nothing while the file is closed.
    void Write(std::string_view text);

    // The 24-character date and time of the C library ("Sat Dec 19 15:09:02
    // 1992") and a line feed, in local time.
    static std::string DateText(std::time_t when);

private:
    Clock m_clock;
    std::string m_path;
    dos::OpenFile m_file;
    bool bFirstTrace{ true };
};
