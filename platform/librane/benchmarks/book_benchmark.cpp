// The library on a large generated book (about 50 MB of text), each case
// beside its anchor measured in the same run:
//   open: under 1 ms and the same for a small and a large book;
//   search (a rare word, a common word, two words joined by and): at least
//   as fast as SQLite's FTS5 over the same text, one topic a row, queried in
//   this process; as a whole process (open, one search, exit) at least 10
//   times faster than "grep -c -i WORD" counting to a file;
//   the first search after opening the book: within 2 times a later one,
//   and at least as fast as FTS5's first query after opening its database;
//   reading every record once: within 2 times cat's work (reading the text
//   and writing it to /dev/null) done in this process.
#include "book_compiler.h"
#include "large_book.h"
#include "librane.h"
#include "search_once.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A query in our syntax and in FTS5's.
struct Query {
    const char* ours;
    const char* fts5;
};

const Query rare_word { samples::LARGE_BOOK_MARKER, samples::LARGE_BOOK_MARKER };
const Query common_word { "book", "book" };
const Query two_words { "quixotic & chapter", "quixotic AND chapter" };

struct Fixture {
    std::string dir;
    std::string one_search;   // the program of one whole-process search
    std::string large, small, plain, fts5; // host paths
    std::string large_dos, small_dos;
    std::uintmax_t large_bytes { 0 };
    LBRSESSION session { 0 };
};

Fixture* g_fixture = nullptr;

double seconds_of(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of five runs of a program (no shell between), its output into
// a file.
double time_program(const std::vector<std::string>& command, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, seconds_of([&] {
            pid_t pid = 0;
            int status = 0;
            if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
                waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                std::cerr << "failed: " << command[0] << "\n";
        }));
    posix_spawn_file_actions_destroy(&actions);
    return best;
}

std::string dos_of(const std::string& host) {
    std::string dos = "Z:" + host;
    std::replace(dos.begin(), dos.end(), '/', '\\');
    return dos;
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool compile(const std::string& source, const std::string& path) {
    std::string bytes;
    std::vector<librane::CompileError> errors;
    librane::CompileOptions options;
    options.built = "01/01/94 00:00:00";
    if (!librane::compile_book(source, options, bytes, errors)) {
        std::cerr << "compile failed: " << (errors.empty() ? "" : errors[0].message) << "\n";
        return false;
    }
    write(path, bytes);
    return true;
}

long rss_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The book's topics as FTS5 rows: each topic's title and text lines.
bool build_fts5(const std::string& source, const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, "CREATE VIRTUAL TABLE topics USING fts5(body); BEGIN;", nullptr, nullptr, nullptr) ==
              SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO topics(body) VALUES(?)", -1, &insert, nullptr) == SQLITE_OK;
    std::string row;
    auto flush = [&] {
        if (row.empty() || !ok)
            return;
        sqlite3_bind_text(insert, 1, row.data(), static_cast<int>(row.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        row.clear();
    };
    for (std::size_t at = 0; at < source.size();) {
        std::size_t end = std::min(source.find('\n', at), source.size());
        const std::string_view line(source.data() + at, end - at);
        if (line.starts_with(".topic ")) {
            flush();
            row.append(line.substr(line.find(' ', 7) + 1)).push_back('\n');
        } else if (!line.empty() && line[0] != '.' && !row.empty()) {
            row.append(line).push_back('\n');
        }
        at = end + 1;
    }
    flush();
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT; INSERT INTO topics(topics) VALUES('optimize');", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool set_up(Fixture& f) {
    char pattern[] = "/tmp/librane-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    f.dir = pattern;
    setenv("W16_MACHINE", (f.dir + "/machine").c_str(), 1);
    std::cerr << "generating the large book in " << f.dir << " ...\n";
    samples::LargeBook book = samples::generate_large_book(50u * 1024 * 1024);
    f.large = f.dir + "/large.boo";
    f.small = f.dir + "/small.boo";
    f.plain = f.dir + "/large.txt";
    f.fts5 = f.dir + "/large.fts5";
    write(f.plain, book.plain);
    if (!compile(book.source, f.large) ||
        !compile(".title Small\n.docnum S\n.topic 1 One\nA small book.\n", f.small) || !build_fts5(book.source, f.fts5))
        return false;
    f.large_bytes = std::filesystem::file_size(f.large);
    f.large_dos = dos_of(f.large);
    f.small_dos = dos_of(f.small);
    return LbrInit(1000, 850, "", 0, 0, &f.session) == LBR_OK;
}

void open_book(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        LBRDOC doc = 0;
        if (LbrOpenBook(g_fixture->session, path.c_str(), &doc) != LBR_OK) {
            state.SkipWithError("open failed");
            return;
        }
        LbrCloseBook(doc);
    }
}

void BM_OpenSmallBook(benchmark::State& state) { open_book(state, g_fixture->small_dos); }
void BM_OpenLargeBook(benchmark::State& state) {
    open_book(state, g_fixture->large_dos);
    state.counters["book_kb"] = static_cast<double>(g_fixture->large_bytes / 1024);
}

// FTS5's answer to a query: the number of rows that match.
class Fts5Count {
public:
    explicit Fts5Count(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM topics WHERE topics MATCH ?", -1, &m_query, nullptr);
    }
    ~Fts5Count() {
        sqlite3_finalize(m_query);
        sqlite3_close(m_db);
    }
    Fts5Count(const Fts5Count&) = delete;
    Fts5Count& operator=(const Fts5Count&) = delete;
    std::int64_t count(const char* text) {
        sqlite3_bind_text(m_query, 1, text, -1, SQLITE_STATIC);
        std::int64_t rows = sqlite3_step(m_query) == SQLITE_ROW ? sqlite3_column_int64(m_query, 0) : -1;
        sqlite3_reset(m_query);
        return rows;
    }

private:
    sqlite3* m_db { nullptr };
    sqlite3_stmt* m_query { nullptr };
};

// Our search and FTS5's, one after the other in every iteration, the best of
// each set against the other; and as a whole process against grep.
void search(benchmark::State& state, const Query& q) {
    LBRDOC doc = 0;
    LbrOpenBook(g_fixture->session, g_fixture->large_dos.c_str(), &doc);
    Fts5Count fts5(g_fixture->fts5);
    const long before = rss_kb();
    double ours = 1e9, theirs = 1e9;
    std::uint16_t hits = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        ours = std::min(ours, seconds_of([&] { hits = search_once(doc, q.ours); }));
        theirs = std::min(theirs, seconds_of([&] { rows = fts5.count(q.fts5); }));
    }
    if (hits == 0 || rows != hits)
        state.SkipWithError("the two searches do not find the same topics");
    state.counters["topics_found"] = hits;
    state.counters["ours_us"] = ours * 1e6;
    state.counters["fts5_us"] = theirs * 1e6;
    state.counters["x_of_fts5"] = ours / theirs;
    state.counters["rss_kb_over_open"] = static_cast<double>(rss_kb() - before);
    LbrCloseBook(doc);
}

