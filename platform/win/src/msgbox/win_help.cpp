// WinHelp: the help file looked for as the viewer would, every call kept in
// the answerer's record; the viewer itself is outside the system.
#include "win/user_msgbox.h"

#include "kernel/module_registry.h"
#include "msgbox/answerer.h"
#include "win/dos.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A file of the name (case ignored, as on DOS) in a host directory.
bool in_directory(const std::string& dir, const std::string& name) {
    std::error_code ec;
    const std::string want = lower(name);
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (lower(entry.path().filename().string()) == want && entry.is_regular_file(ec))
            return true;
    return false;
}

// A name with a drive or directory is the file of that DOS path; a bare name
// is looked for in the program's directory, then along PATH.
bool help_file_found(const std::string& name) {
    if (name.empty())
        return false;
    if (name.find_first_of("\\/:") != std::string::npos) {
        BYTE attributes = 0;
        return dos::get_attributes(name, attributes) == dos::ERR_OK && !(attributes & dos::A_SUBDIR);
    }
    for (const std::string& dir : kernel::search_directories())
        if (in_directory(dir, name))
            return true;
    return false;
}

} // namespace

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
    const std::string given = helpFile ? helpFile : "";
    msgbox::record_help({ given, command, data });
    // Quitting closes nothing, there being no viewer; help on help is the
    // viewer's own file.
    if (command == HELP_QUIT || command == HELP_HELPONHELP)
        return TRUE;
    // "FILE.HLP>window" names a window of the viewer after the file.
    const std::string file = given.substr(0, given.find('>'));
    if (help_file_found(file))
        return TRUE;
    MessageBox(hwnd, ("Cannot find the Help file " + file + ".").c_str(), "Windows Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
