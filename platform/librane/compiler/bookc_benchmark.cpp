// bookc on the large generated book at 5 MB and 50 MB of text, each run a
// whole process: its peak memory against the source (goal: at most 4 times)
// and the time of the 50 MB book against the 5 MB one, measured in the same
// run (goal: within 11 times, the time growing in step with the source).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Source {
    std::string path;
    std::size_t bytes { 0 };
};

struct Run {
    double seconds { 0 };
    double peak_bytes { 0 };
};

// A program run as a process of its own: how long it took and its peak
// memory; nothing when it failed. The peak a child reports includes that of
// the process it was started from, so the benchmark itself holds no large
// text: the generator makes the sources in processes of their own too.
Run run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    rusage usage {};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return { took.count(), static_cast<double>(usage.ru_maxrss) * 1024 };
}

// The sources, written once into a directory of their own that goes when
// the benchmark ends.
class Sources {
public:
    Sources() : m_dir(std::filesystem::temp_directory_path() / ("bookc_benchmark." + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_dir);
        small = write("L5.SRC", 5);
        large = write("L50.SRC", 50);
    }
    ~Sources() {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string book() const { return (m_dir / "L.BOO").string(); }
    Source small, large;

private:
    Source write(const std::string& name, std::size_t megabytes) {
        const std::string path = (m_dir / name).string(), plain = (m_dir / "PLAIN.TXT").string();
        run({ GENERATE_LARGE_BOOK, path, plain, std::to_string(megabytes) });
        std::error_code ec;
        std::filesystem::remove(plain, ec);
        const auto bytes = std::filesystem::file_size(path, ec);
        return { path, ec ? 0 : static_cast<std::size_t>(bytes) };
    }
    std::filesystem::path m_dir;
};

void BM_BookcLargeBook(benchmark::State& state) {
    static const Sources sources;
    double small_peak = 0, large_peak = 0, small_time = 0, large_time = 0;
    for (auto _ : state) {
        const Run small = run({ LIBRANE_BOOKC, "-o", sources.book(), sources.small.path });
        const Run large = run({ LIBRANE_BOOKC, "-o", sources.book(), sources.large.path });
        if (small.seconds == 0 || large.seconds == 0 || sources.small.bytes == 0 || sources.large.bytes == 0) {
            state.SkipWithError("bookc failed");
            return;
        }
        state.SetIterationTime(large.seconds);
        small_peak = std::max(small_peak, small.peak_bytes);
        large_peak = std::max(large_peak, large.peak_bytes);
        small_time += small.seconds;
        large_time += large.seconds;
    }
    state.counters["peak_x_source_5mb"] = small_peak / static_cast<double>(sources.small.bytes);
    state.counters["peak_x_source_50mb"] = large_peak / static_cast<double>(sources.large.bytes);
    state.counters["peak_mb_50mb"] = large_peak / (1 << 20);
    state.counters["time_50mb_x_5mb"] = large_time / small_time;
}
BENCHMARK(BM_BookcLargeBook)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
