// The X clipboard owner of the tests: a forked process that touches nothing
// of the parent's but its own X connection.
#include "x_clipboard_owner.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace w16test {

pid_t start_x_clipboard_owner(const std::string& display_name, const std::string& utf8) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t pid = fork();
    if (pid != 0) {
        // The parent drops its write end so that the read below sees end of file, instead of
        // blocking, if the child exits before reporting.
        close(ready[1]);
        char c = 0;
        [[maybe_unused]] ssize_t n = read(ready[0], &c, 1);
        close(ready[0]);
        return pid;
    }
    // The connection is opened after the fork, so parent and child never share an X socket.
    Display* d = XOpenDisplay(display_name.c_str());
    if (!d)
        _exit(1);
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    Atom utf8_string = XInternAtom(d, "UTF8_STRING", False);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    // The round trip makes the server process the ownership request before the parent is told to
    // go on.
    XSync(d, False);
    [[maybe_unused]] ssize_t n = write(ready[1], "r", 1);
    // This loop has no exit, so the child never returns into the test's code.
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != SelectionRequest)
            continue;
        XSelectionEvent reply {};
        reply.type = SelectionNotify;
        reply.requestor = e.xselectionrequest.requestor;
        reply.selection = e.xselectionrequest.selection;
        reply.target = e.xselectionrequest.target;
        reply.time = e.xselectionrequest.time;
        // None tells the requestor that the conversion was refused; this stays the answer for
        // every target but UTF8_STRING, TARGETS included.
        reply.property = None;
        if (e.xselectionrequest.target == utf8_string) {
            // The text must be stored in the requestor's property before the notify event goes
            // out, as that event tells it to read.
            XChangeProperty(d, reply.requestor, e.xselectionrequest.property, utf8_string, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
            reply.property = e.xselectionrequest.property;
        }
        XSendEvent(d, reply.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(d);
    }
}


} // namespace w16test
