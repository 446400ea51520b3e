// The daemon's fix run: command from the fix record (program word found in
// the fix file's directory, arguments split at blanks), fix lists through
// kavit, the wait on the started program, the return code and the logs.
#include "fix_run.h"

#include "servane_run.h"

#include "win/user.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tendro {

namespace {

std::string fix_name(const FIXINFO& file, const FIXDATA& fix) {
    return std::string(file.szFileID) + "-" + std::to_string(fix.sFixNum);
}

std::vector<std::string> words(const char* text) {
    std::vector<std::string> out;
    std::string word;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

// A program word that names a drive, starts at a root or climbs with ".."
// would leave the fix file's directory: such a word names no fix program.
bool stays_in_directory(const std::string& word) {
    if (word.empty() || word.find(':') != std::string::npos || word.front() == '\\' || word.front() == '/')
        return false;
    std::size_t start = 0;
    while (start <= word.size()) {
        std::size_t end = word.find_first_of("\\/", start);
        if (word.substr(start, end == std::string::npos ? std::string::npos : end - start) == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// The program file: the word as given, else with the first extension that
// exists; empty when none does.
std::string program_file(const FIXINFO& file, const std::string& word) {
    std::string path(file.szFilePath);
    path = path.substr(0, path.rfind('\\') + 1) + word;
    if (TENDROFILEEXISTS(path.c_str()))
        return path;
    for (const char* ext : { ".BAT", ".KVS", ".EXE", ".COM" })
        if (TENDROFILEEXISTS((path + ext).c_str()))
            return path + ext;
    return {};
}

void fail(FIXDATA& fix, short error) {
    fix.sStatus = 2;
    fix.sLastError = error;
}

// Serves the daemon's messages until the started program ends or the limit
// passes; false on the time-out (the program is left running).
bool wait_for(HINSTANCE instance) {
    const auto limit = std::chrono::seconds(servane::fix_time_limit_seconds());
    const auto started = std::chrono::steady_clock::now();
    while (GetModuleUsage(instance) != 0) {
        if (std::chrono::steady_clock::now() - started >= limit)
            return false;
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

bool run_fix(const FIXINFO& file, FIXDATA& fix) {
    const std::string name = fix_name(file, fix);
    std::vector<std::string> parts = words(fix.szFixProg);
    const std::string word = parts.empty() ? std::string() : parts.front();
    std::string program = stays_in_directory(word) ? program_file(file, word) : std::string();
    if (program.empty()) {
        fail(fix, FIXERR_NOT_FOUND);
        LOGTEMPTENDRO(3058, (name + ": " + word).c_str());
        return false;
    }
    std::string arguments;
    for (std::size_t i = 1; i < parts.size(); ++i)
        arguments += parts[i] + " ";
    const bool interpreter_run = program.size() >= 4 && STRCMPU(program.c_str() + program.size() - 4, ".KVQ") == 0;
    if (interpreter_run)
        program = "KAVIT " + program;

    CLEANRETCODE();
    UINT instance = WinExec((program + " " + arguments).c_str(), SW_HIDE);
    if (instance < 32) {
        fail(fix, FIXERR_NOT_STARTED);
        LOGTEMPTENDRO(3185, name.c_str());
        return false;
    }
    if (!wait_for(static_cast<HINSTANCE>(instance))) {
        fail(fix, FIXERR_TIMED_OUT);
        LOGTEMPTENDRO(3066, name.c_str());
        return false;
    }
    const WORD code = GETRETCODE();
    if (code == 0 || !interpreter_run) {
        fix.sStatus = 1;
        fix.sLastError = 0;
        LOGTENDRO(TENDROLOG_APPLIED, name.c_str());
        return true;
    }
    if (static_cast<short>(code) != fix.sLastError)
        LOGTEMPTENDRO(3179, (name + ": '" + std::to_string(code) + "'").c_str());
    fail(fix, static_cast<short>(code));
    return false;
}

} // namespace tendro
