// Benchmarks of the engine against the book-access library reading the same
// records: the library reads them before every run of the engine's work, so
// that both are timed alike on a busy machine, and the best runs of each are
// set side by side.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

class AgainstLibraryRead {
public:
    explicit AgainstLibraryRead(std::function<void()> libraryRead) : m_library_read(std::move(libraryRead)) {}

    // Times one library read, then starts the clock of the engine's work.
    void read() {
        const auto start = std::chrono::steady_clock::now();
        m_library_read();
        m_work_start = std::chrono::steady_clock::now();
        m_read_best = std::min(m_read_best, seconds(start, m_work_start));
    }
    void work_done() { m_work_best = std::min(m_work_best, seconds(m_work_start, std::chrono::steady_clock::now())); }
    // The engine's best run against the library's.
    double ratio() const { return m_work_best / m_read_best; }
    double work_best() const { return m_work_best; }
    // The ratio and the two best times it is made of, as a benchmark's
    // counters.
    template <class Counters>
    void put_counters(Counters& counters) const {
        counters["x_of_library_read"] = ratio();
        counters["library_read_us"] = m_read_best * 1e6;
        counters["engine_us"] = m_work_best * 1e6;
    }

private:
    static double seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    }

    std::function<void()> m_library_read;
    std::chrono::steady_clock::time_point m_work_start;
    double m_read_best { 1e9 };
    double m_work_best { 1e9 };
};
