// The texts and checks of the bookshelf's description, creation and file
// dialogs, kept apart from the dialogs themselves.
#include "shelf/shelf_dialog_support.h"

#include "directory_list.h"
#include "list_orders.h"

#include <windows.h>

using namespace shelf_detail;

namespace {

std::string text_of(const char* text)
{
    // Entry fields may be null, and a std::string must not be built from a null pointer.
    return text ? text : "";
}

std::string without_backslash(std::string directory)
{
    // Also shortens a root, "C:\" to "C:", so the result is fit for comparing directories but not
    // for opening files.
    while (!directory.empty() && directory.back() == '\\')
        directory.pop_back();
    return directory;
}

} // namespace

ShelfBookDescription DescribeShelfBook(const SHELFBOOK& entry)
{
    ShelfBookDescription description;
    description.authors = text_of(entry.authors);
    description.docnum = text_of(entry.shelf_docnum);
    // Tells only whether a path is known; the disk is not looked at again.
    description.found = entry.path != nullptr;
    description.file_name = upper_case(entry.path);
    description.published = text_of(entry.published);
    // The second restriction takes precedence, and the first is shown when the second is null or
    // empty.
    description.restriction = text_of(entry.restriction2 && *entry.restriction2 ? entry.restriction2 : entry.restriction1);
    description.title = text_of(entry.shelf_title);
    description.build_version = text_of(entry.build_version);
    description.built = text_of(entry.display_date);
    return description;
}

IndexNameCheck CheckShelfIndexName(const std::string& index_name, const std::string& search_path,
                                   std::string& index_directory)
{
    // A drive or directory in the name is refused before any search, since the name is only looked
    // up in the directories of search_path.
    if (index_name.find_first_of(":\\/") != std::string::npos)
        return IndexNameCheck::qualified;
    const std::size_t dot = index_name.rfind('.');
    // Without a dot the whole name is taken, as substr accepts npos as a length. "BOOKS.BKI" gives
    // "BOOKS", and "A.B.BKI" gives "A.B" because the last dot counts.
    const std::string name = index_name.substr(0, dot);
    if (dot != std::string::npos && lstrcmpi(index_name.substr(dot).c_str(), ".bki") != 0)
        return IndexNameCheck::bad_extension;
    for (const std::string& directory : split_directories(search_path))
        if (!list_files(directory, name.c_str(), "BKI").empty()) {
            // Set only when the index is found, and it then ends in a backslash, ready for a file
            // name. back() is allowed because split_directories yields no empty pieces.
            index_directory = directory.back() == '\\' ? directory : directory + "\\";
            return IndexNameCheck::found;
        }
    return IndexNameCheck::not_found;
}

bool DirectoryInStartupPath(const std::string& file_path, const std::string& startup_path)
{
    const std::size_t last = file_path.rfind('\\');
    // "C:\SHELF\A.BKS" gives "C:\SHELF". Both sides lose their closing backslashes, so "C:\SHELF\"
    // in the startup path is equal to it.
    const std::string chosen = without_backslash(last == std::string::npos ? std::string() : file_path.substr(0, last));
    for (const std::string& directory : split_directories(startup_path))
        if (lstrcmpi(without_backslash(directory).c_str(), chosen.c_str()) == 0)
            return true;
    return false;
}
