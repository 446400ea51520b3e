// Directory lists as the bookshelf keeps them: directories separated by ';',
// "." for the current directory, empty pieces skipped.
#pragma once

#include <string>
#include <vector>

namespace shelf_detail {

std::vector<std::string> split_directories(const std::string& directories);
// directory + '\' (when it does not end with one) + name + '.' + extension.
std::string file_in(const std::string& directory, const std::string& name, const std::string& extension);
// The directory as it is stored: the current directory for ".".
std::string stored_directory(const std::string& directory);

// The names (without extension) of the normal files of directory matching
// pattern.extension, in the order the file list gives them.
std::vector<std::string> list_files(const std::string& directory, const char* pattern, const char* extension);

} // namespace shelf_detail
