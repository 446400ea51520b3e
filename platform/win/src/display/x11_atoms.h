// The X atoms the X11 display uses, interned together in one round trip.
#pragma once

#include <X11/Xlib.h>

namespace display {

struct X11Atoms {
    Atom wm_protocols;
    Atom wm_delete_window;
    Atom net_wm_name;
    Atom net_wm_icon;
    Atom net_wm_moveresize;
    Atom net_supported;
    Atom net_supporting_wm_check;
    Atom motif_wm_hints;
    Atom utf8_string;
    Atom clipboard;
    Atom targets;
    Atom text;
    Atom incr;
    Atom transfer; // the property a fetched selection arrives in
    Atom layer_clipboard; // marks the clipboard windows of the layer's programs
    Atom xdnd_aware;
    Atom xdnd_enter;
    Atom xdnd_position;
    Atom xdnd_status;
    Atom xdnd_leave;
    Atom xdnd_drop;
    Atom xdnd_finished;
    Atom xdnd_selection;
    Atom xdnd_type_list;
    Atom xdnd_action_copy;
    Atom text_uri_list;
    Atom drop_transfer; // the property dropped files' URIs arrive in

    static X11Atoms intern(Display* display);
};

} // namespace display
