// mmap of a whole file, read-only; an empty file maps to nothing.
#include "mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace librane {

std::unique_ptr<MappedFile> MappedFile::open(const std::string& host_path, int* error) {
    int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<MappedFile> file(new MappedFile);
    file->m_size = static_cast<std::size_t>(st.st_size);
    file->m_modified = st.st_mtim.tv_sec;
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
    *error = 0;
    return file;
}

MappedFile::~MappedFile() {
    if (m_data)
        munmap(const_cast<std::uint8_t*>(m_data), m_size);
}

} // namespace librane
