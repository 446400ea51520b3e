// The X11 display against plain Xlib programs on an Xvfb of the benchmark's
// own: a whole 1024x768 image put by the backend, a whole window repainted
// through WM_PAINT and put, and a key typed through XTest reaching the window
// procedure as WM_CHAR; each with its anchor and their ratio.
#include "display/x11_backend.h"
#include "user/display_link.h"
#include "xvfb_server.h"

#include <windows.h>

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int k_width = 1024;
constexpr int k_height = 768;

w16test::XvfbServer* g_server = nullptr;
// Mean real time per iteration of each benchmark, by name.
std::map<std::string, double> g_ns;

void fill(std::uint32_t* pixels, std::size_t stride_pixels, std::uint32_t seed) {
    for (int y = 0; y < k_height; ++y)
        for (int x = 0; x < k_width; ++x)
            pixels[static_cast<std::size_t>(y) * stride_pixels + static_cast<std::size_t>(x)] =
                (seed + static_cast<std::uint32_t>(x * 3 + y * 7)) & 0xFFFFFFu;
}

Window mapped_window(Display* display) {
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, k_width, k_height, 0, 0, 0);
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
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line * k_height), IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    XShmAttach(display, &segment);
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
    image->data = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
}

// The same image from a framebuffer through the backend, whole surface
// damaged: in memory the backend lent (what windows draw in at scale 1, each
// put returning once the server read it), or copied from the layer's own
// memory (scale 2, or a server without shared memory) with the next put
// copied while the server reads the one before.
void backend_put(benchmark::State& state, bool lent_memory) {
    auto backend = display::open_x11_backend(g_server->display_name(), 1);
    if (!backend) {
        state.SkipWithError("no X display");
        return;
    }
    backend->create_surface(1, display::Rect { 0, 0, k_width, k_height });
    std::vector<std::uint32_t> own(static_cast<std::size_t>(k_width * k_height));
    std::uint32_t* pixels = own.data();
    std::optional<display::LentMemory> lent;
    if (lent_memory) {
        lent = backend->lend_pixels(1, k_width, k_height);
        if (!lent) {
            state.SkipWithError("no shared memory to lend");
            return;
        }
        pixels = lent->pixels;
    }
    fill(pixels, k_width, 1);
    display::Framebuffer view { pixels, k_width * 4, k_width, k_height };
    backend->show_surface(1, true);
    backend->read_back(1); // a round trip: the window is up
    std::vector<display::Rect> damage { display::Rect { 0, 0, k_width, k_height } };
    for (auto _ : state) {
        backend->put(1, view, damage);
        backend->flush();
    }
    backend->read_back(1);
}

void BM_BackendPutLent(benchmark::State& state) { backend_put(state, true); }
void BM_BackendPutCopied(benchmark::State& state) { backend_put(state, false); }

// The layer's own window, 1024x768 of client area, repainted whole: the
// invalidation, WM_PAINT with a PatBlt of the whole client, and the damage
// put on the screen, each repaint waiting for the server as the anchor does.
LRESULT paint_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    static int shade = 0;
    if (msg != WM_PAINT)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = CreateSolidBrush(RGB(shade, 255 - shade, 128));
    shade = (shade + 1) & 0xFF;
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, k_width, k_height, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

HWND layer_window(const char* class_name, WNDPROC proc) {
    WNDCLASS wc {};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = class_name;
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(class_name, class_name, WS_POPUP | WS_VISIBLE, 0, 0, k_width, k_height, 0, 0, 0, nullptr);
    UpdateWindow(hwnd);
    user::put_damage();
    user::display_backend()->read_back(hwnd); // a round trip: the window is up
    return hwnd;
}

void BM_WindowRepaint(benchmark::State& state) {
    HWND hwnd = layer_window("Repainted", paint_proc);
    display::Backend* backend = user::display_backend();
    for (auto _ : state) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        user::put_damage();
        backend->flush();
    }
    DestroyWindow(hwnd);
}

