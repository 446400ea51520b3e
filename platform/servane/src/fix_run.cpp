// A fix run: command from the fix record (program word found in the fix
// file's directory, arguments split at blanks), fix lists through kavit,
// the wait on the started program, the return code, the logs.
#include "servane_fix_run.h"

#include "servane_run.h"

#include "win/user.h"

#include <thread>
#include <vector>

namespace servane {

namespace {

// A run of blanks yields no empty words. The space is the one separator here, so a tab stays part
// of its word.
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

bool stays_in_directory(const std::string& word) {
    if (word.empty() || word.find(':') != std::string::npos || word.front() == '\\' || word.front() == '/')
        return false;
    std::size_t start = 0;
    // start may equal the length after a trailing separator; the last component is then empty and
    // passes.
    while (start <= word.size()) {
        std::size_t end = word.find_first_of("\\/", start);
        // Whole components are compared: "a\..\b" is refused, while "..x" is an ordinary name.
        if (word.substr(start, end == std::string::npos ? std::string::npos : end - start) == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

std::string program_file(const FIXINFO& file, const std::string& word) {
    std::string path(file.szFilePath);
    // Keeps everything up to and including the last backslash, so the word lands beside the fix
    // file.
    path = path.substr(0, path.rfind('\\') + 1) + word;
    if (TENDROFILEEXISTS(path.c_str()))
        return path;
    // The order decides between files of the same stem: X.BAT is taken before X.EXE. ".KVQ" is not
    // tried, so a fix list has to be named with its extension in the record.
    for (const char* ext : { ".BAT", ".KVS", ".EXE", ".COM" })
        if (TENDROFILEEXISTS((path + ext).c_str()))
            return path + ext;
    return {};
}

// Records a failure: the fix stays not applied, with its reason.
void fail(FIXDATA& fix, short error) {
    fix.sStatus = 2;
    fix.sLastError = error;
}

// Waits until the started program ends or the limit passes; false on the
// time-out (the program is left running).
bool wait_for(HINSTANCE instance, FixRunHost& host) {
    const auto limit = std::chrono::seconds(fix_time_limit_seconds());
    const auto started = host.now();
    // Usage is tested before the time, so a program that has ended counts as ended even if the
    // limit passed during the last pause.
    while (GetModuleUsage(instance) != 0) {
        if (host.now() - started >= limit)
            return false;
        host.pump();
        host.pause();
    }
    return true;
}

} // namespace

// Has to give the same text as the fix_name of fix_file.cpp, so that the names in logs and reports
// match the keys of the status profile.
std::string fix_name(const FIXINFO& file, const FIXDATA& fix) {
    return std::string(file.szFileID) + "-" + std::to_string(fix.sFixNum);
}

std::string FixCommand::line() const {
    // Each argument brings its own trailing blank: program C:\F\A.KVQ with arguments "X Y " gives
    // "KAVIT C:\F\A.KVQ X Y ".
    return (interpreter_run ? "KAVIT " : "") + program + " " + arguments;
}

FixCommand fix_command(const FIXINFO& file, const FIXDATA& fix) {
    FixCommand command;
    const std::vector<std::string> parts = words(fix.szFixProg);
    if (!parts.empty())
        command.word = parts.front();
    // A refused word leaves program empty, which run_fix treats just like a file that was not
    // found.
    if (stays_in_directory(command.word))
        command.program = program_file(file, command.word);
    for (std::size_t i = 1; i < parts.size(); ++i)
        command.arguments += parts[i] + " ";
    const std::string& p = command.program;
    // The length test keeps the pointer to the last four characters inside the string, also when
    // program is empty. Case does not matter.
    command.interpreter_run = p.size() >= 4 && STRCMPU(p.c_str() + p.size() - 4, ".KVQ") == 0;
    return command;
}

// Keeps the wait from using the processor fully while messages are still pumped about every 20
// milliseconds.
void FixRunHost::pause() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

bool run_fix(const FIXINFO& file, FIXDATA& fix, FixRunHost& host) {
    const std::string name = fix_name(file, fix);
    const FixCommand command = fix_command(file, fix);
    if (command.program.empty()) {
        fail(fix, FIXERR_NOT_FOUND);
        const std::string text = name + ": " + command.word;
        host.report(3058, text, {});
        LOGTEMPTENDRO(3058, text.c_str());
        return false;
    }
    // Has to come before the start: a return code left by an earlier run could otherwise be taken
    // for this one's.
    CLEANRETCODE();
    const UINT instance = WinExec(command.line().c_str(), SW_HIDE);
    // WinExec reports failure with values below 32, so from here on the value is an instance that
    // can be waited for.
    if (instance < 32) {
        fail(fix, FIXERR_NOT_STARTED);
        host.report(3185, name, {});
        LOGTEMPTENDRO(3185, name.c_str());
        return false;
    }
    if (!wait_for(static_cast<HINSTANCE>(instance), host)) {
        fail(fix, FIXERR_TIMED_OUT);
        host.report(3066, name, {});
        LOGTEMPTENDRO(3066, name.c_str());
        return false;
    }
    const WORD code = GETRETCODE();
    // The return code decides for fix lists alone; any other program counts as applied once it has
    // ended. For a fix list a missing code is a failure too, since SERVANE_NO_RETURN_CODE is not
    // 0.
    if (code == 0 || !command.interpreter_run) {
        fix.sStatus = 1;
        fix.sLastError = 0;
        LOGTENDRO(TENDROLOG_APPLIED, name.c_str());
        return true;
    }
    // The same failure again stays silent: it was shown and logged before.
    if (static_cast<short>(code) != fix.sLastError) {
        const std::string text = std::to_string(code);
        host.report(3064, text, name);
        LOGTEMPTENDRO(3179, (name + ": '" + text + "'").c_str());
    }
    // Stored after the comparison above, which needs the previous error. Both use the same cast,
    // so a code above 32767 is still recognised when it repeats: 65535 is kept as -1, and
    // read_status accepts negative values.
    fail(fix, static_cast<short>(code));
    return false;
}

} // namespace servane
