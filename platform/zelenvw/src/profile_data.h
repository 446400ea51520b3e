// Profile values as bytes. A value is kept in the INI file as its text when
// that text survives a profile read unchanged (the NUL that ends it is not
// stored); anything else (NUL bytes inside, line ends, surrounding blanks or
// quotes, no final NUL) is kept as "{hex}" and two hex digits a byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelenv {

std::string encode_value(std::string_view bytes);
std::string decode_value(std::string_view stored);

// A key's bytes, nothing when the key (or the file) is missing.
std::optional<std::string> read_data(const std::string& file, const char* section, const char* key);
// The section's key names, nothing when it has none.
std::optional<std::vector<std::string>> read_keys(const std::string& file, const char* section);
// Writes the bytes; nothing deletes the key (a null key the section).
bool write_data(const std::string& file, const char* section, const char* key,
                const std::optional<std::string_view>& bytes);

} // namespace zelenv
