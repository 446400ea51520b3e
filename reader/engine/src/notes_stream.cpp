// Locked notes-file descriptors.
#include "notes_stream.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool write_fully(int fd, const std::string& bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The lock is per open file description, so a second open of the same file
// in this process is refused as well as one in another program.
NotesStream::Open lock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return NotesStream::Open::ok;
    if (errno == EWOULDBLOCK)
        return NotesStream::Open::locked;
    return NotesStream::Open::unlockable;
}

} // namespace

std::unique_ptr<NotesStream> NotesStream::open(const std::string& hostPath, bool update, Open& how) {
    const int fd = ::open(hostPath.c_str(), (update ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        how = errno == ENOENT ? Open::missing : errno == EACCES || errno == EROFS ? Open::refused : Open::failed;
        return nullptr;
    }
    if (update && (how = lock(fd)) != Open::ok) {
        ::close(fd);
        return nullptr;
    }
    how = Open::ok;
    return std::unique_ptr<NotesStream>(new NotesStream(fd, hostPath));
}

std::unique_ptr<NotesStream> NotesStream::create(const std::string& hostPath, Open& how) {
    const int fd = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        how = Open::failed;
        return nullptr;
    }
    // Notes that another program wrote since we looked are not ours to
    // empty, locked or not.
    struct stat st {};
    if ((how = lock(fd)) != Open::ok || ::fstat(fd, &st) != 0 || st.st_size != 0) {
        if (how == Open::ok)
            how = Open::failed;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<NotesStream>(new NotesStream(fd, hostPath));
}

NotesStream::~NotesStream() {
    ::close(m_fd);
}

bool NotesStream::read_all(std::string& bytes) const {
    bytes.clear();
    char buffer[8192];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

std::int64_t NotesStream::append_lines(const std::string& bytes) {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return -1;
    char last = '\n';
    if (st.st_size > 0 && ::pread(m_fd, &last, 1, st.st_size - 1) != 1)
        return -1;
    const std::string line_end = last == '\n' ? "" : "\r\n";
    if (!write_fully(m_fd, line_end + bytes, st.st_size) || ::fsync(m_fd) != 0) {
        // Leave no half-written record behind; the failure is reported
        // whether or not the cut succeeds.
        [[maybe_unused]] const int cut = ::ftruncate(m_fd, st.st_size);
        return -1;
    }
    return st.st_size + static_cast<std::int64_t>(line_end.size());
}

bool NotesStream::replace_all(const std::string& bytes) {
    return ::ftruncate(m_fd, 0) == 0 && write_fully(m_fd, bytes, 0) && ::fsync(m_fd) == 0;
}

bool write_side_file(const std::string& hostPath, const std::string& bytes) {
    struct stat st {};
    if (::lstat(hostPath.c_str(), &st) == 0) {
        // A stale copy from an earlier run may go; anything else is not ours.
        if (!S_ISREG(st.st_mode) || ::unlink(hostPath.c_str()) != 0)
            return false;
    }
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = write_fully(fd, bytes, 0) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok)
        ::unlink(hostPath.c_str());
    return ok;
}
