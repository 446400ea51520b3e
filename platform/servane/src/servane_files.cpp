// The maintenance library's file names, from the machine's settings and the
// environment library's TEMP, and its dated, append-only log lines.
#include "servane_files.h"

#include "zelenvw.h"

#include "win/dos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace servane {

namespace {

std::string setting(std::string_view key, std::string_view def) {
    return dos::machine_setting("servane", key, def);
}

// Answers TEMP with exactly one backslash at its end, so callers append a bare file name:
// "C:\TEMP" becomes "C:\TEMP\". A failed lookup gives nothing, and each caller decides what that
// means.
std::optional<std::string> temp_directory() {
    char dir[512];
    DWORD size = sizeof dir;
    if (GETINFO("TEMP", dir, &size) != ZELINFO_OK)
        return std::nullopt;
    std::string base(dir);
    if (!base.ends_with('\\'))
        base += '\\';
    return base;
}

std::string stamp_now() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    ::localtime_r(&now, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

} // namespace

std::string fix_directory() { return setting("FixDir", "C:\\TENDRO"); }
std::string status_profile() { return setting("Profile", "C:\\WINDOWS\\SERVANE.INI"); }
std::string action_log() { return setting("Log", "C:\\WINDOWS\\TENDRO.LOG"); }
// Unlike return_code_file, this falls back to a fixed directory when TEMP is not known, so a
// failure can still be logged.
std::string temp_log() { return temp_directory().value_or("C:\\TEMP\\") + "TENDROTMP.LOG"; }

std::optional<std::string> return_code_file() {
    std::optional<std::string> dir = temp_directory();
    if (!dir)
        return std::nullopt;
    return *dir + "TENDRORC.TMP";
}

void make_directory_of(const std::string& dos_path) {
    std::string dir = dos::split_dir(dos_path).first;
    // A root such as "C:\" is three characters long and keeps its backslash; "C:\WINDOWS\" loses
    // it.
    if (dir.size() > 3 && dir.ends_with('\\'))
        dir.pop_back();
    // The result is dropped: the directory usually exists already, and a real failure shows when
    // the caller next uses the path.
    dos::make_dir(dir);
}

WORD append_log_line(const std::string& dos_path, std::string_view text) {
    dos::Resolved where = dos::resolve(dos_path);
    // Only a missing directory is worth a second try; a path that still does not resolve after
    // that ends with its error.
    if (where.error == dos::ERR_PATH_NOT_FOUND) {
        make_directory_of(dos_path);
        where = dos::resolve(dos_path);
    }
    if (where.error != dos::ERR_OK)
        return where.error;
    std::string line = stamp_now() + " ";
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would turn into blanks. Each control byte gives one blank, so CR LF becomes two.
    for (char c : text)
        line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    line += "\r\n";
    // One write of the whole line to a file opened for appending: lines of
    // programs logging at the same time do not mix.
    int fd = ::open(where.host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return dos::ERR_ACCESS_DENIED;
    ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
    // A short write also counts as a failure, though the part already written stays in the log.
    return written == static_cast<ssize_t>(line.size()) ? WORD { dos::ERR_OK } : WORD { dos::ERR_ACCESS_DENIED };
}

} // namespace servane
