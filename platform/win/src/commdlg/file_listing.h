// What the file dialog lists from the DOS machine: its drives, the path to
// the current directory with the directories under it, and the files of a
// directory that match a filter, in the lower case the dialog shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace commdlg {

// Mapped drives, 1 = A, in order; and their text in the drives box ("c:").
std::vector<int> machine_drives();
std::string drive_text(int drive);

// One row of the directories list: the path's own directories are open
// folders (the drive's root first), the directories under the current one
// closed folders one step further in.
struct DirectoryRow {
    std::string name; // "c:\", "books"
    int depth { 0 };
    bool open { false };
};
// The rows for a fully qualified directory ("C:\BOOKS\DATA").
std::vector<DirectoryRow> directory_rows(std::string_view dir);
// The directory a row stands for: an open row names a directory of the
// path, a closed one a directory under it. `dir` is what the rows were made of.
std::string row_directory(std::string_view dir, const std::vector<DirectoryRow>& rows, std::size_t row);
// The index of the current directory's row (the last open one).
std::size_t current_row(const std::vector<DirectoryRow>& rows);

// Files (not directories, not hidden or system ones) of a directory that
// match any of the patterns, sorted by name.
std::vector<std::string> list_files(std::string_view dir, std::string_view patterns);

// A name as the lists show it.
std::string lower_text(std::string_view text);
// A directory and a name joined with one backslash.
std::string join_path(std::string_view dir, std::string_view name);

} // namespace commdlg
