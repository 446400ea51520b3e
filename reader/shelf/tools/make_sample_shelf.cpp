// Builds a bookshelf at build time: a new bookshelf file naming a search
// index, with every book file of a directory added to it.
// Usage: make_sample_shelf SHELF.BKS NAME TITLE INDEXNAME BOOK-DIRECTORY (host paths)
#include "shelf/book_scan.h"
#include "shelf/shelf_file.h"

#include <win/dos.h>

#include <cstdio>
#include <numeric>
#include <vector>

// Creates an empty bookshelf file, scans a directory for books and adds all of them to the new
// shelf. Host paths become DOS paths first, as the shelf functions work on those. The new file is
// read back into one list and the scan fills a second, from which AddShelfBooks takes its books.
// Wrong usage ends with 2 and a failed step with 1.
int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_sample_shelf SHELF.BKS NAME TITLE INDEXNAME BOOK-DIRECTORY\n");
        return 2;
    }
    const std::string shelf = dos::dos_from_host(argv[1]);
    const std::string books = dos::dos_from_host(argv[5]);
    if (shelf.empty() || books.empty()) {
        std::fprintf(stderr, "make_sample_shelf: no DOS path for %s or %s\n", argv[1], argv[5]);
        return 1;
    }
    const SHELFCREATE create { shelf, books, argv[2], argv[3], argv[4], "" };
    if (const SHELFRC rc = CreateShelfFile(create); rc != SHELFRC_OK) {
        std::fprintf(stderr, "make_sample_shelf: %s not created (%d)\n", shelf.c_str(), rc);
        return 1;
    }
    SHELFLIST list;
    // A shelf just created has no books, so SHELFRC_NOBOOKS is the one good answer here and even
    // SHELFRC_OK ends the run.
    if (const SHELFRC rc = ReadShelfFile(shelf.c_str(), books.c_str(), list); rc != SHELFRC_NOBOOKS) {
        std::fprintf(stderr, "make_sample_shelf: %s reads back as %d\n", shelf.c_str(), rc);
        return 1;
    }
    SHELFLIST scan;
    std::uint16_t not_books = 0;
    if (const SHELFRC rc = ScanBookDirectories(books.c_str(), nullptr, &not_books, scan); rc != SHELFRC_OK) {
        std::fprintf(stderr, "make_sample_shelf: no books in %s (%d)\n", books.c_str(), rc);
        return 1;
    }
    std::vector<std::uint16_t> positions(scan.count());
    // Chooses each scanned book by its position: three books give 0, 1, 2.
    std::iota(positions.begin(), positions.end(), std::uint16_t { 0 });
    std::uint16_t failed = 0;
    const SHELFRC rc = AddShelfBooks(positions.data(), nullptr, scan.count(), SHELFKEY_NAME, true, &scan, books.c_str(),
                                     false, &failed, list);
    if (rc != SHELFRC_OK || failed != 0 || not_books != 0) {
        std::fprintf(stderr, "make_sample_shelf: adding books gave %d, %u not added\n", rc, failed);
        return 1;
    }
    return 0;
}