void BM_SearchRareWord(benchmark::State& state) { search(state, rare_word); }
void BM_SearchCommonWord(benchmark::State& state) { search(state, common_word); }
void BM_SearchTwoWords(benchmark::State& state) { search(state, two_words); }

// The first search after opening against the next one, and against FTS5's
// first query after opening its database (the statement prepared included).
void BM_FirstSearchAfterOpen(benchmark::State& state) {
    double first = 1e9, later = 1e9, fts5_first = 1e9;
    for (auto _ : state) {
        LBRDOC doc = 0;
        const double opened = seconds_of([&] { LbrOpenBook(g_fixture->session, g_fixture->large_dos.c_str(), &doc); });
        first = std::min(first, opened + seconds_of([&] { search_once(doc, rare_word.ours); }));
        later = std::min(later, seconds_of([&] { search_once(doc, rare_word.ours); }));
        LbrCloseBook(doc);
        fts5_first = std::min(fts5_first, seconds_of([&] { Fts5Count(g_fixture->fts5).count(rare_word.fts5); }));
    }
    state.counters["open_and_first_us"] = first * 1e6;
    state.counters["later_us"] = later * 1e6;
    state.counters["x_first_over_later"] = first / later;
    state.counters["fts5_open_and_first_us"] = fts5_first * 1e6;
    state.counters["x_of_fts5"] = first / fts5_first;
}

// A program that opens the book, searches once and exits, against grep
// counting the same word in the text into a file (a grep whose output is
// /dev/null may stop at the first match).
void whole_process(benchmark::State& state, const char* word) {
    const std::string count = g_fixture->dir + "/count.txt";
    double ours_seconds = 0, grep_seconds = 0;
    for (auto _ : state) {
        ours_seconds = time_program({ g_fixture->one_search, g_fixture->large_dos, word }, count);
        grep_seconds = time_program({ "grep", "-c", "-i", word, g_fixture->plain }, count);
    }
    state.counters["ours_ms"] = ours_seconds * 1e3;
    state.counters["grep_ms"] = grep_seconds * 1e3;
    state.counters["x_faster_than_grep"] = grep_seconds / ours_seconds;
}

void BM_WholeProcessRareWord(benchmark::State& state) { whole_process(state, rare_word.ours); }
void BM_WholeProcessCommonWord(benchmark::State& state) { whole_process(state, common_word.ours); }

// What cat does with the text, in this process: read it and write it to
// /dev/null.
void cat_in_process(const std::string& path, int sink) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    static char buffer[128 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        if (::write(sink, buffer, static_cast<std::size_t>(n)) != n)
            break;
    ::close(fd);
}

void BM_ReadEveryRecord(benchmark::State& state) {
    LBRDOC doc = 0;
    LbrOpenBook(g_fixture->session, g_fixture->large_dos.c_str(), &doc);
    const int sink = ::open("/dev/null", O_WRONLY);
    uint16_t record[LBR_RECORD_UNITS];
    std::size_t units = 0;
    double ours = 1e9, cat = 1e9;
    for (auto _ : state) {
        ours = std::min(ours, seconds_of([&] {
            for (uint16_t t = 0; LbrGoToTopic(doc, t) == LBR_OK; ++t) {
                LbrSeekRecord(doc, 0);
                while (LbrReadRecord(doc, 0, record, 0) == LBR_OK)
                    units += record[0];
            }
        }));
        cat = std::min(cat, seconds_of([&] { cat_in_process(g_fixture->plain, sink); }));
    }
    benchmark::DoNotOptimize(units);
    ::close(sink);
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["cat_ms"] = cat * 1e3;
    state.counters["x_of_cat"] = ours / cat;
    LbrCloseBook(doc);
}

} // namespace

BENCHMARK(BM_OpenSmallBook);
BENCHMARK(BM_OpenLargeBook);
BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchTwoWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstSearchAfterOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeProcessRareWord)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeProcessCommonWord)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture fixture;
    fixture.one_search =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "librane_one_search").string();
    if (!set_up(fixture))
        return 1;
    g_fixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LbrTerminate(fixture.session);
    std::filesystem::remove_all(fixture.dir);
    return 0;
}
