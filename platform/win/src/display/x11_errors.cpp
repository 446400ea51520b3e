// The X error handlers: a count of protocol errors for the traps, a log line
// for the others, and a clean exit when the server goes away.
#include "display/x11_errors.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace display {

namespace {

unsigned long g_errors = 0;
int g_traps = 0;

int on_error(Display* display, XErrorEvent* error) {
    ++g_errors;
    if (g_traps == 0) {
        char text[160];
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "w16: X error: %s (request %d.%d)\n", text, error->request_code, error->minor_code);
    }
    return 0;
}

// Xlib cannot go on after this; leaving at once keeps the program from
// hanging on a dead connection.
int on_io_error(Display* display) {
    std::fprintf(stderr, "w16: lost the connection to the X display \"%s\"\n", DisplayString(display));
    _exit(1);
}

} // namespace

void install_x11_error_handlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        XSetErrorHandler(on_error);
        XSetIOErrorHandler(on_io_error);
    });
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    XSync(m_display, False);
    m_errors_before = g_errors;
    ++g_traps;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(m_display, False);
    --g_traps;
}

bool X11ErrorTrap::failed() {
    XSync(m_display, False);
    return g_errors != m_errors_before;
}

} // namespace display
