// An open DOS file: a handle kept open for reading, writing and seeking,
// with the checks and DOS error numbers of the machine's other file services.
#pragma once

#include "win/dos.h"
#include "win/types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

// DOS's error for a seek before the start of a file.
constexpr WORD ERR_NEGATIVE_SEEK = 131;

enum class Access : BYTE { read, write, read_write };

// How an open treats the file that is there.
enum class Disposition : BYTE {
    open_existing,   // ERR_FILE_NOT_FOUND when missing
    create_truncate, // made when missing (its name in upper case), emptied when there
};

enum class Origin : BYTE { begin, current, end };

// Owns one host descriptor; closed by close() or the destructor. Every call
// answers ERR_OK or a DOS error; a closed handle answers ERR_INVALID_HANDLE.
class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // Opening for writing refuses a read-only file or a directory (5) and a
    // file in use (32); a missing directory gives 3, an unmapped drive 15.
    WORD open(std::string_view path, Access access, Disposition disposition);
    bool is_open() const { return m_fd >= 0; }

    // `done` is what was read; 0 at the end of the file.
    WORD read(void* buffer, std::size_t count, std::size_t& done);
    WORD write(const void* buffer, std::size_t count);
    // A position before the start of the file is refused with
    // ERR_NEGATIVE_SEEK and the position stays where it was.
    WORD seek(long offset, Origin origin, DWORD& position);
    WORD position(DWORD& position) const;
    WORD length(DWORD& length) const;
    WORD set_length(DWORD length);
    WORD flush();
    // Closing a written file gives it the archive attribute.
    WORD close();

private:
    int m_fd { -1 };
    Access m_access { Access::read };
    bool m_written { false };
    std::string m_host;
};

} // namespace dos
