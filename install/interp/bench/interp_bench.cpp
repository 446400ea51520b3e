// Parse and run of a 10,000-statement script (ASSIGN, SAY to a discarding
// handler, INSSTRING) against the same work as a plain loop over TextLine
// and VariablePool. Prints statements per second, the ratio of the two and
// how parsing grows with the script's length.
#include "interp/interpreter.h"

#include "win/dos.h"
#include "win/user.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr int STATEMENTS = 10000;
constexpr int NAMES = 50;

WORD discard(void*, ecat_t, WORD, emedia_t, WORD, const void*, DWORD) {
    return 1;
}

std::string machine_dir() {
    static std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "interp-bench-XXXXXX").string();
        std::string made = ::mkdtemp(tmpl.data());
        ::setenv("W16_MACHINE", made.c_str(), 1);
        return made;
    }();
    return dir;
}

// The script as DOS text, and where it lies on drive C:.
std::string write_script(int statements) {
    std::string text;
    for (int i = 0; i < statements; ++i) {
        std::string var = "V";
        var += std::to_string(i / 3 % NAMES);
        switch (i % 3) {
        case 0:
            text += "ASSIGN " + var + ", \"text " + std::to_string(i) + "\"\r\n";
            break;
        case 1:
            text += "SAY " + var + "\r\n";
            break;
        default:
            text += "INSSTRING " + var + ", \"xy\", 2\r\n";
            break;
        }
    }
    std::string name = "BENCH";
    name += std::to_string(statements);
    name += ".KVS";
    dos::write_binary_file("C:\\" + name, text);
    return "C:\\" + name;
}

void pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void BM_InterpreterParseAndRun(benchmark::State& state) {
    machine_dir();
    const std::string script = write_script(STATEMENTS);
    Interpreter interp;
    for (WORD c = 0; c < ECAT_NUM; ++c)
        interp.SetHandler(static_cast<ecat_t>(c), &interp, discard);
    for (auto _ : state) {
        const WORD loaded = interp.LoadProgram(script.c_str());
        if (loaded != II_OK || interp.RunProgram() != KAV_OK) {
            state.SkipWithError(("the script did not load: " + std::to_string(loaded)).c_str());
            break;
        }
        pump();
    }
    state.SetItemsProcessed(state.iterations() * STATEMENTS);
}

// The same statements as plain calls: a pool lookup and value copy for
// ASSIGN, a fetch and a discarded event call for SAY, a fetch, an insert and
// a store for INSSTRING.
void BM_PlainLoop(benchmark::State& state) {
    machine_dir();
    PFHANDLER handler = discard;
    for (auto _ : state) {
        VariablePool vars(VP_NORMAL);
        for (int i = 0; i < STATEMENTS; ++i) {
            std::string key = "V";
            key += std::to_string(i / 3 % NAMES);
            const TextLine name(key.c_str());
            TextLine value;
            switch (i % 3) {
            case 0:
                key = "text ";
                key += std::to_string(i);
                vars.Set(name, TextLine(key.c_str()));
                break;
            case 1:
                vars.Get(name, value);
                handler(nullptr, ECAT_PROGRAM, kb_Verb, EMEDIA_TEXT, 0, value.c_str(), 0);
                handler(nullptr, ECAT_PROGRAM, kb_Verb, EMEDIA_TEXT, 0, "\n", 0);
                break;
            default:
                vars.Get(name, value);
                value.Insert(TextLine("xy"), 2, ' ');
                vars.Set(name, value);
                break;
            }
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * STATEMENTS);
}

void BM_Parse(benchmark::State& state) {
    machine_dir();
    const int statements = static_cast<int>(state.range(0));
    const std::string script = write_script(statements);
    Interpreter interp;
    for (WORD c = 0; c < ECAT_NUM; ++c)
        interp.SetHandler(static_cast<ecat_t>(c), &interp, discard);
    for (auto _ : state)
        benchmark::DoNotOptimize(interp.LoadProgram(script.c_str()));
    state.SetComplexityN(statements);
}

BENCHMARK(BM_InterpreterParseAndRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)
    ->RangeMultiplier(2)
    ->Range(2500, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Keeps the time per statement of the two whole-script runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3; // ms to s
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& s = reporter.m_seconds;
    if (s.count("BM_InterpreterParseAndRun") && s.count("BM_PlainLoop")) {
        const double interp = s.at("BM_InterpreterParseAndRun");
        const double plain = s.at("BM_PlainLoop");
        std::printf("interpreter: %.0f statements per second (parse and run)\n", STATEMENTS / interp);
        std::printf("plain loop:  %.0f statements per second\n", STATEMENTS / plain);
        std::printf("ratio interpreter / plain loop: %.1f (goal: at most 20)\n", interp / plain);
    }
    std::filesystem::remove_all(machine_dir());
    benchmark::Shutdown();
    return 0;
}
