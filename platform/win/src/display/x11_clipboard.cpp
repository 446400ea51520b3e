// The CLIPBOARD selection: requests for TARGETS, UTF8_STRING, TEXT and
// STRING answered from the owned text; fetching asks for UTF-8, then Latin-1.
#include "display/x11_clipboard.h"

#include "display/ansi_utf8.h"
#include "display/x11_errors.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <array>
#include <chrono>

namespace display {

namespace {

// How long a fetch waits for the owner; an owner that is hung must not hang
// the program asking.
constexpr std::chrono::milliseconds k_fetch_timeout { 2000 };

} // namespace

// One window stands for this program at the clipboard: own claims the selection and keeps the
// text, and handle answers other clients' requests from it. take_new fetches what an outside
// program put there. Changes of owner are noticed through XFixes events or, without that
// extension, by comparing owner windows; both set m_new_owner, which take_new clears. The event
// loop has to pass its events to handle, or requests for the owned text go unanswered.
X11Clipboard::X11Clipboard(Display* display, Window window, const X11Atoms& atoms)
    : m_display(display), m_window(window), m_atoms(atoms) {
    // Xlib takes format 32 data as an array of long, even where a long has 64 bits.
    const long mark = 1;
    XChangeProperty(m_display, m_window, m_atoms.layer_clipboard, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&mark), 1);
    int error_base = 0;
    if (XFixesQueryExtension(m_display, &m_fixes_event_base, &error_base))
        XFixesSelectSelectionInput(m_display, m_window, m_atoms.clipboard, XFixesSetSelectionOwnerNotifyMask);
    else
        m_fixes_event_base = -1;
}

void X11Clipboard::own(std::string_view text, Time time) {
    m_ansi = text;
    if (text.empty()) {
        // The selection is given up only while the server still names this window, so that another
        // program's newer claim is not ended.
        if (m_owned && XGetSelectionOwner(m_display, m_atoms.clipboard) == m_window)
            XSetSelectionOwner(m_display, m_atoms.clipboard, None, time);
        m_owned = false;
        return;
    }
    XSetSelectionOwner(m_display, m_atoms.clipboard, m_window, time);
    // The server ignores a claim whose time is older than the last change and reports no error, so
    // the owner is asked back.
    m_owned = XGetSelectionOwner(m_display, m_atoms.clipboard) == m_window;
}

void X11Clipboard::read_owner_changes() {
    // The round trip brings changes the server has already sent into the queue; False keeps the
    // other events there.
    XSync(m_display, False);
    XEvent event;
    while (XCheckTypedEvent(m_display, m_fixes_event_base + XFixesSelectionNotify, &event)) {
        const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        // This window's own claims are not news, and several outside changes collapse into one
        // flag.
        if (change.selection == m_atoms.clipboard && change.owner != m_window)
            m_new_owner = true;
    }
}

std::optional<std::string> X11Clipboard::take_new(Time time) {
    if (m_fixes_event_base >= 0) {
        read_owner_changes();
    } else {
        Window owner = XGetSelectionOwner(m_display, m_atoms.clipboard);
        m_new_owner = m_new_owner || owner != m_last_owner;
        // The owner is remembered even when it is this window, so an outside program taking over
        // later counts as a change.
        m_last_owner = owner;
    }
    if (!m_new_owner)
        return std::nullopt;
    // Cleared before the fetch, so a refusal or timeout is not tried again until the owner changes
    // once more.
    m_new_owner = false;
    return fetch(time);
}

std::optional<std::string> X11Clipboard::fetch(Time time) {
    // Ownership lost to another program shows at once, even before its
    // SelectionClear has been dispatched.
    Window owner = XGetSelectionOwner(m_display, m_atoms.clipboard);
    // This window cannot be asked through convert: the request would wait for handle, which does
    // not run during the wait.
    if (owner == None || owner == m_window || owned_by_layer(owner))
        return std::nullopt;
    // Nothing comes back from a refusal or a timeout alike, so an owner that stays silent is
    // waited for twice, about 4 seconds in all.
    if (std::optional<std::string> utf8 = convert(m_atoms.utf8_string, time))
        return utf8_to_ansi(*utf8);
    // Latin-1's printable characters have the same bytes in code page 1252.
    return convert(XA_STRING, time);
}

