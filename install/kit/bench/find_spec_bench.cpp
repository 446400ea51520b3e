// The GREP matcher on a 60-character line it does not match, for patterns
// of 2 to 12 closures (".*.*...b"): time and element tries grow with the
// closures polynomially, where backtracking alone took 52 s for six.
#include "kit/find_spec.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void RepeatedClosures(benchmark::State& state) {
    std::string pattern;
    for (int64_t i = 0; i < state.range(0); ++i)
        pattern += ".*";
    pattern += "b";
    FindSpec matcher;
    matcher.SetGRE(pattern.c_str(), FR_RESPECTCASE);
    const std::string line(60, 'a');
    for (auto _ : state) {
        int start = 1, end = 0;
        benchmark::DoNotOptimize(matcher.Match(line.c_str(), start, end));
    }
    state.counters["steps"] = static_cast<double>(matcher.QuerySteps());
}

} // namespace

BENCHMARK(RepeatedClosures)->DenseRange(2, 12, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
