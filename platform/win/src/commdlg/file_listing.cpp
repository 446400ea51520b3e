// Drives, directory rows and file lists, read from the DOS machine through
// its find-first/next, so they follow its names, links and attributes.
#include "commdlg/file_listing.h"

#include "commdlg/file_filters.h"
#include "kernel/ansi_chars.h"
#include "win/dos.h"

namespace commdlg {

// Reads drives, directories and files from the DOS machine and shapes them for the dialog's lists.
// directory_rows puts the path from the root down first, as open rows, and the subdirectories
// after it; current_row and row_directory depend on that order. Names for display are in lower
// case, while row_directory builds its paths in upper case.
std::vector<int> machine_drives() {
    std::vector<int> out;
    for (int d = 1; d <= 26; ++d)
        if (dos::drive_mapped(d))
            out.push_back(d);
    return out;
}

std::string drive_text(int drive) { return { static_cast<char>('a' + drive - 1), ':' }; }

std::string lower_text(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(kernel::ansi_lower(static_cast<unsigned char>(c)));
    return out;
}

std::string join_path(std::string_view dir, std::string_view name) {
    std::string out(dir);
    // A root such as "C:\" already ends in a backslash and gets no second one.
    if (!out.empty() && out.back() != '\\')
        out += '\\';
    out += name;
    return out;
}

namespace {

// Entries of a directory by attribute: directories (without "." and "..")
// or the files, as found.
std::vector<std::string> entries(std::string_view dir, bool directories) {
    std::vector<std::string> out;
    dos::FindData fd;
    BYTE mask = directories ? dos::A_SUBDIR : dos::A_NORMAL;
    for (WORD e = dos::find_first(join_path(dir, "*.*"), mask, fd); e == dos::ERR_OK; e = dos::find_next(fd)) {
        // A DOS search with the subdirectory attribute finds plain files as well, so the attribute
        // of each entry is tested again.
        bool is_dir = (fd.attrib & dos::A_SUBDIR) != 0;
        if (is_dir != directories || fd.name == "." || fd.name == "..")
            continue;
        out.push_back(fd.name);
    }
    return out;
}

} // namespace

std::vector<DirectoryRow> directory_rows(std::string_view dir) {
    std::vector<DirectoryRow> rows;
    if (dir.size() < 2 || dir[1] != ':')
        return rows;
    // "C:\WINDOWS\SYSTEM" gives "c:\" at depth 0, "windows" at 1 and "system" at 2, all open; its
    // subdirectories follow at depth 3.
    rows.push_back({ lower_text(dir.substr(0, 2)) + "\\", 0, true });
    std::string_view rest = dir.substr(2);
    while (!rest.empty()) {
        while (!rest.empty() && rest.front() == '\\')
            rest.remove_prefix(1);
        if (rest.empty())
            break;
        std::size_t slash = rest.find('\\');
        rows.push_back({ lower_text(rest.substr(0, slash)), static_cast<int>(rows.size()), true });
        // The rest keeps its leading backslash, which the inner loop strips on the next round
        // along with any doubled ones.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    int depth = static_cast<int>(rows.size());
    for (const std::string& name : entries(dir, true))
        rows.push_back({ lower_text(name), depth, false });
    return rows;
}

// The open rows run down the path, so the last of them is the directory shown. No rows at all
// gives 0.
std::size_t current_row(const std::vector<DirectoryRow>& rows) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].open)
            last = i;
    return last;
}

std::string row_directory(std::string_view dir, const std::vector<DirectoryRow>& rows, std::size_t row) {
    if (row >= rows.size())
        return std::string(dir);
    // A closed row is a subdirectory of `dir` and is joined to it. An open row is rebuilt from the
    // root down: for "C:\WINDOWS\SYSTEM", row 1 gives "C:\WINDOWS".
    if (!rows[row].open)
        return kernel::ansi_upper_text(join_path(dir, rows[row].name));
    std::string out = kernel::ansi_upper_text(rows[0].name);
    for (std::size_t i = 1; i <= row; ++i)
        out = join_path(out, kernel::ansi_upper_text(rows[i].name));
    return out;
}

std::vector<std::string> list_files(std::string_view dir, std::string_view patterns) {
    std::vector<std::string> out;
    // A name that fits several of the patterns is still listed once.
    for (const std::string& name : entries(dir, false))
        if (matches_patterns(patterns, name))
            out.push_back(lower_text(name));
    return out;
}

} // namespace commdlg
