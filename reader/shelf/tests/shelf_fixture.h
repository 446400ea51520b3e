// Test support for the bookshelf model: a fresh machine root, small books and
// search indexes compiled into drive C:, and bookshelf files by their bytes.
#pragma once

#include "machine_fixture.h"

#include <string>
#include <vector>

namespace shelf_test {

struct BookSpec {
    std::string name;    // file name without extension
    std::string docnum;
    std::string title;
    std::string built { "11/05/93 10:00:00" };
    std::string text { "Plain words about shelves." };
};

class ShelfTest : public w16test::MachineTest {
protected:
    // Compiles the book into C:\<dir>\<NAME>.BOO; returns the DOS path.
    std::string make_book(const std::string& dir, const BookSpec& book);
    // Builds C:\<dir>\<name>.BKI from books given by DOS path.
    std::string make_index(const std::string& dir, const std::string& name, const std::vector<std::string>& books,
                           const std::string& built);
    // DOS path of C:\<rel> (with '/' or '\').
    static std::string dos_path(const std::string& rel);
    void write_file(const std::string& rel, const std::string& bytes) const { write_host_file(rel, bytes); }
    std::string read_file(const std::string& rel) const { return read_host_file(rel); }
    // Copies the sample books, their index and the sample bookshelf built at
    // build time into C:\SAMPLES.
    void copy_samples();
};

// The bytes with every display stamp "mm/dd/yy hh:mm:ss" written as "<stamp>".
std::string mask_stamps(std::string bytes);

// A bookshelf file's text from lines joined by CR LF (each line ended).
std::string dos_lines(const std::vector<std::string>& lines);

} // namespace shelf_test
