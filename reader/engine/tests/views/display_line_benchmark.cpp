// Display lines of the large generated book: a whole topic of about 10,000
// lines in record mode and reflowed, the re-layout after a width change,
// and moving to the last topic and back, beside the book-access library
// reading the same records; and the least any reflow of the topic can cost
// while each word with its blanks is measured by a call of its own. In a
// topic of paragraphs of 24 records (and one that is a single paragraph): a
// screen of 50 reflowed lines laid out deep in the topic against near its
// start, and scrolling one line up against one line down.
// Counters: lines_per_second; x_of_library_read (the best time to produce
// the topic's lines against the best time of the library reading the topic's
// records once); x_of_floor (reflowed lines against that least reflow, in
// the same run); calls_per_topic (the width calls of the least reflow);
// reflow_calls_per_topic (those of the reflow);
// x_large_over_small (moving to the last topic and back in a book of 8 MB
// against one a twentieth of its size and topic count); x_9000_over_200;
// x_up_over_down.
#include "against_library_read.h"
#include "book_compiler.h"
#include "book_view.h"
#include "large_book.h"
#include "word_scan.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr std::uint16_t reflow_width = 600;

struct Book {
    std::string path;   // DOS path
    BKBOOK book { 0 };
    std::uint32_t topics { 0 };
};

struct Fixture {
    std::filesystem::path dir;
    LBRSESSION library { 0 };
    BKSESSION session { 0 };
    Book large;         // topics of about 10,000 lines
    Book paragraphs;    // the same, in paragraphs of 24 records
    Book one_paragraph; // the same, each topic one paragraph
    Book many, small;   // topics of the generator's size: many of them, and a twentieth as many
    LBRDOC document { 0 };   // the large book's
    std::size_t records { 0 };
};

Fixture* g_fixture = nullptr;

// Seven pixels a character, a word per call.
std::uint16_t measure(void*, const char*, std::uint16_t count, std::uint8_t) {
    return static_cast<std::uint16_t>(7 * count);
}

// The same, counting the calls.
std::uint16_t measure_counted(void* calls, const char* text, std::uint16_t count, std::uint8_t attribute) {
    ++*static_cast<std::size_t*>(calls);
    return measure(nullptr, text, count, attribute);
}

// Paragraphs flow: every topic and every paragraph after an empty line
// (which ends a flowing layout) opens with a flowing layout.
std::string flowing(std::string source) {
    std::string out;
    std::size_t at = 0;
    while (at < source.size()) {
        std::size_t end = source.find('\n', at);
        end = end == std::string::npos ? source.size() : end + 1;
        out.append(source, at, end - at);
        const bool paragraph_follows = end - at == 1 && end < source.size() && source[end] != '\n' &&
                                       source.compare(end, 7, ".topic ") != 0;
        if (source.compare(at, 7, ".topic ") == 0 || paragraph_follows)
            out += ".format flow\n";
        at = end;
    }
    return out;
}

// The generator's paragraphs of 8 records joined `n` to one (0: all of a
// topic's paragraphs joined): the empty lines between them dropped.
std::string joined(const std::string& source, std::size_t n) {
    if (n == 1)
        return source;
    std::string out;
    std::size_t empty = 0;
    for (std::size_t at = 0; at < source.size();) {
        const std::size_t end = std::min(source.find('\n', at), source.size() - 1) + 1;
        if (end - at != 1 || (n != 0 && ++empty % n == 0))
            out.append(source, at, end - at);
        at = end;
    }
    return out;
}

