// Open DOS files: a host descriptor behind the machine's path resolution,
// with the write checks and error numbers of the whole-file services.
#include "win/dos_file.h"

#include "dos/machine_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace dos {

using namespace detail;

// Holds one host descriptor as an open DOS file; m_fd is -1 while it is closed, and the operations
// then answer ERR_INVALID_HANDLE. open() resolves the path and makes the write checks once, and
// later calls are checked against the stored access. m_written remembers that the content changed
// until close() uses it to set the archive bit through m_host. Destruction closes the file too but
// loses the result, so a caller that needs to see a failing close must call close() itself.
OpenFile::~OpenFile() { close(); }

// The source is left with -1, so its destructor neither closes the descriptor nor touches the
// attributes.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_access(other.m_access), m_written(other.m_written),
      m_host(std::move(other.m_host)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    // Without this test, assigning a file to itself would close it.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_access = other.m_access;
        m_written = other.m_written;
        m_host = std::move(other.m_host);
    }
    return *this;
}

static int open_flags(Access access) {
    switch (access) {
    case Access::read:
        return O_RDONLY;
    case Access::write:
        return O_WRONLY;
    case Access::read_write:
        break;
    }
    return O_RDWR;
}

WORD OpenFile::open(std::string_view path, Access access, Disposition disposition) {
    // The previous file is closed even if this open then fails.
    close();
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    // Creating or truncating changes the file even under read access, so it needs the write checks
    // too.
    bool writing = access != Access::read || disposition == Disposition::create_truncate;
    if (writing)
        if (WORD err = check_writable(r))
            return err;
    struct stat st {};
    bool exists = ::stat(r.host.c_str(), &st) == 0;
    // Reads skip check_writable, and the host would let a directory be opened for reading, so it
    // is refused here.
    if (exists && S_ISDIR(st.st_mode))
        return ERR_ACCESS_DENIED;
    int flags = open_flags(access) | O_CLOEXEC;
    std::string host = r.host;
    if (disposition == Disposition::create_truncate) {
        flags |= O_CREAT | O_TRUNC;
        // A new file gets an upper-case name, while an existing one is truncated under its own
        // spelling.
        host = creation_host(r);
    }
    int fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    m_fd = fd;
    m_access = access;
    // Truncation alone counts as a change, even if nothing is written afterwards.
    m_written = disposition == Disposition::create_truncate;
    m_host = host;
    return ERR_OK;
}

// Loops over short host reads, so fewer bytes than asked with ERR_OK means the end of the file:
// asking for 100 with 30 left gives done = 30. After an error, done still counts the bytes already
// read.
WORD OpenFile::read(void* buffer, std::size_t count, std::size_t& done) {
    done = 0;
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    if (m_access == Access::write)
        return ERR_ACCESS_DENIED;
    auto* out = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return error_from_errno(errno, ERR_FILE_NOT_FOUND);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return ERR_OK;
}

WORD OpenFile::write(const void* buffer, std::size_t count) {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    if (m_access == Access::read)
        return ERR_ACCESS_DENIED;
    const auto* in = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t n = ::write(m_fd, in, count);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress is treated as a failure, or the loop could run for ever.
        if (n <= 0)
            return ERR_ACCESS_DENIED;
        in += n;
        count -= static_cast<std::size_t>(n);
    }
    m_written = true;
    return ERR_OK;
}

// Each origin is turned into an absolute target; for the start of the file the base stays 0.
// Positions past the end are accepted, and the file does not grow until something is written
// there.
WORD OpenFile::seek(long offset, Origin origin, DWORD& position) {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    DWORD base = 0;
    if (origin == Origin::current) {
        // The parameter hides the method of the same name, hence this->.
        if (WORD err = this->position(base))
            return err;
    } else if (origin == Origin::end) {
        if (WORD err = length(base))
            return err;
    }
    // The wider signed type lets a negative target show: base 10 with offset -20 gives -10 and
    // ERR_NEGATIVE_SEEK, where DWORD arithmetic would wrap. The file position has not moved by
    // then.
    long long target = static_cast<long long>(base) + offset;
    if (target < 0)
        return ERR_NEGATIVE_SEEK;
    off_t at = ::lseek(m_fd, static_cast<off_t>(target), SEEK_SET);
    if (at < 0)
        return ERR_ACCESS_DENIED;
    position = static_cast<DWORD>(at);
    return ERR_OK;
}

WORD OpenFile::position(DWORD& position) const {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    // A move of 0 from the current place reports the offset without changing it.
    off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at < 0)
        return ERR_ACCESS_DENIED;
    position = static_cast<DWORD>(at);
    return ERR_OK;
}

WORD OpenFile::length(DWORD& length) const {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    struct stat st {};
    // Asking the descriptor instead of m_host keeps the answer right after a rename.
    if (::fstat(m_fd, &st) != 0)
        return ERR_ACCESS_DENIED;
    length = static_cast<DWORD>(st.st_size);
    return ERR_OK;
}

// Growing the file fills the new part with zeros, and the file position stays where it was in
// either direction.
WORD OpenFile::set_length(DWORD length) {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    if (m_access == Access::read)
        return ERR_ACCESS_DENIED;
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return ERR_ACCESS_DENIED;
    m_written = true;
    return ERR_OK;
}

WORD OpenFile::flush() {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    return ERR_OK; // writes go straight to the host file
}

WORD OpenFile::close() {
    if (m_fd < 0)
        return ERR_INVALID_HANDLE;
    // The member is cleared before the host call, so a failed close is not tried again on a number
    // that may by then belong to another file.
    int fd = std::exchange(m_fd, -1);
    bool closed = ::close(fd) == 0;
    // As a replaced file does: stored bits gain the archive bit; a file
    // without stored bits already reads as archived.
    if (m_written)
        if (std::optional<BYTE> bits = stored_bits(m_host))
            store_bits(m_host, static_cast<BYTE>(*bits | A_ARCH));
    // The host may report a delayed write error only at close, so the result is passed on once the
    // attributes are done.
    return closed ? ERR_OK : ERR_ACCESS_DENIED;
}

} // namespace dos
