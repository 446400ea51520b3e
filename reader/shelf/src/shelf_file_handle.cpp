// The bookshelf file open under an advisory lock (shared to read, exclusive to
// update), read whole when opened, written in place or at the text's end.
#include "shelf/shelf_file_handle.h"

#include <win/dos.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char CTRL_Z = '\x1A';

bool read_all(int fd, std::string& bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool write_all(int fd, std::size_t offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

std::unique_ptr<ShelfFile> ShelfFile::Open(const std::string& dos_path, Mode mode)
{
    const dos::Resolved where = dos::resolve(dos_path);
    if (where.error != dos::ERR_OK)
        return nullptr;
    if (mode != Mode::read) {
        BYTE attributes = 0;
        if (dos::get_attributes(where.dos, attributes) == dos::ERR_OK && (attributes & dos::A_RDONLY) != 0)
            return nullptr;
    }
    const int flags = mode == Mode::read ? O_RDONLY : mode == Mode::update ? O_RDWR : O_RDWR | O_CREAT;
    const int fd = ::open(where.host.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    std::string bytes;
    // The lock is taken before the file is read (and, for a new bookshelf,
    // emptied), so a writer never sees another's half-written record.
    if (::flock(fd, mode == Mode::read ? LOCK_SH : LOCK_EX) != 0 ||
        (mode == Mode::create && ::ftruncate(fd, 0) != 0) || !read_all(fd, bytes)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ShelfFile>(new ShelfFile(fd, std::move(bytes)));
}

ShelfFile::ShelfFile(int fd, std::string bytes) : m_fd(fd), m_bytes(std::move(bytes))
{
    const std::size_t end = m_bytes.find(CTRL_Z);
    m_text_end = end == std::string::npos ? m_bytes.size() : end;
}

ShelfFile::~ShelfFile()
{
    ::close(m_fd); // releases the lock
}

bool ShelfFile::WriteAt(std::size_t offset, std::string_view bytes)
{
    if (offset > m_text_end || bytes.size() > m_text_end - offset)
        return false;
    if (!write_all(m_fd, offset, bytes))
        return false;
    m_bytes.replace(offset, bytes.size(), bytes);
    return true;
}

bool ShelfFile::Append(std::string_view bytes)
{
    std::string record;
    if (m_text_end > 0 && m_bytes[m_text_end - 1] != '\n')
        record = "\r\n";
    record += bytes;
    // Whatever followed a Ctrl-Z was never part of the text: the record
    // replaces it.
    if (!write_all(m_fd, m_text_end, record) || ::ftruncate(m_fd, static_cast<off_t>(m_text_end + record.size())) != 0)
        return false;
    m_bytes.resize(m_text_end);
    m_bytes += record;
    m_text_end = m_bytes.size();
    return true;
}

bool ShelfLineReader::Next(std::string_view& line, std::size_t& offset)
{
    if (m_at >= m_text.size())
        return false;
    offset = m_at;
    std::size_t end = m_text.find('\n', m_at);
    if (end == std::string_view::npos) {
        line = m_text.substr(m_at);
        m_at = m_text.size();
    } else {
        line = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}
