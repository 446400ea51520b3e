// Another X program dragging files, for the tests of drops from X: an XDND
// source on a connection of its own that offers a text/uri-list.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>

namespace w16test {

// The drag source: a window of its own on the connection, holding
// XdndSelection while it lives. `pump` runs the target's side between
// looks at the source's events.
class XdndSource {
public:
    explicit XdndSource(Display* display);
    ~XdndSource();
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;

    // Enters the target window and moves to a root point (device pixels):
    // whether the target's status accepts; nothing when no status comes
    // within five seconds.
    std::optional<bool> offer(Window target, int root_x, int root_y, const std::function<void()>& pump);
    // Drops, serving the URI list when the target asks for it: whether the
    // target finished with the drop taken; nothing when it never finishes.
    std::optional<bool> drop(const std::string& uri_list, const std::function<void()>& pump);

private:
    void send(const char* type, long l1, long l2, long l3, long l4);
    void serve(const XSelectionRequestEvent& request);
    std::optional<XClientMessageEvent> wait_for(const char* type, const std::function<void()>& pump);

    Display* m_display;
    Window m_window;
    Window m_target { None };
    Atom m_selection;
    Atom m_uri_list;
    Atom m_copy;
    std::string m_uri_text;
};

} // namespace w16test
