// The entry of a windowed program: joins the desktop, forms the command
// line and calls the program's WinMain. Built into the static library
// win16_main (not into win16), so only programs link a main.
//
// The command line: a program started by WinExec gets the caller's string
// as it was. Started from a Linux shell, the arguments are joined by single
// blanks; an argument that names an existing host file or directory becomes
// its DOS path (dos_from_host) when a drive reaches it, and one that then
// holds a blank is quoted.
#include "desktop/desktop.h"
#include "win/dos.h"
#include "win/user.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string command_line(int argc, char** argv) {
    if (const char* given = std::getenv("W16_CMDLINE")) {
        std::string line = given;
        ::unsetenv("W16_CMDLINE");
        return line;
    }
    std::string line;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        struct stat st {};
        // A host file no drive reaches (an unusable machine root) stays as
        // given, so the program can still say what is wrong.
        if (!arg.empty() && ::stat(arg.c_str(), &st) == 0)
            if (std::string dos_path = dos::dos_from_host(std::filesystem::absolute(arg).lexically_normal().string());
                !dos_path.empty())
                arg = dos_path;
        if (arg.find(' ') != std::string::npos)
            arg = "\"" + arg + "\"";
        if (!line.empty())
            line += ' ';
        line += arg;
    }
    return line;
}

int show_command() {
    const char* given = std::getenv("W16_CMDSHOW");
    int show = given ? std::atoi(given) : SW_SHOWNORMAL;
    ::unsetenv("W16_CMDSHOW");
    return show;
}

std::string module_name(const char* argv0) {
    std::string name = std::filesystem::path(argv0 ? argv0 : "").filename().string();
    if (name.find('.') == std::string::npos)
        name += ".EXE";
    return name;
}

} // namespace

int main(int argc, char** argv) {
    std::string line = command_line(argc, argv);
    int show = show_command();
    desktop::set_module_name(module_name(argc > 0 ? argv[0] : nullptr));
    HINSTANCE instance = desktop::own_instance();
    HINSTANCE previous = desktop::previous_instance();
    int result = WinMain(instance, previous, line.data(), show);
    desktop::detach();
    return result;
}
