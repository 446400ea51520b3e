// Lays out the DOS machine named by W16_MACHINE (or the per-user default)
// when it does not exist yet, and prints its root, its drive map and the
// current directory of each mapped drive.
#include "win/dos.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view arg = argv[1];
        const bool help = arg == "--help" || arg == "-h";
        std::fputs("usage: w16machine\n"
                   "Lays out the DOS machine named by W16_MACHINE (default\n"
                   "~/.local/share/w16machine) when it does not exist yet, and prints its root,\n"
                   "its drive map and the current directory of each mapped drive.\n",
                   help ? stdout : stderr);
        return help ? 0 : 2;
    }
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
        std::fprintf(stderr, "w16machine: the machine root %s cannot be used: %s.\n", root.c_str(),
                     dos::machine_problem().c_str());
        return 1;
    }
    return 0;
}
