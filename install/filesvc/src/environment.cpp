// Access to the environment library: version check and the registry profile.
#include "environment.h"

#include "zelcopy.h"
#include "zelenvw.h"

#include <cstring>

namespace zelcopy {

// Wraps the environment library so that the service sees result codes and bools. The version check
// compares the whole text with "2.00", so a later version is refused as well. A RegistryProfile
// must be opened before its queries and writes, which all use the handle that open stores and the
// destructor closes.
WORD check_zelenv_version() {
    char version[80] = {};
    ZELGETVERSION(version);
    version[sizeof version - 1] = '\0';
    return std::strcmp(version, "2.00") == 0 ? ZC_OK : ZC_ERR_ENVVERSION;
}

RegistryProfile::~RegistryProfile() {
    if (m_handle != 0)
        ZELCLOSEPROFILE(m_handle);
}

WORD RegistryProfile::open(WORD* inifile_code) {
    char inifile[256] = {};
    DWORD size = sizeof inifile;
    if (WORD code = GETINFO("INIFILE", inifile, &size); code != 0) {
        if (inifile_code)
            *inifile_code = code;
        return ZC_ERR_INIFILE;
    }
    // GETINFO fills the buffer, so the last byte is forced to end the text before it is used as a
    // path.
    inifile[sizeof inifile - 1] = '\0';
    m_handle = ZELOPENPROFILE(0, inifile);
    return m_handle != 0 ? ZC_OK : ZC_ERR_OPENREGISTRY;
}

bool RegistryProfile::query_size(const char* section, const char* key, DWORD& size) const {
    return ZELQUERYPROFILESIZE(m_handle, section, key, &size) != 0;
}

bool RegistryProfile::query_data(const char* section, const char* key, char* buffer, DWORD& size) const {
    return ZELQUERYPROFILEDATA(m_handle, section, key, buffer, &size) != 0;
}

bool RegistryProfile::write_data(const char* section, const char* key, const char* data, DWORD length) const {
    return ZELWRITEPROFILEDATA(m_handle, section, key, data, length) != 0;
}

} // namespace zelcopy
