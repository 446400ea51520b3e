// The install group's profile, the file the setting "INIFILE" names, held
// open for as long as the object lives.
#pragma once

#include "win/types.h"

namespace kelvan {

class IniProfile {
public:
    // Looks the file up and opens it.
    IniProfile();
    ~IniProfile();
    IniProfile(const IniProfile&) = delete;
    IniProfile& operator=(const IniProfile&) = delete;

    // 0 when it is open; GETINFO's code when the setting cannot be read; 1
    // when the profile cannot be opened.
    WORD Status() const { return m_status; }
    // The handle of the open profile (0 when it is not open).
    DWORD Handle() const { return m_handle; }

private:
    WORD m_status { 0 };
    DWORD m_handle { 0 };
};

} // namespace kelvan
