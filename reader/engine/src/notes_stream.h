// The open notes file: a host file descriptor that holds an exclusive lock
// for as long as it is open for update, read and written whole or appended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class NotesStream {
public:
    enum class Open { ok, missing, refused, locked, unlockable, failed };

    // Opens an existing file; for update it takes the exclusive lock.
    static std::unique_ptr<NotesStream> open(const std::string& hostPath, bool update, Open& how);
    // Creates a file for update under the exclusive lock. A file that
    // exists meanwhile with content is never emptied: how = failed.
    static std::unique_ptr<NotesStream> create(const std::string& hostPath, Open& how);
    ~NotesStream();
    NotesStream(const NotesStream&) = delete;
    NotesStream& operator=(const NotesStream&) = delete;

    bool read_all(std::string& bytes) const;
    // Appends and syncs; the offset the bytes start at, or -1. A last line
    // without its line end gets one first, so the bytes start a line.
    std::int64_t append_lines(const std::string& bytes);
    // Replaces the whole content in place (the lock stays) and syncs.
    bool replace_all(const std::string& bytes);
    const std::string& host_path() const { return m_path; }

private:
    NotesStream(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd;
    std::string m_path;
};

// Writes a complete file beside the notes file (created exclusively, never
// through a link) and syncs it; false on any failure, with nothing left.
bool write_side_file(const std::string& hostPath, const std::string& bytes);
