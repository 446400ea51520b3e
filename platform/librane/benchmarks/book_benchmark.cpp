// The library on a large generated book (about 50 MB of text), beside the
// same work done by grep and cat on the book's plain text in the same run:
//   open: under 1 ms and the same for a small and a large book;
//   one-word search: at least 10 times faster than "grep -c -i WORD";
//   reading every record once: within 2 times "cat" of the text.
// Counters: x_faster_than_grep, x_of_cat, rss_kb_over_open (memory the open
// book takes, against the book's size in book_kb).
#include "book_compiler.h"
#include "large_book.h"
#include "librane.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

struct Fixture {
    std::string dir;
    std::string large, small, plain; // host paths
    std::string large_dos, small_dos;
    double grep_seconds { 0 }, grep_common_seconds { 0 }, cat_seconds { 0 };
    std::uintmax_t large_bytes { 0 };
    LBRSESSION session { 0 };
};

Fixture* g_fixture = nullptr;

double time_command(const std::string& command) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) < 0)
            return 0;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

std::string dos_of(const std::string& host) {
    std::string dos = "Z:" + host;
    for (char& c : dos)
        if (c == '/')
            c = '\\';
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
    write(f.plain, book.plain);
    if (!compile(book.source, f.large) ||
        !compile(".title Small\n.docnum S\n.topic 1 One\nA small book.\n", f.small))
        return false;
    f.large_bytes = std::filesystem::file_size(f.large);
    f.large_dos = dos_of(f.large);
    f.small_dos = dos_of(f.small);
    f.grep_seconds = time_command("grep -c -i " + std::string(samples::LARGE_BOOK_MARKER) + " " + f.plain + " > /dev/null");
    f.grep_common_seconds = time_command("grep -c -i book " + f.plain + " > /dev/null");
    f.cat_seconds = time_command("cat " + f.plain + " > /dev/null");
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

void search(benchmark::State& state, const char* word, double grep_seconds) {
    LBRDOC doc = 0;
    LbrOpenBook(g_fixture->session, g_fixture->large_dos.c_str(), &doc);
    long before = rss_kb();
    std::u16string units(word, word + std::char_traits<char>::length(word));
    LBRQUERY query {};
    query.text = reinterpret_cast<const uint16_t*>(units.c_str());
    query.match = LBR_MATCH_EXACT;
    query.scope = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES | LBR_SCOPE_INDEXED;
    uint16_t hits = 0;
    for (auto _ : state) {
        LBRRESULTS results = 0;
        if (LbrRunSearch(doc, &query, nullptr, 0, &hits, &results, 0, 0, 0, 0, nullptr, nullptr) != LBR_OK) {
            state.SkipWithError("search failed");
            break;
        }
        LbrFreeSearchResults(doc, results);
    }
    state.counters["topics_found"] = hits;
    state.counters["x_faster_than_grep"] =
        benchmark::Counter(grep_seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_kb_over_open"] = static_cast<double>(rss_kb() - before);
    state.counters["book_kb"] = static_cast<double>(g_fixture->large_bytes / 1024);
    LbrCloseBook(doc);
}

void BM_SearchRareWord(benchmark::State& state) { search(state, samples::LARGE_BOOK_MARKER, g_fixture->grep_seconds); }
void BM_SearchCommonWord(benchmark::State& state) { search(state, "book", g_fixture->grep_common_seconds); }

void BM_ReadEveryRecord(benchmark::State& state) {
    LBRDOC doc = 0;
    LbrOpenBook(g_fixture->session, g_fixture->large_dos.c_str(), &doc);
    uint16_t record[LBR_RECORD_UNITS];
    std::size_t units = 0;
    for (auto _ : state) {
        for (uint16_t t = 0; LbrGoToTopic(doc, t) == LBR_OK; ++t) {
            LbrSeekRecord(doc, 0);
            while (LbrReadRecord(doc, 0, record, 0) == LBR_OK)
                units += record[0];
        }
    }
    benchmark::DoNotOptimize(units);
    state.counters["x_of_cat"] = benchmark::Counter(g_fixture->cat_seconds * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    LbrCloseBook(doc);
}

} // namespace

BENCHMARK(BM_OpenSmallBook);
BENCHMARK(BM_OpenLargeBook);
BENCHMARK(BM_SearchRareWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture fixture;
    if (!set_up(fixture))
        return 1;
    g_fixture = &fixture;
    std::cout << "grep -c -i (rare word): " << fixture.grep_seconds * 1000 << " ms, grep -c -i (common word): "
              << fixture.grep_common_seconds * 1000 << " ms, cat: " << fixture.cat_seconds * 1000 << " ms\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LbrTerminate(fixture.session);
    std::filesystem::remove_all(fixture.dir);
    return 0;
}
