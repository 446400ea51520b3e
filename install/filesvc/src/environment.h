// What the file service takes from the environment library: its version and
// the registry profile, opened for the length of one operation.
#pragma once

#include "win/types.h"

#include <string>
#include <string_view>

namespace zelcopy {

// 0, or 23 when the environment library is not version "2.00".
WORD check_zelenv_version();

// The registry profile named by the setting "INIFILE", open while the object
// lives.
class RegistryProfile {
public:
    RegistryProfile() = default;
    ~RegistryProfile();
    RegistryProfile(const RegistryProfile&) = delete;
    RegistryProfile& operator=(const RegistryProfile&) = delete;

    // 0; 16 when "INIFILE" cannot be read; 17 when the profile cannot be
    // opened. inifile_code receives GETINFO's own code when it fails.
    WORD open(WORD* inifile_code = nullptr);

    // The size of a key's value, or of the section's key list (null key);
    // false when there is none.
    bool query_size(const char* section, const char* key, DWORD& size) const;
    // The value, or the key list: size in, the buffer's size; out, the size
    // the profile reports. False on failure.
    bool query_data(const char* section, const char* key, char* buffer, DWORD& size) const;
    // Replaces a key's value; null data with length 0 deletes the key.
    bool write_data(const char* section, const char* key, const char* data, DWORD length) const;

private:
    DWORD m_handle { 0 };
};

} // namespace zelcopy
