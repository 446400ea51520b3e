// mmap of a whole large file, read-only, or a copy of a small one read as
// far as it is needed; an empty file maps to nothing.
#include "mapped_file.h"

#include "book_format.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace librane {

// Files up to this size are read rather than mapped.
static constexpr std::size_t COPY_LIMIT = 64 * 1024;
// Read at once: the header and version pages and one page each for the
// records, their index and the topics, the least the opening of a book
// without pictures reads.
static constexpr std::size_t FIRST_READ = 5 * PAGE_SIZE;

std::unique_ptr<MappedFile> MappedFile::open(const std::string& host_path, int* error) {
    int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return nullptr;
    }
    return adopt(fd, error);
}

std::unique_ptr<MappedFile> MappedFile::adopt(int fd, int* error) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<MappedFile> file(new MappedFile);
    file->m_size = static_cast<std::size_t>(st.st_size);
    file->m_modified = st.st_mtim.tv_sec;
    if (file->m_size > 0 && file->m_size <= COPY_LIMIT) {
        file->m_copy.reset(new std::uint8_t[file->m_size]);
        file->m_data = file->m_copy.get();
        file->m_fd = fd;
        file->load(FIRST_READ);
        *error = 0;
        return file;
    }
    if (file->m_size > 0) {
        void* p = mmap(nullptr, file->m_size, PROT_READ, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) {
            *error = errno;
            ::close(fd);
            return nullptr;
        }
        file->m_data = static_cast<const std::uint8_t*>(p);
    }
    ::close(fd);
    file->m_loaded = file->m_size;
    *error = 0;
    return file;
}

bool MappedFile::load(std::size_t end) {
    end = std::min(end, m_size);
    bool whole = true;
    while (m_loaded < end) {
        const ssize_t n = ::pread(m_fd, m_copy.get() + m_loaded, end - m_loaded, static_cast<off_t>(m_loaded));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Shortened since it was opened, or unreadable.
            std::memset(m_copy.get() + m_loaded, 0, end - m_loaded);
            m_loaded = end;
            whole = false;
            break;
        }
        m_loaded += static_cast<std::size_t>(n);
    }
    if (m_loaded == m_size && m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return whole;
}

MappedFile::~MappedFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_data && !m_copy)
        munmap(const_cast<std::uint8_t*>(m_data), m_size);
}

} // namespace librane
