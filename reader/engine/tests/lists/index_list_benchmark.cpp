// Building the index list of a large generated book (20,000 terms), beside
// the book-access library reading the same index records in the same run.
// Counters: lines_per_second (index lines made, every batch built and every
// line formatted), x_of_library_read (the best time of that against the best
// time of the library reading the index topic's records once).
#include "against_library_read.h"
#include "book_compiler.h"
#include "book_navigator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int topic_count = 5000;
constexpr int terms_per_topic = 4;

struct Fixture {
    std::filesystem::path dir;
    std::string book;   // DOS path
    LBRSESSION library { 0 };
    BKSESSION session { 0 };
    std::size_t index_records { 0 };
};

Fixture* g_fixture = nullptr;

// The library alone: every record of the index topic read once; the number
// read.
std::size_t library_read(LBRDOC document, std::uint16_t topic) {
    std::uint16_t record[LBR_RECORD_UNITS + 1];
    std::size_t n = 0;
    LbrGoToTopic(document, topic);
    LbrSeekRecord(document, 0);
    while (LbrReadRecord(document, 0, record, 0) == 0)
        ++n;
    return n;
}

// Terms spread over the alphabet, most of them in several topics.
std::string source() {
    std::string text = ".title Large Index\n.docnum LARGE-1\n.built 01/02/94 03:04:05\n.index INDEX Index\n";
    for (int t = 1; t <= topic_count; ++t) {
        text += ".topic " + std::to_string(t) + " Topic " + std::to_string(t) + "\n";
        for (int k = 0; k < terms_per_topic; ++k) {
            const int term = (t * 7919 + k * 104729) % 20000;
            text += ".term ";
            text += static_cast<char>('a' + term % 26);
            text += "term" + std::to_string(term) + "\n";
        }
        text += "Text of topic " + std::to_string(t) + ".\n";
    }
    return text;
}

bool set_up(Fixture& f) {
    f.dir = std::filesystem::temp_directory_path() / ("index-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f.dir);
    // A machine root of the benchmark's own, removed with its directory.
    ::setenv("W16_MACHINE", (f.dir / "machine").c_str(), 1);
    std::string bytes;
    std::vector<librane::CompileError> errors;
    if (!librane::compile_book(source(), {}, bytes, errors)) {
        std::cerr << "the generated book does not compile\n";
        return false;
    }
    const std::filesystem::path host = f.dir / "LARGE.BOO";
    std::ofstream(host, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    f.book = "Z:" + host.string();
    for (char& c : f.book)
        if (c == '/')
            c = '\\';
    if (BkInitBookSystem(1000, 850, "", 0, 0, &f.library) != BKRC_OK ||
        BkCreateSession(f.library, 850, nullptr, &f.session) != BKRC_OK)
        return false;

    BKBOOK book = 0;
    if (BkOpenBook(f.session, f.book.c_str(), &book) != BKRC_OK)
        return false;
    BKBOOKPARTS parts;
    BkGetBookParts(book, &parts);
    LBRDOC document = 0;
    BkGetLibraryDocument(book, &document);
    f.index_records = library_read(document, parts.index);
    BkCloseBook(book);
    return true;
}

void BM_BuildIndexList(benchmark::State& state) {
    BKBOOK book = 0;
    BkOpenBook(g_fixture->session, g_fixture->book.c_str(), &book);
    BKBOOKPARTS parts;
    BkGetBookParts(book, &parts);
    LBRDOC document = 0;
    BkGetLibraryDocument(book, &document);
    AgainstLibraryRead timing([document, &parts] { library_read(document, parts.index); });
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        timing.read();
        state.ResumeTiming();
        BKNAVSET set;
        set.book = book;
        set.session = g_fixture->library;
        BkGetBookParts(book, &set.parts);
        BkBuildIndexList(set);
        BKNAVENTRY entry;
        for (std::uint32_t i = 1; i <= BkGetIndexCount(set); ++i)
            lines += BkGetIndexItem(set, i, &entry) == BKRC_OK;
        BkFreeNavigatorLists(set);
        timing.work_done();
    }
    state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
    timing.put_counters(state.counters);
    BkCloseBook(book);
}

} // namespace

BENCHMARK(BM_BuildIndexList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture fixture;
    if (!set_up(fixture))
        return 1;
    g_fixture = &fixture;
    std::cout << "index topic: " << fixture.index_records << " records\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BkDestroySession(fixture.session);
    BkTermBookSystem(fixture.library);
    std::filesystem::remove_all(fixture.dir);
    return 0;
}
