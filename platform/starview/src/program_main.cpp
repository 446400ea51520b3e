// The entry of a program written against the library: WinMain splits the
// command line into arguments and calls the application's Main.
#include "starview/application.h"
#include "win/command_line.h"
#include "win/kernel.h"

#include <string>
#include <vector>

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR line, int) {
    Application* app = GetpApp();
    if (!app)
        return 1;
    char path[260];
    int n = GetModuleFileName(instance, path, sizeof path);
    std::vector<std::string> args { std::string(path, static_cast<std::size_t>(n > 0 ? n : 0)) };
    for (std::string& w : dos::split_command_line(line))
        args.push_back(std::move(w));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    app->Main(static_cast<int>(args.size()), argv.data());
    return 0;
}
