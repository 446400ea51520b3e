// The current drive and the current directory of each drive, kept by the
// layer for the process (the host working directory is never used).
#include "dos/machine_state.h"

#include <sys/stat.h>

namespace dos {

using namespace detail;

int get_drive() { return machine().current_drive; }

WORD set_drive(int drive) {
    if (!drive_mapped(drive))
        return ERR_INVALID_DRIVE;
    machine().current_drive = drive;
    return ERR_OK;
}

std::string get_cwd(int drive) {
    if (drive == 0)
        drive = get_drive();
    if (!drive_mapped(drive))
        return "";
    return dos_form(drive, machine().cwd[static_cast<std::size_t>(drive)]);
}

WORD change_dir(std::string_view path) {
    DosPath p = parse_path(path);
    if (p.error)
        return p.error;
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    struct stat st {};
    if (::stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ERR_PATH_NOT_FOUND;
    machine().cwd[static_cast<std::size_t>(p.drive)] = std::move(p.parts);
    return ERR_OK;
}

} // namespace dos
