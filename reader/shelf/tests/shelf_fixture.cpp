// Test support: books compiled with the library's compiler, indexes built
// from them, and bookshelf bytes with their time stamps masked.
#include "shelf_fixture.h"

#include "book_compiler.h"
#include "index_builder.h"

#include <win/dos.h>

#include <filesystem>
#include <regex>

namespace shelf_test {

// Turns short specifications into real book and index files below the test's drive C:, and hands
// back their DOS paths. A path from make_book can go straight into make_index, so books are made
// first. Errors from the compiler or index builder are recorded as test failures without stopping:
// the bytes are still written and the path returned. The text helpers at the end serve comparisons
// of whole bookshelf files.
std::string ShelfTest::make_book(const std::string& dir, const BookSpec& book)
{
    const std::string source = ".title " + book.title + "\n.short-title " + book.name + "\n.docnum " + book.docnum +
                               "\n.built " + book.built + "\n.codepage 850\n\n.topic 1 " + book.title + "\n" +
                               book.text + "\n";
    librane::CompileOptions options;
    options.base_dir = drive_c();
    std::string bytes;
    std::vector<librane::CompileError> errors;
    const bool ok = librane::compile_book(source, options, bytes, errors);
    for (const auto& e : errors)
        ADD_FAILURE() << "line " << e.line << ": " << e.message;
    EXPECT_TRUE(ok);
    const std::string rel = dir.empty() ? book.name + ".BOO" : dir + "/" + book.name + ".BOO";
    write_host_file(rel, bytes);
    return dos_path(rel);
}

std::string ShelfTest::make_index(const std::string& dir, const std::string& name, const std::vector<std::string>& books,
                                  const std::string& built)
{
    // The index builder works on host files, so each DOS path is resolved first.
    std::vector<std::string> hosts;
    for (const std::string& book : books)
        hosts.push_back(dos::resolve(book).host);
    librane::IndexOptions options;
    options.built = built;
    std::string bytes;
    std::vector<std::string> errors;
    EXPECT_TRUE(librane::build_index(hosts, options, bytes, errors));
    for (const auto& e : errors)
        ADD_FAILURE() << e;
    // Needs a directory name; unlike make_book, this has no form for the root of the drive.
    const std::string rel = dir + "/" + name + ".BKI";
    write_host_file(rel, bytes);
    return dos_path(rel);
}

void ShelfTest::copy_samples()
{
    namespace fs = std::filesystem;
    const fs::path target = fs::path(drive_c()) / "SAMPLES";
    fs::create_directories(target);
    // The copies keep their times: the index compares them with its books'.
    for (const char* file : { "GUIDE.BOO", "TOUR.BOO", "SAMPLES.BKI", "SAMPLES.BKS" }) {
        const fs::path source = fs::path(SHELF_SAMPLES_DIR) / file;
        fs::copy_file(source, target / file, fs::copy_options::overwrite_existing);
        fs::last_write_time(target / file, fs::last_write_time(source));
    }
}

std::string ShelfTest::dos_path(const std::string& rel)
{
    // "BOOKS/ALPHA.BOO" becomes "C:\BOOKS\ALPHA.BOO"; backslashes already there are kept.
    std::string path = "C:\\" + rel;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string mask_stamps(std::string bytes)
{
    // Static, so the pattern is compiled once. It wants two digits in each place and a time:
    // "1/1/90" and a date alone are left as they are.
    static const std::regex stamp(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)");
    return std::regex_replace(bytes, stamp, "<stamp>");
}

std::string dos_lines(const std::vector<std::string>& lines)
{
    // An empty string in the list gives a bare CR LF, and an empty list gives no bytes at all.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace shelf_test
