// The bookshelf model beside the plain tools doing the same work in the same run:
//   a multi-book search of 50 books of 1 MB through the shelf's index, with
//   each book's hits and the first book's hits: at least 20 times faster than
//   "grep -c -i WORD" over the 50 texts, its output read through a pipe;
//   a directory scan of 2,000 book files: within 3 times "find" listing the
//   tree plus opening each file once (with a bookshelf file beside the books,
//   and with every book opened).
// Counters: x_faster_than_grep, x_of_find_and_open.
#include "book_compiler.h"
#include "index_builder.h"
#include "large_book.h"
#include "shelf/book_scan.h"
#include "shelf/shelf_file.h"
#include "shelf/shelf_search.h"

#include <win/dos.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int SEARCH_BOOKS = 50;
constexpr int SCAN_BOOKS = 2000;
constexpr const char* COMMON_WORD = "book";

struct Fixture {
    std::string dir;
    std::string search_shelf;           // DOS path
    std::string scan_with_shelf, scan_books_only;  // DOS paths of the scanned directories
    std::string scan_with_shelf_host, scan_books_only_host;  // their host paths
    std::vector<std::string> plains;    // host paths of the 50 texts
    std::string grep;                   // the grep command over the 50 texts
    LBRSESSION session { 0 };
};

Fixture* g_fixture = nullptr;

template <class Work>
double seconds_of(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}


// Runs the command and reads all it writes, as a program reading its pipe would.
void read_command(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return;
    char buffer[65536];
    while (std::fread(buffer, 1, sizeof buffer, pipe) > 0) {
    }
    ::pclose(pipe);
}

