// A machine prepared for the file service: the settings LOCAL, REMOTE,
// OLDCONFIG and INIFILE, the updater on the REMOTE share, a CR LF
// AUTOEXEC.BAT, and the library's per-process state forgotten as a fresh load
// of the library would.
#pragma once

#include "machine_fixture.h"

#include "win/types.h"

#include <map>
#include <string>

namespace zelcopy::testing {

inline const std::string AUTOEXEC_BEFORE = "@ECHO OFF\r\nPATH C:\\DOS;C:\\WINDOWS\r\nWIN\r\n";
inline const std::string UPDATER_LINE = "C:\\LOCAL\\ZELSTAGE\\ZELUPDTF.EXE C:\\OLDCFG\r\n";
inline const std::string UPDATER_BYTES = "updater program";

// One stored registry record: source NUL, destination NUL, flags low byte
// first.
inline std::string record(const std::string& source, const std::string& dest, DWORD flags) {
    std::string bytes = source + '\0' + dest + '\0';
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((flags >> shift) & 0xFF);
    return bytes;
}

class ServiceTest : public w16test::MachineTest {
protected:
    void SetUp() override;

    // Sets (or, with a null value, removes) a setting of the machine.
    void set_setting(const std::string& name, const char* value);
    bool host_exists(const std::string& rel) const;
    // Host bytes of the stage log, empty when it does not exist.
    std::string stage_log() const;
    BYTE attributes(const std::string& dos_path) const;

private:
    std::string m_base_settings;
    std::map<std::string, std::string> m_settings;
};

} // namespace zelcopy::testing
