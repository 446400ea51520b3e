// A book file's bytes: a large file mapped read-only and shared, so that only
// the pages a call touches are brought in; a small one read into memory, its
// start at once and the rest when asked for.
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
    // The same over a descriptor open for reading, which it takes over.
    static std::unique_ptr<MappedFile> adopt(int fd, int* error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // All size() bytes, of which only the first loaded() may be read.
    const std::uint8_t* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t loaded() const { return m_loaded; }
    std::int64_t modified() const { return m_modified; } // seconds since the epoch

    // Reads the bytes up to `end`; false when the file no longer has them,
    // which are then zeros.
    bool load(std::size_t end);

private:
    MappedFile() = default;
    const std::uint8_t* m_data { nullptr };
    std::size_t m_size { 0 };
    std::size_t m_loaded { 0 };
    std::int64_t m_modified { 0 };
    // A small file is read instead: a mapping costs more than the read (its
    // set-up, the faults of its pages and its removal). The file stays open
    // until the last of it is read.
    std::unique_ptr<std::uint8_t[]> m_copy;
    int m_fd { -1 };
};

} // namespace librane