// "find" listing the tree, then each file it listed opened and closed once.
void find_and_open(const std::string& host_dir)
{
    FILE* pipe = ::popen(("find " + host_dir + " -type f").c_str(), "r");
    if (pipe == nullptr)
        return;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        line[std::strcspn(line, "\n")] = '\0';
        const int fd = ::open(line, O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    ::pclose(pipe);
}

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The compiled book, or nothing (with the first error told) when it does not compile.
std::optional<std::string> compiled(const std::string& source)
{
    std::string bytes;
    std::vector<librane::CompileError> errors;
    const librane::CompileOptions options { ".", "01/01/94 00:00:00" };
    if (librane::compile_book(source, options, bytes, errors))
        return bytes;
    std::cerr << "compile failed: " << (errors.empty() ? "" : errors[0].message) << "\n";
    return std::nullopt;
}

// A bookshelf with the 50 books and their index.
bool set_up_search(Fixture& f)
{
    std::cerr << "making " << SEARCH_BOOKS << " books of 1 MB in " << f.dir << " ...\n";
    const samples::LargeBook book = samples::generate_large_book(1024 * 1024);
    const std::optional<std::string> bytes = compiled(book.source);
    if (!bytes)
        return false;
    const std::string books = f.dir + "/books";
    std::filesystem::create_directories(books);
    std::vector<std::string> hosts;
    for (int i = 0; i < SEARCH_BOOKS; ++i) {
        hosts.push_back(books + "/BOOK" + std::to_string(i) + ".BOO");
        write(hosts.back(), *bytes);
        f.plains.push_back(books + "/book" + std::to_string(i) + ".txt");
        write(f.plains.back(), book.plain);
    }
    std::string index;
    std::vector<std::string> errors;
    librane::IndexOptions options;
    options.built = "01/02/94 00:00:00";
    if (!librane::build_index(hosts, options, index, errors))
        return false;
    write(books + "/BOOKS.BKI", index);

    const std::string books_dos = dos::dos_from_host(books);
    f.search_shelf = books_dos + "\\BOOKS.BKS";
    if (CreateShelfFile({ f.search_shelf, books_dos, "BOOKS", "Books", "BOOKS", "" }) != SHELFRC_OK)
        return false;
    SHELFLIST shelf;
    SHELFLIST scan;
    ReadShelfFile(f.search_shelf.c_str(), books_dos.c_str(), shelf);
    if (ScanBookDirectories(books_dos.c_str(), nullptr, nullptr, scan) != SHELFRC_OK)
        return false;
    std::vector<std::uint16_t> positions(scan.count());
    std::iota(positions.begin(), positions.end(), std::uint16_t { 0 });
    std::uint16_t failed = 0;
    if (AddShelfBooks(positions.data(), nullptr, scan.count(), SHELFKEY_NAME, true, &scan, books_dos.c_str(), false,
                      &failed, shelf) != SHELFRC_OK || failed != 0)
        return false;
    std::string grep = std::string("grep -c -i ") + COMMON_WORD;
    for (const std::string& plain : f.plains)
        grep += " " + plain;
    f.grep = grep;
    return LbrInit(200, 437, "", 0, 0, &f.session) == LBR_OK &&
           LbrSetSearchChars(f.session, "&", "|", "!") == LBR_OK;
}

// 2,000 small books, in one directory with a bookshelf file naming them all
// and in one without.
bool set_up_scan(Fixture& f)
{
    const std::optional<std::string> bytes =
        compiled(".title A small book\n.docnum SMALL\n.topic 1 One\nA small book of a few words.\n");
    if (!bytes)
        return false;
    for (const char* kind : { "withshelf", "booksonly" }) {
        const std::string dir = f.dir + "/" + kind;
        std::filesystem::create_directories(dir);
        std::string shelf = "\r\nBKSHELF=MANY\r\nBKIBOOKS=0\r\n";
        for (int i = 0; i < SCAN_BOOKS; ++i) {
            const std::string name = "B" + std::to_string(i);
            write(dir + "/" + name + ".BOO", *bytes);
            shelf += "SHSMALL" + std::to_string(i) + "\r\nST  Small book " + std::to_string(i) + "\r\nBKNAME=" + name +
                     "\r\nBKDATETIME=01/01/94 00:00:00\r\nBKFLAG=I\r\n";
        }
        if (std::string(kind) == "withshelf") {
            write(dir + "/MANY.BKS", shelf);
            f.scan_with_shelf = dos::dos_from_host(dir);
            f.scan_with_shelf_host = dir;
        } else {
            f.scan_books_only = dos::dos_from_host(dir);
            f.scan_books_only_host = dir;
        }
    }
    return true;
}

bool set_up(Fixture& f)
{
    char pattern[] = "/tmp/shelf-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        return false;
    f.dir = pattern;
    ::setenv("W16_MACHINE", (f.dir + "/machine").c_str(), 1);
    return set_up_search(f) && set_up_scan(f);
}

// The search with each book's hit count, then the first book's hits, as its
// book window would show them; false when a step fails.
bool search_shelf(SHELFLIST& shelf, std::uint32_t& hits_seen)
{
    SHELFSEARCHREQ request;
    request.session = g_fixture->session;
    request.request = COMMON_WORD;
    request.options[0] = LBR_MATCH_EXACT;
    request.options[1] = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED;
    if (SearchShelfBooks("", request, nullptr, nullptr, 0, SHELFKEY_NAME, false, shelf) != SHELFRC_OK ||
        shelf.hit_count != SEARCH_BOOKS)
        return false;
    hits_seen = 0;
    for (std::uint16_t i = 0; i < shelf.hit_count; ++i)
        hits_seen += shelf.hit_counts[i];
    const SHELFBOOK* first = GetSortedEntry(SHELFKEY_HITS, 0, false, shelf);
    LBRDOC doc = 0;
    if (first == nullptr || LbrOpenBook(g_fixture->session, first->path, &doc) != LBR_OK)
        return false;
    const std::u16string units(COMMON_WORD, COMMON_WORD + std::char_traits<char>::length(COMMON_WORD));
    std::vector<uint16_t> text(units.begin(), units.end());
    text.push_back(0);
    LBRQUERY query {};
    query.text = text.data();
    query.match = LBR_MATCH_EXACT;
    query.scope = request.options[1];
    uint16_t topics = 0;
    LBRRESULTS results = 0;
    if (LbrRunSearch(doc, &query, nullptr, 0, &topics, &results, 0, 0, 0, 0, nullptr, nullptr) == LBR_OK)
        LbrFreeSearchResults(doc, results);
    LbrCloseBook(doc);
    benchmark::DoNotOptimize(topics);
    return true;
}

// Each iteration searches the shelf and runs grep over the 50 texts, one
// after the other and both by the wall clock; the best of each is set
// against the other.
void BM_SearchShelfThroughIndex(benchmark::State& state)
{
    SHELFLIST shelf;
    if (ReadShelfFile(g_fixture->search_shelf.c_str(), "", shelf) != SHELFRC_OK || shelf.inside_index != SEARCH_BOOKS) {
        state.SkipWithError("the bookshelf did not read with its index");
        return;
    }
    std::uint32_t hits_seen = 0;
    double best_search = 1e9, best_grep = 1e9;
    for (auto _ : state) {
        bool searched = false;
        best_search = std::min(best_search, seconds_of([&] { searched = search_shelf(shelf, hits_seen); }));
        if (!searched) {
            state.SkipWithError("the search or the first book's search failed");
            return;
        }
        best_grep = std::min(best_grep, seconds_of([] { read_command(g_fixture->grep); }));
    }
    state.counters["books_with_hits"] = shelf.hit_count;
    state.counters["hits"] = hits_seen;
    state.counters["search_ms"] = best_search * 1e3;
    state.counters["grep_ms"] = best_grep * 1e3;
    state.counters["x_faster_than_grep"] = best_grep / best_search;
}

// Each iteration scans the directory and runs find with its opens over the
// same directory, one after the other and both by the wall clock, so that
// both see the same moments of a busy machine; the best of each is set
// against the other.
void scan(benchmark::State& state, const std::string& directory, const std::string& host_directory)
{
    double best_scan = 1e9, best_find = 1e9;
    for (auto _ : state) {
        bool scanned = false;
        best_scan = std::min(best_scan, seconds_of([&] {
            SHELFLIST list;
            scanned = ScanBookDirectories(directory.c_str(), nullptr, nullptr, list) == SHELFRC_OK &&
                      list.count() == SCAN_BOOKS;
        }));
        if (!scanned) {
            state.SkipWithError("scan failed");
            return;
        }
        best_find = std::min(best_find, seconds_of([&] { find_and_open(host_directory); }));
    }
    state.counters["scan_ms"] = best_scan * 1e3;
    state.counters["find_and_open_ms"] = best_find * 1e3;
    state.counters["x_of_find_and_open"] = best_scan / best_find;
}

void BM_ScanBooksBesideABookshelf(benchmark::State& state)
{
    scan(state, g_fixture->scan_with_shelf, g_fixture->scan_with_shelf_host);
}
void BM_ScanBooksOpeningEach(benchmark::State& state)
{
    scan(state, g_fixture->scan_books_only, g_fixture->scan_books_only_host);
}

} // namespace

BENCHMARK(BM_SearchShelfThroughIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBooksBesideABookshelf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBooksOpeningEach)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    Fixture fixture;
    if (!set_up(fixture)) {
        std::cerr << "benchmark set-up failed\n";
        return 1;
    }
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LbrTerminate(fixture.session);
    std::filesystem::remove_all(fixture.dir);
    return 0;
}