bool make_book(Fixture& f, Book& b, const char* name, std::size_t bytes, std::size_t topic_bytes,
               std::size_t join = 1) {
    std::string file;
    std::vector<librane::CompileError> errors;
    if (!librane::compile_book(flowing(joined(samples::generate_large_book(bytes, topic_bytes).source, join)), {},
                               file, errors)) {
        std::cerr << "the generated book does not compile\n";
        return false;
    }
    const std::filesystem::path host = f.dir / name;
    std::ofstream(host, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    b.path = "Z:" + host.string();
    for (char& c : b.path)
        if (c == '/')
            c = '\\';
    return BkOpenBook(f.session, b.path.c_str(), &b.book) == BKRC_OK && BkGetTopicCount(b.book, &b.topics) == BKRC_OK;
}

// The library alone: every record of topic 1 read once; the number read.
std::size_t library_read(LBRDOC document) {
    std::uint16_t record[LBR_RECORD_UNITS + 1];
    std::size_t n = 0;
    LbrGoToTopic(document, 1);
    LbrSeekRecord(document, 0);
    while (LbrReadRecord(document, 0, record, 0) == 0)
        ++n;
    return n;
}

bool set_up(Fixture& f) {
    f.dir = std::filesystem::temp_directory_path() / ("lines-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f.dir);
    // A machine root of the benchmark's own, removed with its directory.
    ::setenv("W16_MACHINE", (f.dir / "machine").c_str(), 1);
    if (BkInitBookSystem(1000, 850, "", 0, 0, &f.library) != BKRC_OK ||
        BkCreateSession(f.library, 850, nullptr, &f.session) != BKRC_OK)
        return false;
    // Topics of about 10,000 lines.
    if (!make_book(f, f.large, "LARGE.BOO", 8'000'000, 800'000) ||
        !make_book(f, f.paragraphs, "PARAS.BOO", 1'600'000, 800'000, 3) ||
        !make_book(f, f.one_paragraph, "ONEPARA.BOO", 1'600'000, 800'000, 0) ||
        !make_book(f, f.many, "MANY.BOO", 8'000'000, 12'000) || !make_book(f, f.small, "SMALL.BOO", 400'000, 12'000))
        return false;
    BkGetLibraryDocument(f.large.book, &f.document);
    f.records = library_read(f.document);
    return true;
}

BKVIEW topic_view(BKBOOK book, std::int32_t topic) {
    BKVIEW view = 0;
    BkCreateView(book, nullptr, 20000, &view);
    std::int32_t count = 0, first = 0;
    BkPositionView(view, topic, 0, &count, &first);
    return view;
}

std::size_t read_all(BKVIEW view) {
    BKLINE line;
    std::size_t n = 0;
    while (BkGetDisplayLine(view, static_cast<std::int32_t>(n), &line) == BKRC_OK)
        ++n;
    return n;
}

double seconds_of(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

AgainstLibraryRead against_topic_read() {
    return AgainstLibraryRead([] { library_read(g_fixture->document); });
}

void report(benchmark::State& state, std::size_t lines, const AgainstLibraryRead& timing) {
    state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
    timing.put_counters(state.counters);
}

void BM_RecordModeTopic(benchmark::State& state) {
    const BKVIEW view = topic_view(g_fixture->large.book, 1);
    std::size_t lines = 0;
    AgainstLibraryRead timing = against_topic_read();
    for (auto _ : state) {
        state.PauseTiming();
        timing.read();
        state.ResumeTiming();
        lines += read_all(view);
        timing.work_done();
    }
    report(state, lines, timing);
    BkDestroyView(view);
}

// The least a reflowed topic can cost when each word is measured by a
// call of its own: the library reads the records, each record's units are
// narrowed to characters and the callback measures its words one by one.
// Nothing is formatted, joined, broken or kept: whatever reflow costs
// beyond this is its own work. Returns the number of calls.
std::size_t read_and_measure_words(std::uint32_t& width) {
    // Read through a pointer the compiler cannot see into, as the engine
    // calls the window layer's callback.
    static BKWIDTHCALLBACK volatile callback = measure;
    const LBRDOC document = g_fixture->document;
    const BKWIDTHCALLBACK measure_run = callback;
    std::uint16_t record[LBR_RECORD_UNITS + 1];
    // The word scan reads up to 64 characters past the text.
    char text[LBR_RECORD_UNITS + 64] {};
    std::size_t calls = 0;
    LbrGoToTopic(document, 1);
    LbrSeekRecord(document, 0);
    while (LbrReadRecord(document, 0, record, 0) == 0) {
        // Text records only: a blank, the marker and a blank, then the
        // text.
        const std::size_t count = std::min<std::size_t>(record[0], LBR_RECORD_UNITS - 2);
        if (count < 4 || record[1] != ' ')
            continue;
        for (std::size_t i = 0; i < count; ++i)
            text[i] = static_cast<char>(record[1 + i]);
        const char* at = text + 3;
        const char* const end = text + count;
        Runs runs(at, end);
        while (at < end) {
            const char* const next = runs.next();
            width += measure_run(nullptr, at, static_cast<std::uint16_t>(next - at), 0);
            ++calls;
            at = next;
        }
    }
    return calls;
}

void BM_ReadAndMeasureWordsOnly(benchmark::State& state) {
    AgainstLibraryRead timing = against_topic_read();
    std::size_t calls = 0;
    std::uint32_t width = 0;
    for (auto _ : state) {
        state.PauseTiming();
        timing.read();
        state.ResumeTiming();
        calls += read_and_measure_words(width);
        timing.work_done();
    }
    benchmark::DoNotOptimize(width);
    state.counters["calls_per_topic"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    timing.put_counters(state.counters);
}

// Beside the library's read, and beside the least reflow (which runs, its
// best time kept, while the clock is stopped).
void BM_ReflowedTopic(benchmark::State& state) {
    const BKVIEW view = topic_view(g_fixture->large.book, 1);
    std::size_t lines = 0;
    AgainstLibraryRead timing = against_topic_read();
    double floor = 1e9;
    std::uint32_t width = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor = std::min(floor, seconds_of([&] { read_and_measure_words(width); }));
        timing.read();
        state.ResumeTiming();
        BkSetReflow(view, measure, nullptr, reflow_width);
        lines += read_all(view);
        timing.work_done();
    }
    benchmark::DoNotOptimize(width);
    report(state, lines, timing);
    state.counters["x_of_floor"] = timing.work_best() / floor;
    // The reflow's own calls, counted once outside the timing: besides one
    // a word, the joining blank after a record's last word and the run that
    // did not fit, measured again on the next line.
    std::size_t calls = 0;
    BkSetReflow(view, measure_counted, &calls, reflow_width);
    read_all(view);
    state.counters["reflow_calls_per_topic"] = static_cast<double>(calls);
    BkDestroyView(view);
}

// A new width from the middle of the topic: the view lays out anew from
// the paragraph that holds its first line, and a screen of lines follows.
void BM_ReflowAfterWidthChange(benchmark::State& state) {
    const BKVIEW view = topic_view(g_fixture->large.book, 1);
    BkSetReflow(view, measure, nullptr, reflow_width);
    std::int32_t count = 0, first = 0;
    BkPositionView(view, -1, 5000, &count, &first);
    std::uint16_t width = reflow_width;
    std::size_t lines = 0;
    BKLINE line;
    for (auto _ : state) {
        width = width == reflow_width ? reflow_width / 2 : reflow_width;
        BkSetReflow(view, measure, nullptr, width);
        for (std::int32_t n = 0; n < 50 && BkGetDisplayLine(view, n, &line) == BKRC_OK; ++n)
            ++lines;
    }
    state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
    BkDestroyView(view);
}

double last_topic_and_back(const Book& book, int rounds) {
    const BKVIEW view = topic_view(book.book, 1);
    BkSetReflow(view, measure, nullptr, reflow_width);
    BKLINE line;
    std::int32_t count = 0, first = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        BkPositionView(view, static_cast<std::int32_t>(book.topics), 0, &count, &first);
        BkGetDisplayLine(view, 0, &line);
        BkPositionView(view, 1, 0, &count, &first);
        BkGetDisplayLine(view, 0, &line);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    BkDestroyView(view);
    return seconds / rounds;
}

void BM_LastTopicAndBack(benchmark::State& state) {
    double large = 0, small = 0;
    for (auto _ : state) {
        large = last_topic_and_back(g_fixture->many, 200);
        small = last_topic_and_back(g_fixture->small, 200);
    }
    state.counters["x_large_over_small"] = large / small;
    state.counters["large_us"] = large * 1e6;
}

// A reflowed view of topic 1 whose first line is `line`.
BKVIEW reflowed_at(BKBOOK book, std::int32_t line) {
    const BKVIEW view = topic_view(book, 1);
    BkSetReflow(view, measure, nullptr, reflow_width);
    std::int32_t count = 0, first = 0;
    BkPositionView(view, -1, line, &count, &first);
    return view;
}

// A screen of 50 lines from line `line` of topic 1: the view put there and
// its lines laid out.
double screen_at(BKVIEW view, std::int32_t line) {
    return seconds_of([&] {
        std::int32_t count = 0, first = 0;
        BkPositionView(view, -1, line, &count, &first);
        BKLINE out;
        for (std::int32_t n = 0; n < 50 && BkGetDisplayLine(view, n, &out) == BKRC_OK; ++n) {
        }
    });
}

// Laying out a screen deep in a topic of paragraphs of 24 records costs the
// same as near its start.
void BM_ScreenAtLine9000Against200(benchmark::State& state) {
    const BKVIEW view = reflowed_at(g_fixture->paragraphs.book, 200);
    double near = 1e9, deep = 1e9;
    for (auto _ : state) {
        near = std::min(near, screen_at(view, 200));
        deep = std::min(deep, screen_at(view, 9000));
    }
    state.counters["at_200_us"] = near * 1e6;
    state.counters["at_9000_us"] = deep * 1e6;
    state.counters["x_9000_over_200"] = deep / near;
    BkDestroyView(view);
}

// 200 steps of one line from a screen of 50 lines at `line`: each step asks
// for the one line that comes into view. The time per step.
double scroll(BKBOOK book, std::int32_t line, bool up) {
    const BKVIEW view = reflowed_at(book, line);
    BKLINE out;
    for (std::int32_t n = 0; n < 50; ++n)
        BkGetDisplayLine(view, n, &out);
    const double seconds = seconds_of([&] {
        for (std::int32_t step = 1; step <= 200; ++step)
            BkGetDisplayLine(view, up ? -step : 49 + step, &out);
    });
    BkDestroyView(view);
    return seconds / 200;
}

// Scrolling one line up against one line down, from line range(0) of a
// topic in paragraphs of 24 records (range(1) 0) or of one paragraph (1).
void BM_ScrollOneLine(benchmark::State& state) {
    const Book& book = state.range(1) == 0 ? g_fixture->paragraphs : g_fixture->one_paragraph;
    const auto line = static_cast<std::int32_t>(state.range(0));
    double down = 1e9, up = 1e9;
    for (auto _ : state) {
        down = std::min(down, scroll(book.book, line, false));
        up = std::min(up, scroll(book.book, line, true));
    }
    state.counters["down_us"] = down * 1e6;
    state.counters["up_us"] = up * 1e6;
    state.counters["x_up_over_down"] = up / down;
}

} // namespace

BENCHMARK(BM_RecordModeTopic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReflowedTopic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndMeasureWordsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReflowAfterWidthChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastTopicAndBack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScreenAtLine9000Against200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollOneLine)
    ->Args({ 1000, 0 })
    ->Args({ 5000, 0 })
    ->Args({ 9000, 0 })
    ->Args({ 9000, 1 })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture fixture;
    if (!set_up(fixture))
        return 1;
    g_fixture = &fixture;
    std::cout << "topic 1: " << fixture.records << " records; topics: " << fixture.many.topics << " against "
              << fixture.small.topics << "\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BkDestroySession(fixture.session);
    BkTermBookSystem(fixture.library);
    std::filesystem::remove_all(fixture.dir);
    return 0;
}