// A key typed through XTest on another connection, as the user's keyboard
// would, until the window sees its character.
struct Typist {
    Display* display { nullptr };
    KeyCode key { 0 };
    explicit Typist(const std::string& name) : display(XOpenDisplay(name.c_str())) {
        if (display)
            key = XKeysymToKeycode(display, 'a');
    }
    ~Typist() {
        if (display)
            XCloseDisplay(display);
    }
    void type() const {
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
    }
};

// The anchor: a plain Xlib program's event loop getting the key press and
// its character.
void BM_PlainXlibKeyPress(benchmark::State& state) {
    Display* display = XOpenDisplay(g_server->display_name().c_str());
    Typist typist(g_server->display_name());
    if (!display || !typist.display) {
        state.SkipWithError("no X display");
        return;
    }
    Window window = mapped_window(display);
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    for (auto _ : state) {
        typist.type();
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            char text[8];
            KeySym sym = 0;
            if (event.type == KeyPress && XLookupString(&event.xkey, text, sizeof text, &sym, nullptr) == 1)
                break;
        }
    }
    XCloseDisplay(display);
}

int g_chars = 0;

LRESULT typed_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR) {
        ++g_chars;
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The layer's window: the key goes through the backend, the input queue,
// GetMessage and TranslateMessage to the window procedure.
void BM_KeyToWmChar(benchmark::State& state) {
    Typist typist(g_server->display_name());
    if (!typist.display) {
        state.SkipWithError("no X display");
        return;
    }
    HWND hwnd = layer_window("Typed", typed_proc);
    SetFocus(hwnd);
    // The X focus as the user's click would give it, now that the window is
    // viewable.
    XSetInputFocus(typist.display, display::x11_window_of(*user::display_backend(), hwnd), RevertToParent,
                   CurrentTime);
    XSync(typist.display, False);
    for (auto _ : state) {
        int before = g_chars;
        typist.type();
        MSG msg;
        while (g_chars == before && GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    DestroyWindow(hwnd);
}

BENCHMARK(BM_PlainXlibShmPut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackendPutLent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackendPutCopied)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainXlibKeyPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToWmChar)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            g_ns[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

void print_ratio(const char* what, const std::string& measured, const std::string& anchor, const char* goal) {
    if (g_ns.count(measured) && g_ns[anchor] > 0)
        std::printf("%s = %.2f%s\n", what, g_ns[measured] / g_ns[anchor], goal);
}

} // namespace

int main(int argc, char** argv) {
    std::string root = (std::filesystem::temp_directory_path() / "w16bench-XXXXXX").string();
    if (!::mkdtemp(root.data()))
        return 1;
    ::setenv("W16_MACHINE", root.c_str(), 1);
    ::unsetenv("W16_DISPLAY");
    w16test::XvfbServer server;
    if (!w16test::XvfbServer::installed("Xvfb") || !server.start(1280, 1024)) {
        std::fprintf(stderr, "the benchmark needs Xvfb\n");
        return 1;
    }
    g_server = &server;
    // The layer's windows open this display.
    ::setenv("DISPLAY", server.display_name().c_str(), 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The layer's display goes before its server does.
    user::reset_display_link();
    const char* goal = " (goal: at most 2)";
    print_ratio("window repaint on screen / plain Xlib XShmPutImage", "BM_WindowRepaint", "BM_PlainXlibShmPut", goal);
    print_ratio("XTest key to WM_CHAR / to a plain Xlib event loop", "BM_KeyToWmChar", "BM_PlainXlibKeyPress", goal);
    print_ratio("backend put of lent memory / plain Xlib XShmPutImage", "BM_BackendPutLent", "BM_PlainXlibShmPut", "");
    print_ratio("backend put of copied memory / plain Xlib XShmPutImage", "BM_BackendPutCopied", "BM_PlainXlibShmPut",
                "");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
