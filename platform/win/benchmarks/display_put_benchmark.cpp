// A whole 1024x768 image put on an Xvfb of the benchmark's own: a plain Xlib
// program with XShmPutImage against the X11 display backend, and their ratio.
#include "display/x11_backend.h"
#include "xvfb_server.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Times the transfer of one full frame to an X server in two ways and prints the backend's time
// divided by that of plain Xlib. main starts the server and publishes it through g_server before
// any benchmark runs, since both connect by its display name. The reporter then copies each result
// into a global, from which main forms the ratio once all runs are over. Both benchmarks fill
// their frame once, outside the timed loop, so only putting and waiting are measured.
constexpr int k_width = 1024;
constexpr int k_height = 768;

w16test::XvfbServer* g_server = nullptr;
// Zero means that no result has arrived. Both times are stored in the unit the benchmarks are
// registered with, which cancels out in the ratio.
double g_plain_ns = 0;
double g_backend_ns = 0;

// The stride counts pixels, not bytes, and may exceed the width when rows are padded. The mask
// keeps the low 24 bits: with seed 1, pixel (1, 0) is 4 and pixel (0, 1) is 8.
void fill(std::uint32_t* pixels, std::size_t stride_pixels, std::uint32_t seed) {
    for (int y = 0; y < k_height; ++y)
        for (int x = 0; x < k_width; ++x)
            pixels[static_cast<std::size_t>(y) * stride_pixels + static_cast<std::size_t>(x)] =
                (seed + static_cast<std::uint32_t>(x * 3 + y * 7)) & 0xFFFFFFu;
}

Window mapped_window(Display* display) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, k_width, k_height, 0, 0, 0);
    // The events are selected before the window is mapped; otherwise MapNotify could be missed and
    // the loop below would wait forever.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != MapNotify);
    return window;
}

// The anchor: the program draws into a shared image and puts it, waiting
// until the server has read it before drawing again.
void BM_PlainXlibShmPut(benchmark::State& state) {
    Display* display = XOpenDisplay(g_server->display_name().c_str());
    if (!display || !XShmQueryExtension(display)) {
        state.SkipWithError("no X display with MIT-SHM");
        return;
    }
    Window window = mapped_window(display);
    XShmSegmentInfo segment {};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, 0), static_cast<unsigned>(DefaultDepth(display, 0)),
                                    ZPixmap, nullptr, &segment, k_width, k_height);
    // The image is created without data first because its row length, padding included, decides
    // how large the segment must be. At 4 bytes per pixel that is 4096 * 768 = 3145728 bytes.
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line * k_height), IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    XShmAttach(display, &segment);
    // The server must have attached the segment before it is marked for removal. Once marked, it
    // lives until the last process detaches, so it does not outlast the benchmark even after a
    // crash.
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    fill(reinterpret_cast<std::uint32_t*>(image->data), static_cast<std::size_t>(image->bytes_per_line / 4), 1);
    GC gc = DefaultGC(display, 0);
    for (auto _ : state) {
        XShmPutImage(display, window, gc, image, 0, 0, 0, 0, k_width, k_height, False);
        XSync(display, False);
    }
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    // The segment is already unmapped, so the image must not keep a pointer into it when it is
    // destroyed.
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
}

// The same image from the layer's framebuffer through the backend, whole
// surface damaged; each put waits for the server to finish the one before.
void BM_BackendPut(benchmark::State& state) {
    auto backend = display::open_x11_backend(g_server->display_name(), 1);
    if (!backend) {
        state.SkipWithError("no X display");
        return;
    }
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(k_width * k_height));
    fill(frame.data(), k_width, 1);
    // Here the stride is in bytes, 1024 * 4 = 4096, unlike the pixel stride given to fill. The
    // view only points at the pixels, so frame has to outlive its use.
    display::Framebuffer view { frame.data(), k_width * 4, k_width, k_height };
    backend->create_surface(1, display::Rect { 0, 0, k_width, k_height });
    backend->show_surface(1, true);
    backend->read_back(1); // a round trip: the window is up
    std::vector<display::Rect> damage { display::Rect { 0, 0, k_width, k_height } };
    for (auto _ : state) {
        backend->put(1, view, damage);
        backend->flush();
    }
    // This last round trip lies outside the timed loop, so its cost is not counted.
    backend->read_back(1);
}

BENCHMARK(BM_PlainXlibShmPut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackendPut)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Results are told apart by a part of their name, and a later run with a matching name
            // overwrites the earlier one.
            if (r.benchmark_name().find("PlainXlib") != std::string::npos)
                g_plain_ns = r.GetAdjustedRealTime();
            else if (r.benchmark_name().find("BackendPut") != std::string::npos)
                g_backend_ns = r.GetAdjustedRealTime();
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string root = (std::filesystem::temp_directory_path() / "w16bench-XXXXXX").string();
    // mkdtemp replaces the X characters inside root itself, so root afterwards holds the real
    // directory name used for the environment and the removal.
    if (!::mkdtemp(root.data()))
        return 1;
    ::setenv("W16_MACHINE", root.c_str(), 1);
    w16test::XvfbServer server;
    // The check for the program comes first, so no start is attempted without it. The 1280x1024
    // screen is large enough to hold the whole 1024x768 window.
    if (!w16test::XvfbServer::installed("Xvfb") || !server.start(1280, 1024)) {
        std::fprintf(stderr, "the benchmark needs Xvfb\n");
        return 1;
    }
    g_server = &server;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The anchor's time stays zero when it was filtered out on the command line, and the ratio is
    // then left out instead of dividing by zero.
    if (g_plain_ns > 0)
        std::printf("backend put / plain Xlib XShmPutImage = %.2f (goal: at most 2)\n", g_backend_ns / g_plain_ns);
    // With an error code, a failed removal is ignored instead of throwing at the end of the run.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
