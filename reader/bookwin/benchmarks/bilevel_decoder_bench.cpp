// Decoding a 1728 x 2200 page: the bi-level decoder against libtiff's own
// decoder on the same coded strip, with the ratio of their times printed.
#include "bookwin/bilevel_decoder.h"
#include "decode_driver.h"
#include "t4_test_streams.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int PAGE_WIDTH = 1728;
constexpr int PAGE_HEIGHT = 2200;

struct Page {
    std::vector<std::uint8_t> strip;
    std::string tiff_path;
};

const Page& page()
{
    // Built once, on the first call, which both benchmarks make before their timed loops, so
    // encoding and file writing are not measured.
    static const Page p = [] {
        const auto bitmap = t4test::page_bitmap(PAGE_WIDTH, PAGE_HEIGHT, 42);
        const t4test::EncodeOptions options { t4test::Coding::TwoDimensional, false, 4 };
        Page made { t4test::encode_t4(bitmap, options), "/tmp/bilevel_bench_XXXXXX" };
        // mkstemp replaces the X's in the string itself, so tiff_path then holds the real file
        // name.
        const int fd = mkstemp(made.tiff_path.data());
        close(fd);
        const auto tiff = t4test::encode_t4_tiff(bitmap, options);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // libtiff opens it.
        std::ofstream(made.tiff_path, std::ios::binary).write(reinterpret_cast<const char*>(tiff.data()), static_cast<std::streamsize>(tiff.size()));
        return made;
    }();
    return p;
}

void BM_BilevelDecoder(benchmark::State& state)
{
    const Page& p = page();
    for (auto _ : state) {
        // A context that has reached its end stays there, so every iteration needs a new one, and
        // its creation and release count in the time.
        DecoderContext* context = CreateDecoderContext(PAGE_WIDTH, 1);
        std::size_t rows = 0;
        std::size_t offset = 0;
        // The first call only moves the status from 0 to DECODE_STARTED and takes no input; that
        // status matches no branch below, so the loop simply calls again.
        for (;;) {
            DecodeImageChunk(context);
            if (context->status == DECODE_NEED_INPUT) {
                // The decoder refuses chunks above 65,536 bytes. Once the strip is used up the
                // size is 0, and the next call ends with DECODE_ERR_NO_INPUT instead of looping
                // forever.
                const std::size_t size = std::min<std::size_t>(65536, p.strip.size() - offset);
                context->input = p.strip.data() + offset;
                context->input_length = static_cast<std::uint32_t>(size);
                context->input_position = 0;
                offset += size;
            } else if (context->status == DECODE_ROWS_READY) {
                rows += context->output_count / context->row_length;
                // Taking the rows means resetting the count; left full, the next call would fail
                // with DECODE_ERR_OUTPUT_FULL.
                context->output_count = 0;
            } else if (context->status != DECODE_STARTED) {
                break;
            }
        }
        // Rows painted since the last pause are still in the area at the end. A row is 216 bytes
        // and the area pauses at 151 rows, so 2,200 rows make 14 full batches and 86 counted here.
        rows += context->output_count / context->row_length;
        if (context->status != DECODE_END_OF_IMAGE || rows != PAGE_HEIGHT)
            state.SkipWithError(("decoder failed: status " + std::to_string(context->status) + ", rows " + std::to_string(rows)).c_str());
        FreeDecoderContext(context);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BilevelDecoder)->Unit(benchmark::kMillisecond);

void BM_Libtiff(benchmark::State& state)
{
    const Page& p = page();
    TIFF* tif = TIFFOpen(p.tiff_path.c_str(), "r");
    // Sized for the decoded strip and reused, so the loop times decoding without allocation or
    // opening the file.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(TIFFStripSize(tif)));
    for (auto _ : state) {
        if (TIFFReadEncodedStrip(tif, 0, rows.data(), static_cast<tmsize_t>(rows.size())) <= 0)
            state.SkipWithError("libtiff failed");
        benchmark::DoNotOptimize(rows.data());
    }
    TIFFClose(tif);
}
BENCHMARK(BM_Libtiff)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Times are kept by name, a later run replacing an earlier one; both benchmarks report
        // milliseconds, so they divide directly.
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = m_times["BM_BilevelDecoder"];
        const double theirs = m_times["BM_Libtiff"];
        // A benchmark that did not run reads as 0 from the map, so without a libtiff time no ratio
        // is printed.
        if (theirs > 0)
            std::printf("bilevel decoder / libtiff time ratio: %.2f (goal: at most 2)\n", ours / theirs);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Removed only after the runs, since BM_Libtiff opens the file by this path.
    std::remove(page().tiff_path.c_str());
    benchmark::Shutdown();
    return 0;
}
