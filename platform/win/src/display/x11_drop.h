// The X11 backend as an XDND drop target: files dragged from the user's
// other X programs onto a surface, taken as a text/uri-list.
#pragma once

#include "display/display_backend.h"
#include "display/x11_atoms.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace display {

class X11DropTarget {
public:
    // What the backend answers for the drop target: the surface an X window
    // shows (false for none), whether a drop at a root point (device pixels)
    // would be taken there, and the drop itself.
    struct Hooks {
        std::function<bool(Window, SurfaceId&)> surface_of;
        std::function<bool(SurfaceId, int root_x, int root_y)> accepts;
        std::function<bool(SurfaceId, int root_x, int root_y, const std::vector<std::string>& host_paths)> drop;
    };
    X11DropTarget(Display* display, const X11Atoms& atoms, Hooks hooks);

    // Marks a surface's window as one files may be dropped on (XdndAware);
    // whether a drop is taken is answered for each point.
    void announce(Window window);
    // Handles the XDND messages and the dropped selection (true when taken).
    bool handle(const XEvent& event);

private:
    struct Drag {
        Window source { None };
        Window target { None };
        SurfaceId surface { 0 };
        bool offers_uri_list { false };
        int root_x { 0 };
        int root_y { 0 };
        bool accepted { false };
        bool converting { false };
    };
    void enter(const XClientMessageEvent& message);
    void position(const XClientMessageEvent& message);
    void drop(const XClientMessageEvent& message);
    void take_selection(const XSelectionEvent& selection);
    bool offers_uri_list(const XClientMessageEvent& enter);
    void tell_source(Atom type, long l1, long l2, long l3, long l4);
    void finish(bool taken);

    Display* m_display;
    const X11Atoms& m_atoms;
    Hooks m_hooks;
    std::optional<Drag> m_drag;
};

} // namespace display
