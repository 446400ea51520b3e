// What the bookshelf's Book Description, Create Bookshelf Information and
// bookshelf file dialogs ask of the model: the texts they show and the checks they make.
#pragma once

#include "shelf/shelf_list.h"

#include <string>

// The eight texts of the Book Description dialog, from a book entry whose
// properties were read. found is false when the entry has no path (the
// dialog then shows its "not found" text as the file name).
struct ShelfBookDescription {
    std::string authors;
    std::string docnum;
    std::string file_name;     // the path in upper case
    std::string published;
    std::string restriction;   // restriction text 2, else 1
    std::string title;
    std::string build_version;
    std::string built;         // the display date
    bool found { false };
};
ShelfBookDescription DescribeShelfBook(const SHELFBOOK& entry);

// The index name of a new bookshelf: 8 characters and ".bki" at most, found
// along the book search path.
enum class IndexNameCheck {
    found,          // index_directory receives the directory, with a trailing backslash
    qualified,      // it names a drive or directory
    bad_extension,  // an extension other than ".bki"
    not_found,
};
IndexNameCheck CheckShelfIndexName(const std::string& index_name, const std::string& search_path,
                                   std::string& index_directory);

// Whether the directory of a new bookshelf file is one of the startup path's
// (ignoring case and trailing backslashes).
bool DirectoryInStartupPath(const std::string& file_path, const std::string& startup_path);
