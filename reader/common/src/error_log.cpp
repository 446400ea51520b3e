// The error log: the ten newest entries, newest first, in a DOS text file of
// the current directory. It is rewritten whole under a lock on its directory
// and replaced through a temporary file, so neither a crash nor a second
// program writing at the same time can lose it.
#include "common/message_text.h"

#include <win/dos.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr const char* MARKER = "***Begin New Entry***";
constexpr int KEPT_ENTRIES = 10;

// An advisory lock on the directory that holds the log, for one rewrite.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& host_directory)
        : m_fd(open(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~DirectoryLock()
    {
        if (m_fd >= 0)
            close(m_fd); // releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd { -1 };
};

} // namespace

std::vector<std::string> CMessageText::ReadLogEntries(const std::string& log_text)
{
    std::vector<std::string> kept;
    int markers = 0;
    std::size_t start = 0;
    while (start < log_text.size()) {
        const std::size_t end = log_text.find('\n', start);
        const std::string line = log_text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        if (line == std::string(MARKER) + "\n" && ++markers >= KEPT_ENTRIES)
            break;
        kept.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return kept;
}

std::string CMessageText::WriteLogEntry(const std::vector<std::string>& kept)
{
    std::string text = std::string(MARKER) + "\n" + m_report->GetReportText() + "\n" + m_text + "\n";
    for (const std::string& line : kept)
        text += line;
    return text;
}

void CMessageText::WriteErrorLog()
{
    const dos::Resolved where = dos::resolve(LOG_FILE);
    if (where.error != dos::ERR_OK)
        return;
    DirectoryLock lock(where.host.substr(0, where.host.rfind('/') + 1));
    if (!lock.held())
        return;
    BYTE attributes = 0;
    const WORD found = dos::get_attributes(where.dos, attributes);
    std::vector<std::string> kept;
    if (found == dos::ERR_OK) {
        if ((attributes & (dos::A_RDONLY | dos::A_SUBDIR)) != 0 || dos::is_in_use(where.dos))
            return;
        std::string old_text;
        if (dos::read_text_file(where.dos, old_text) != dos::ERR_OK)
            return;
        kept = ReadLogEntries(old_text);
    } else if (found != dos::ERR_FILE_NOT_FOUND) {
        return;
    }
    dos::write_text_file(where.dos, WriteLogEntry(kept));
}
