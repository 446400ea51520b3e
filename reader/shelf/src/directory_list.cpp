// Splitting directory lists and making file paths in their directories.
#include "directory_list.h"

#include <common/text_utilities.h>
#include <win/dos.h>

namespace shelf_detail {

std::vector<std::string> split_directories(const std::string& directories)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "A;;B" gives "A" and "B". Without a further ';' end becomes the text's size, so start passes
    // it and the loop ends.
    while (start <= directories.size()) {
        std::size_t end = directories.find(';', start);
        if (end == std::string::npos)
            end = directories.size();
        if (end > start)
            parts.push_back(directories.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string file_in(const std::string& directory, const std::string& name, const std::string& extension)
{
    std::string path = directory;
    // An empty directory adds no backslash, so the result stays relative to the current directory
    // instead of pointing to the root.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + name + "." + extension;
}

std::string stored_directory(const std::string& directory)
{
    // Entries must stay valid if the current directory changes later, so "." is replaced by its
    // full path.
    return directory == "." ? dos::get_cwd() : directory;
}

std::vector<std::string> list_files(const std::string& directory, const char* pattern, const char* extension)
{
    std::vector<std::string> names;
    WORD count = 0;
    FileListNode* head = BuildFileList(directory.c_str(), pattern, extension, &count);
    try {
        for (const FileListNode* node = head; node != nullptr; node = node->next)
            names.emplace_back(node->name);
    } catch (...) {
        // The list is freed on this way out too, and the exception goes on to the callers, which
        // turn std::bad_alloc into SHELFRC_NOMEM.
        FreeFileList(head);
        throw;
    }
    FreeFileList(head);
    return names;
}

} // namespace shelf_detail
