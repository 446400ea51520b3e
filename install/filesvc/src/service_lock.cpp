// The machine-wide service lock: an exclusive flock on a file of the machine
// root, taken by the outermost holder in a process.
#include "service_lock.h"

#include "win/dos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zelcopy {
namespace {

int g_depth = 0;
int g_fd = -1;

} // namespace

ServiceLock::ServiceLock() {
    if (g_depth++ > 0)
        return;
    std::string path = dos::machine_root() + "/zelcopy.lck";
    g_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (g_fd < 0)
        return;
    while (::flock(g_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

ServiceLock::~ServiceLock() {
    if (--g_depth > 0 || g_fd < 0)
        return;
    ::flock(g_fd, LOCK_UN);
    ::close(g_fd);
    g_fd = -1;
}

} // namespace zelcopy
