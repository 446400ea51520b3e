// Files marked as held open by another program. The marks live in the
// machine root, keyed by the host file's identity, so every process on the
// machine sees them and a rename keeps them.
#include "dos/machine_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace dos {
namespace detail {

static std::string mark_path(unsigned long long dev, unsigned long long ino) {
    return host_join(machine().root, "in_use/" + std::to_string(dev) + "-" + std::to_string(ino));
}

bool host_in_use(const std::string& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0)
        return false;
    return ::access(mark_path(st.st_dev, st.st_ino).c_str(), F_OK) == 0;
}

void forget_in_use(unsigned long long dev, unsigned long long ino) {
    ::unlink(mark_path(dev, ino).c_str());
}

} // namespace detail

using namespace detail;

WORD set_in_use(std::string_view path, bool in_use) {
    Resolved r;
    struct stat st {};
    if (WORD err = resolve_existing(path, r, st))
        return err;
    std::string mark = mark_path(st.st_dev, st.st_ino);
    if (!in_use) {
        ::unlink(mark.c_str());
        return ERR_OK;
    }
    std::error_code ec;
    fs::create_directories(fs::path(mark).parent_path(), ec);
    // The mark holds the DOS name, for whoever looks into the machine root.
    create_if_absent(mark, r.dos + "\n");
    return ::access(mark.c_str(), F_OK) == 0 ? ERR_OK : ERR_ACCESS_DENIED;
}

bool is_in_use(std::string_view path) {
    Resolved r = resolve(path);
    return !r.error && host_in_use(r.host);
}

} // namespace dos
