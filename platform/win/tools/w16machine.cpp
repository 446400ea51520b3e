// Lays out the DOS machine named by W16_MACHINE (or the per-user default)
// when it does not exist yet, and prints its root, its drive map and the
// current directory of each mapped drive.
#include "win/dos.h"

#include <cstdio>
#include <string>

int main() {
    const std::string root = dos::machine_root();
    std::printf("machine root  %s\n", root.c_str());
    std::printf("settings      %s/machine.ini\n\n", root.c_str());
    std::printf("drive  host directory                            current directory\n");
    for (int drive = 1; drive <= 26; ++drive) {
        if (!dos::drive_mapped(drive))
            continue;
        std::printf("%c:     %-40s  %s\n", 'A' + drive - 1, dos::drive_root(drive).c_str(),
                    dos::get_cwd(drive).c_str());
    }
    if (!dos::drive_mapped(3)) {
        std::fprintf(stderr, "w16machine: drive C: could not be laid out under %s\n", root.c_str());
        return 1;
    }
    return 0;
}
