// The X11 CLIPBOARD selection as the layer's bridge to the user's other
// programs: owned with a text, served as UTF-8, fetched from its owner.
#pragma once

#include "display/x11_atoms.h"

#include <optional>
#include <string>
#include <string_view>

namespace display {

class X11Clipboard {
public:
    // `window` receives the selection traffic; the clipboard never maps it.
    X11Clipboard(Display* display, Window window, const X11Atoms& atoms);

    // `text` is in code page 1252; `time` the newest server time known.
    void own(std::string_view text, Time time);
    // The owner's text in code page 1252; nothing when there is no owner,
    // it offers no text, or it does not answer in time.
    std::optional<std::string> fetch(Time time);
    // Handles the selection events meant for this clipboard (true when taken).
    bool handle(const XEvent& event);

private:
    void answer(const XSelectionRequestEvent& request);
    std::optional<std::string> convert(Atom target, Time time);

    Display* m_display;
    Window m_window;
    const X11Atoms& m_atoms;
    bool m_owned { false };
    std::string m_ansi;
};

} // namespace display
