// The X11 CLIPBOARD selection as the layer's bridge to the user's other
// programs: owned with a text, served as UTF-8, fetched from an owner that
// is not one of the layer's programs.
#pragma once

#include "display/x11_atoms.h"

#include <optional>
#include <string>
#include <string_view>

namespace display {

class X11Clipboard {
public:
    // `window` receives the selection traffic; the clipboard never maps it,
    // and marks it as a layer program's.
    X11Clipboard(Display* display, Window window, const X11Atoms& atoms);

    // `text` is in code page 1252; `time` the newest server time known. An
    // empty text gives the selection up, so no stale text is served.
    void own(std::string_view text, Time time);
    // The text another X program put on the clipboard since this was last
    // asked (XFixes tells of every new owner; without XFixes a new owner
    // window counts); nothing when there is none new.
    std::optional<std::string> take_new(Time time);
    // The owner's text in code page 1252; nothing when there is no owner,
    // the owner is a layer program (this one or another: its text is the
    // desktop's clipboard already), it offers no text, or it does not answer
    // in time.
    std::optional<std::string> fetch(Time time);
    // Handles the selection events meant for this clipboard (true when taken).
    bool handle(const XEvent& event);

private:
    void answer(const XSelectionRequestEvent& request);
    std::optional<std::string> convert(Atom target, Time time);
    bool owned_by_layer(Window owner);
    void read_owner_changes();

    Display* m_display;
    Window m_window;
    const X11Atoms& m_atoms;
    bool m_owned { false };
    std::string m_ansi;
    int m_fixes_event_base { -1 };  // -1 without XFixes
    bool m_new_owner { true };      // an owner from before this program counts
    Window m_last_owner { None };
};

} // namespace display
