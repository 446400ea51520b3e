// The entry of a program written against the library: WinMain splits the
// command line into arguments and calls the application's Main.
#include "starview/application.h"
#include "win/kernel.h"

#include <string>
#include <vector>

namespace {

// Blank-separated words; a word in double quotes may hold blanks.
std::vector<std::string> words(const char* line) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, any = false;
    for (const char* p = line ? line : ""; *p; ++p) {
        if (*p == '"') {
            quoted = !quoted;
            any = true;
        } else if ((*p == ' ' || *p == '\t') && !quoted) {
            if (any)
                out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += *p;
            any = true;
        }
    }
    if (any)
        out.push_back(word);
    return out;
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR line, int) {
    Application* app = GetpApp();
    if (!app)
        return 1;
    char path[260];
    int n = GetModuleFileName(instance, path, sizeof path);
    std::vector<std::string> args { std::string(path, static_cast<std::size_t>(n > 0 ? n : 0)) };
    for (std::string& w : words(line))
        args.push_back(std::move(w));
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    app->Main(static_cast<int>(args.size()), argv.data());
    return 0;
}