std::optional<std::string> X11Clipboard::convert(Atom target, Time time) {
    // Data left from an earlier transfer must not be taken for this answer.
    XDeleteProperty(m_display, m_window, m_atoms.transfer);
    XConvertSelection(m_display, m_atoms.clipboard, target, m_atoms.transfer, m_window, time);
    auto deadline = std::chrono::steady_clock::now() + k_fetch_timeout;
    XEvent event;
    // Other events stay queued for the next dispatch.
    while (!XCheckTypedWindowEvent(m_display, m_window, SelectionNotify, &event)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        // The failed check above has also flushed the output, so the request is on its way before
        // the wait. Whatever arrives may be some other event, so the loop looks again with only
        // the time that is left.
        pollfd waiting { ConnectionNumber(m_display), POLLIN, 0 };
        poll(&waiting, 1, static_cast<int>(left.count()));
    }
    // None as the property is the owner's way of refusing the target.
    if (event.xselection.property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 4-byte units, so a single read covers about 512 MB; True deletes the
    // property once it has been read to its end.
    XGetWindowProperty(m_display, m_window, m_atoms.transfer, 0, 0x7FFFFFF, True, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    std::optional<std::string> text;
    // Incremental transfers (texts beyond the server's request size) are
    // not taken.
    if (data && format == 8 && type != m_atoms.incr)
        text = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

bool X11Clipboard::owned_by_layer(Window owner) {
    // The owner may be gone by the time it is asked: then it owns nothing.
    X11ErrorTrap trap(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // One unit is enough to see the mark, and False leaves it in place for the next program that
    // asks.
    XGetWindowProperty(m_display, owner, m_atoms.layer_clipboard, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                       &after, &data);
    bool marked = data && type == XA_CARDINAL;
    if (data)
        XFree(data);
    // A failed query counts as owned by the layer, which makes fetch give up rather than ask a
    // window that is gone.
    return trap.failed() || marked;
}

// True means the event was the clipboard's and is used up; false leaves it for the caller to treat
// otherwise.
bool X11Clipboard::handle(const XEvent& event) {
    if (m_fixes_event_base >= 0 && event.type == m_fixes_event_base + XFixesSelectionNotify) {
        const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (change.selection == m_atoms.clipboard && change.owner != m_window)
            m_new_owner = true;
        return true;
    }
    if (event.type == SelectionClear && event.xselectionclear.window == m_window) {
        // The text stays in m_ansi, but answer refuses requests once m_owned is false.
        if (event.xselectionclear.selection == m_atoms.clipboard)
            m_owned = false;
        return true;
    }
    if (event.type == SelectionRequest && event.xselectionrequest.owner == m_window) {
        answer(event.xselectionrequest);
        return true;
    }
    return false;
}

void X11Clipboard::answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply {};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Old clients name no property: the target is the property then.
    Atom property = request.property != None ? request.property : request.target;
    // The reply starts as a refusal and names the property only after data was written there, so
    // an unknown target or lost ownership still gets an answer.
    reply.property = None;
    if (m_owned && request.selection == m_atoms.clipboard) {
        if (request.target == m_atoms.targets) {
            std::array<Atom, 4> targets { m_atoms.targets, m_atoms.utf8_string, m_atoms.text, XA_STRING };
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
            reply.property = property;
        } else if (request.target == m_atoms.utf8_string || request.target == m_atoms.text ||
                   request.target == XA_STRING) {
            bool latin1 = request.target == XA_STRING;
            // Either form passes through UTF-8: an e with acute accent, E9 in m_ansi, becomes C3
            // A9 and, for STRING, E9 again.
            std::string utf8 = ansi_to_utf8(m_ansi);
            std::string bytes = latin1 ? utf8_to_latin1(utf8) : utf8;
            // A request for TEXT leaves the encoding to the owner, so the property's type tells
            // the requestor it is UTF8_STRING.
            XChangeProperty(m_display, request.requestor, property, latin1 ? XA_STRING : m_atoms.utf8_string, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
            reply.property = property;
        }
    }
    // With an empty event mask the server sends the event to the client that created the requestor
    // window.
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
}

} // namespace display
