// The book compiler: a book source in, a book file out, with errors by line.
#pragma once

#include "book_image.h"
#include "book_source.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace librane {

struct CompileOptions {
    std::string base_dir { "." };   // where picture files are looked for
    std::string built;              // identification when the source gives none
};

// Lays out a parsed source as a book image.
bool build_book(const BookSource& source, const CompileOptions& options, BookImage& image,
                std::vector<CompileError>& errors);

// Parses, lays out and writes; file receives the book's bytes.
bool compile_book(std::string_view text, const CompileOptions& options, std::string& file,
                  std::vector<CompileError>& errors);

// The same, the bytes written to file (a seekable stream) as the topics are
// laid out, so that what is held does not grow with the book. On errors the
// stream may hold part of a book.
bool compile_book(std::string_view text, const CompileOptions& options, std::ostream& file,
                  std::vector<CompileError>& errors);

} // namespace librane
