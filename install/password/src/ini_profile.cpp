// The install group's profile by its setting: its name read into 256
// characters, as every caller of the setting reads it.
#include "ini_profile.h"

#include "zelenvw.h"

namespace kelvan {

namespace {

constexpr DWORD INIFILE_SIZE = 256;
constexpr WORD NOT_OPENED = 1;

} // namespace

IniProfile::IniProfile() {
    char inifile[INIFILE_SIZE] = {};
    DWORD size = sizeof inifile;
    if (const WORD code = GETINFO("INIFILE", inifile, &size); code != 0) {
        m_status = code;
        return;
    }
    m_handle = ZELOPENPROFILE(0, inifile);
    if (m_handle == 0)
        m_status = NOT_OPENED;
}

IniProfile::~IniProfile() {
    if (m_handle != 0)
        ZELCLOSEPROFILE(m_handle);
}

} // namespace kelvan
