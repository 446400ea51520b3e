// Running a parsed 10,000-statement script (ASSIGN, SAY to a discarding
// handler, INSSTRING) beside the same statements in plain standard C++, and
// parsing apart from running, at 10,000 and 40,000 statements.
#include "interp/interpreter.h"

#include "win/dos.h"
#include "win/user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>


namespace {

constexpr int STATEMENTS = 10000;
constexpr int NAMES = 50;

WORD discard(void*, ecat_t, WORD, emedia_t, WORD, const void*, DWORD) {
    return 1;
}

// Statement i of the mix: its variable and, for ASSIGN, its text.
std::string variable_of(int i) {
    return "V" + std::to_string(i / 3 % NAMES);
}

std::string text_of(int i) {
    return "text " + std::to_string(i);
}

// The script as DOS text, and where it lies on drive C:.
std::string write_script(int statements) {
    std::string text;
    for (int i = 0; i < statements; ++i) {
        switch (i % 3) {
        case 0: text += "ASSIGN " + variable_of(i) + ", \"" + text_of(i) + "\"\r\n"; break;
        case 1: text += "SAY " + variable_of(i) + "\r\n"; break;
        default: text += "INSSTRING " + variable_of(i) + ", \"xy\", 2\r\n"; break;
        }
    }
    const std::string path = "C:\\BENCH" + std::to_string(statements) + ".KVS";
    dos::write_binary_file(path, text);
    return path;
}

void pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// The statements as a compiled program would hold them: names and texts
// are constants, and every statement looks its variable up by name, as the
// script's statements do.
struct PlainStatement {
    int kind;
    std::string name, text;
};

class PlainProgram {
public:
    PlainProgram() {
        for (int i = 0; i < STATEMENTS; ++i)
            m_statements.push_back({ i % 3, variable_of(i), i % 3 == 0 ? text_of(i) : std::string() });
    }
    void run() {
        // Read through a pointer the compiler cannot see into, as the
        // interpreter calls its handler.
        static PFHANDLER volatile handler = discard;
        std::unordered_map<std::string, std::string> variables;
        for (const PlainStatement& s : m_statements) {
            std::string& value = variables[s.name];
            switch (s.kind) {
            case 0: value = s.text; break;
            case 1:
                handler(nullptr, ECAT_PROGRAM, kb_Verb, EMEDIA_TEXT, 0, value.c_str(), 0);
                handler(nullptr, ECAT_PROGRAM, kb_Verb, EMEDIA_TEXT, 0, "\n", 0);
                break;
            default:
                if (value.size() < 2)
                    value.append(2 - value.size(), ' ');
                value.insert(2, "xy");
                break;
            }
        }
        benchmark::DoNotOptimize(variables);
    }

private:
    std::vector<PlainStatement> m_statements;
};

double seconds_of(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs the parsed script once and the plain program once, one
// after the other, so that both see the same moments of a busy machine; the
// best run of each is set against the other. The run looks at the message
// queue after every statement, as it must to stay stoppable: the same number
// of looks at an empty queue are timed alone (peek_us), and x_without_peek
// is the run without them against the plain program.
void BM_RunAgainstPlainCpp(benchmark::State& state) {
    const std::string script = write_script(STATEMENTS);
    Interpreter interp;
    for (WORD c = 0; c < ECAT_NUM; ++c)
        interp.SetHandler(static_cast<ecat_t>(c), &interp, discard);
    if (interp.LoadProgram(script.c_str()) != II_OK) {
        state.SkipWithError("the script did not load");
        return;
    }
    PlainProgram plain;
    double best_run = 1e9, best_plain = 1e9, best_peek = 1e9;
    for (auto _ : state) {
        best_run = std::min(best_run, seconds_of([&] {
            if (interp.RunProgram() == KAV_OK)
                pump();
        }));
        best_plain = std::min(best_plain, seconds_of([&] { plain.run(); }));
        best_peek = std::min(best_peek, seconds_of([] {
            MSG msg;
            for (int i = 1; i < STATEMENTS; ++i)
                benchmark::DoNotOptimize(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        }));
    }
    state.SetItemsProcessed(state.iterations() * STATEMENTS * 2);
    state.counters["run_us"] = best_run * 1e6;
    state.counters["plain_cpp_us"] = best_plain * 1e6;
    state.counters["x_of_plain_cpp"] = best_run / best_plain;
    state.counters["peek_us"] = best_peek * 1e6;
    state.counters["x_without_peek"] = (best_run - best_peek) / best_plain;
}

// One script size's side of the parse benchmark: an interpreter of its own,
// so that its constants pool holds only its own script's constants, as when
// that script is the one loaded.
class ParseSide {
public:
    explicit ParseSide(int statements) : m_script(write_script(statements)) {
        for (WORD c = 0; c < ECAT_NUM; ++c)
            m_interp.SetHandler(static_cast<ecat_t>(c), &m_interp, discard);
        // The first load also makes the script's constants; every later one
        // finds them, so the timed loads all do the same work.
        m_interp.LoadProgram(m_script.c_str());
    }
    // Drops the loaded program (a load of a script that is not there leaves
    // none), timed on its own, then loads the script again, timed: reading
    // the file and building the statements.
    void once() {
        m_best_free = std::min(m_best_free, seconds_of([&] { m_interp.LoadProgram("C:\\NOSUCH.KVS"); }));
        m_best_parse = std::min(m_best_parse, seconds_of([&] {
            benchmark::DoNotOptimize(m_interp.LoadProgram(m_script.c_str()));
        }));
    }
    double best_parse() const { return m_best_parse; }
    double best_free() const { return m_best_free; }

private:
    Interpreter m_interp;
    std::string m_script;
    double m_best_parse = 1e9, m_best_free = 1e9;
};

// Parsing alone (the script read from its file and turned into statements),
// at a script of 10,000 and one of 40,000 statements in turn within each
// iteration; x_40k_over_10k is 4 where parsing grows in step with the script.
// Neither parse frees a program: each side drops its own before, timed apart
// (free_*_ms, free_40k_over_10k).
void BM_ParseGrowth(benchmark::State& state) {
    ParseSide small(STATEMENTS);
    ParseSide large(4 * STATEMENTS);
    for (auto _ : state) {
        small.once();
        large.once();
    }
    state.counters["parse_10k_ms"] = small.best_parse() * 1e3;
    state.counters["parse_40k_ms"] = large.best_parse() * 1e3;
    state.counters["x_40k_over_10k"] = large.best_parse() / small.best_parse();
    state.counters["free_10k_ms"] = small.best_free() * 1e3;
    state.counters["free_40k_ms"] = large.best_free() * 1e3;
    state.counters["free_40k_over_10k"] = large.best_free() / small.best_free();
}

} // namespace

BENCHMARK(BM_RunAgainstPlainCpp)->Unit(benchmark::kMillisecond);
// Some twenty iterations, so that the best of each side is one of a few
// quiet moments of a loaded machine.
BENCHMARK(BM_ParseGrowth)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
