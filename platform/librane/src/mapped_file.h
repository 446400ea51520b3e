// A file mapped read-only and shared, so that any number of programs read
// one book at once and only the pages a call touches are brought in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace librane {

class MappedFile {
public:
    // errno-style result in *error when the file cannot be opened or mapped
    // (ENOENT for a missing file).
    static std::unique_ptr<MappedFile> open(const std::string& host_path, int* error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::int64_t modified() const { return m_modified; } // seconds since the epoch

private:
    MappedFile() = default;
    const std::uint8_t* m_data { nullptr };
    std::size_t m_size { 0 };
    std::int64_t m_modified { 0 };
};

} // namespace librane
