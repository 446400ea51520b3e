// X error handling of the X11 display: protocol errors are logged and
// survived, a lost connection ends the program with a message.
#pragma once

#include <X11/Xlib.h>

namespace display {

// Installs the process's X error handlers (once).
void install_x11_error_handlers();

// Catches the protocol errors of the requests made while it lives (the
// server's answer is awaited on failed()), without logging them.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
    bool failed();

private:
    Display* m_display;
    unsigned long m_errors_before;
};

} // namespace display
