// Everything a book or index file holds, in memory, as the compiler lays it
// out before it is written: records per topic, anchors, pictures and (for
// an index) the ready word index and book table.
#pragma once

#include "book_format.h"

#include <cstdint>
#include <string>
#include <vector>

namespace librane {

struct ImageAnchor {
    std::string key;          // upper case
    std::uint16_t topic { 0 };
    std::uint32_t gap { 1 };
};

struct ImagePicture {
    std::string name;         // up to 8 characters
    std::uint8_t kind { PICTURE_BILEVEL }; // EBCDIC kind
    std::string data;
};

// A word of an index's word list with its encoded postings.
struct ImageWord {
    std::string key;          // upper case, UTF-8
    std::string display;      // stored code page
    std::string postings;
    std::uint32_t count { 0 };
};

struct ImageBook {
    std::string path;
    std::int64_t modified { 0 };
};

struct BookImage {
    FileKind kind { FileKind::Book };
    std::uint16_t code_page { 850 };
    std::vector<std::vector<std::string>> topics; // stored bytes per record
    std::vector<ImageAnchor> labels;
    std::vector<ImageAnchor> ids;
    std::vector<ImagePicture> pictures;
    std::vector<ImageWord> words;  // books: left empty, built from the records
    std::vector<ImageBook> books;  // indexes only
};

// The file's bytes.
std::string write_book_file(const BookImage& image);

} // namespace librane
