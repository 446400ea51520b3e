// Editing of C:\AUTOEXEC.BAT: the updater line, compared by words, put at the
// top or taken out, with rotated backups in the OLDCONFIG directory.
#include "autoexec.h"

#include "file_layer.h"
#include "paths.h"
#include "placeholders.h"

#include "win/dos.h"

#include <vector>

namespace zelcopy {
namespace {

// Reads C:\AUTOEXEC.BAT whole, drops the lines whose words match the wanted one, and writes the
// result back only when that changes something. edit_line does this for both public edits, which
// differ in whether a backup comes first. change_run_autoexec_bat builds the service's own line
// from settings and gives up before the file is touched when a part would not stand as one word.
// The backup must be written before the file is replaced, and it is deleted again when the
// replacement fails.
constexpr WORD ERR_AUTOEXEC_REPLACE = 24;
constexpr WORD ERR_AUTOEXEC_BACKUP = 25;
constexpr WORD ERR_OLDCONFIG = 9;
constexpr WORD ERR_LINE_PATH = 2;
constexpr int AUTOEXEC_BACKUPS = 5;
constexpr const char* AUTOEXEC_PATH = "C:\\AUTOEXEC.BAT";

std::string rebuilt(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::string upper = upper_cased(line);
    std::string out;
    std::size_t start = 0;
    while (start < upper.size()) {
        std::size_t blank = upper.find(' ', start);
        if (blank == std::string::npos)
            blank = upper.size();
        if (blank > start)
            out += upper.substr(start, blank - start) + " ";
        start = blank + 1;
    }
    return out;
}

// The file's lines, each with its own line end (the last may have none).
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t lf = bytes.find('\n', start);
        std::size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The first line that has an end decides. An empty file, or a single line without an end, gets
// "\r\n".
std::string line_end_of(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            return "\r\n";
        if (!line.empty() && line.back() == '\n')
            return "\n";
    }
    return "\r\n";
}

} // namespace

int compare_autoexec_bat_line(std::string_view a, std::string_view b) { return rebuilt(a).compare(rebuilt(b)); }

// Empty text is refused because it would vanish between the blanks and leave the line one word
// short. Bytes from 0x80 up are accepted.
bool safe_batch_word(std::string_view text) {
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view(" &|<>%\"^;,=").find(c) != std::string_view::npos)
            return false;
    }
    return !text.empty();
}

namespace {

// The edit itself; backup_dir nullptr: no backup.
WORD edit_line(const std::string& line, const std::string_view* backup_dir, bool add) {
    std::string old_bytes;
    if (dos::read_binary_file(AUTOEXEC_PATH, old_bytes) != dos::ERR_OK)
        return ERR_AUTOEXEC_BACKUP;
    std::vector<std::string> lines = lines_of(old_bytes);
    std::string kept;
    bool line_there = false;
    for (const std::string& l : lines) {
        if (compare_autoexec_bat_line(l, line) == 0)
            line_there = true;
        else
            kept += l;
    }
    // Nothing to do when adding a line that is there, wherever it stands, or removing one that is
    // not. Past this point an add has matched no line, so kept is the whole old file.
    if (add == line_there)
        return 0;
    std::string new_bytes = add ? line + line_end_of(lines) + kept : kept;

    std::string backup;
    if (backup_dir) {
        // A missing backup directory would silently keep the updater line
        // out, and with it every staged update.
        bool is_dir = false;
        if (!file_exists(*backup_dir, &is_dir))
            dos::make_dir(*backup_dir);
        backup = std::string(*backup_dir) + (backup_dir->ends_with('\\') ? "" : "\\") + "AUTOEXEC.BAT";
        // On success backup holds a free name, AUTOEXEC.BAT or .001 to .004. The old bytes go
        // there before the real file is touched.
        if (!fits_path_buffer(backup) || find_unused_file_name(backup, AUTOEXEC_BACKUPS) != 0 ||
            dos::write_binary_file(backup, old_bytes) != dos::ERR_OK)
            return ERR_AUTOEXEC_BACKUP;
    }
    if (dos::write_binary_file(AUTOEXEC_PATH, new_bytes) != dos::ERR_OK) {
        // The file was not changed, so this copy would only use up one of the five names.
        if (!backup.empty())
            dos::remove_file(backup);
        return ERR_AUTOEXEC_REPLACE;
    }
    return 0;
}

} // namespace

WORD edit_autoexec_line(const std::string& line, std::string_view backup_dir, bool add) {
    return edit_line(line, &backup_dir, add);
}

WORD remove_autoexec_line_unbacked(const std::string& line) { return edit_line(line, nullptr, false); }

WORD change_run_autoexec_bat(bool add) {
    std::string program;
    if (replace_strings("[LOCAL]\\ZELSTAGE\\ZELUPDTF.EXE", program, 1024) != 0 || !safe_batch_word(program))
        return ERR_LINE_PATH;
    std::string old_config;
    if (!setting_value("OLDCONFIG", old_config) || !safe_batch_word(old_config))
        return ERR_OLDCONFIG;
    std::string backup_dir;
    if (replace_strings("[OLDCONFIG]", backup_dir, PATH_BUFFER) != 0)
        return ERR_OLDCONFIG;
    return edit_autoexec_line(program + " " + old_config, backup_dir, add);
}

} // namespace zelcopy
