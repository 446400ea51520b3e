// XDND (version 5) as a target: XdndAware on the surfaces, XdndStatus for
// each position, the selection taken as text/uri-list on the drop, and
// XdndFinished saying whether the drop was taken.
#include "display/x11_drop.h"

#include "display/uri_list.h"
#include "display/x11_errors.h"

#include <X11/Xatom.h>

namespace display {
namespace {

// Lets other X programs drop files on the layer's surfaces. handle routes the messages: enter
// opens a drag in m_drag, position asks the hooks whether the point takes files and answers the
// source, and drop requests the file list. When that arrives, take_selection passes the paths to
// the drop hook, and finish reports the outcome and clears m_drag. One drag is tracked at a time;
// while its converting flag is set, further positions, drops and leaves are ignored. A window must
// go through announce first, or sources will not send it anything.
constexpr long k_version = 5;
// The oldest source version whose messages this target reads.
constexpr long k_oldest_version = 3;

} // namespace

X11DropTarget::X11DropTarget(Display* display, const X11Atoms& atoms, Hooks hooks)
    : m_display(display), m_atoms(atoms), m_hooks(std::move(hooks)) {}

void X11DropTarget::announce(Window window) {
    const long version = k_version;
    XChangeProperty(m_display, window, m_atoms.xdnd_aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
}

bool X11DropTarget::handle(const XEvent& event) {
    if (event.type == SelectionNotify) {
        const XSelectionEvent& s = event.xselection;
        // Only the answer to this drag's own request is taken. Other selection traffic, such as
        // the clipboard's, returns false so that its own handler can have it.
        if (!m_drag || !m_drag->converting || s.requestor != m_drag->target || s.selection != m_atoms.xdnd_selection)
            return false;
        take_selection(s);
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32)
        return false;
    const XClientMessageEvent& m = event.xclient;
    // A drag message counts as handled even when the state makes it a no-op, so true does not mean
    // that the drag changed.
    if (m.message_type == m_atoms.xdnd_enter)
        enter(m);
    else if (m.message_type == m_atoms.xdnd_position)
        position(m);
    else if (m.message_type == m_atoms.xdnd_leave) {
        // A leave from another source must not end this drag, nor may one that comes after the
        // drop, whose result is still owed to the source.
        if (m_drag && m_drag->source == static_cast<Window>(m.data.l[0]) && !m_drag->converting)
            m_drag.reset();
    } else if (m.message_type == m_atoms.xdnd_drop)
        drop(m);
    else
        return false;
    return true;
}

bool X11DropTarget::offers_uri_list(const XClientMessageEvent& enter) {
    if (!(enter.data.l[1] & 1)) {
        // Up to three types travel in the message itself; unused slots hold None and match
        // nothing.
        for (int i = 2; i <= 4; ++i)
            if (static_cast<Atom>(enter.data.l[i]) == m_atoms.text_uri_list)
                return true;
        return false;
    }
    // More than three types: the source lists them on its window.
    X11ErrorTrap trap(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    // Looks at the first 1024 types. The window belongs to another program and may vanish, so an X
    // error counts as no offer.
    if (XGetWindowProperty(m_display, static_cast<Window>(enter.data.l[0]), m_atoms.xdnd_type_list, 0, 1024, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(data); // format 32 arrives as longs
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == m_atoms.text_uri_list;
    }
    if (data)
        XFree(data);
    return found && !trap.failed();
}

void X11DropTarget::enter(const XClientMessageEvent& m) {
    SurfaceId id = 0;
    // The version is the top byte: 0x05000001 gives version 5, and its lowest bit says that the
    // types are listed on the window.
    const long version = (m.data.l[1] >> 24) & 0xFF;
    // An unusable enter also drops a drag left over from before, so later messages find none to
    // act on.
    if (version < k_oldest_version || !m_hooks.surface_of(m.window, id)) {
        m_drag.reset();
        return;
    }
    m_drag = Drag { static_cast<Window>(m.data.l[0]), m.window, id, offers_uri_list(m) };
}

void X11DropTarget::position(const XClientMessageEvent& m) {
    if (!m_drag || m_drag->source != static_cast<Window>(m.data.l[0]) || m_drag->target != m.window ||
        m_drag->converting)
        return;
    const unsigned long at = static_cast<unsigned long>(m.data.l[2]);
    // The point packs x in the upper 16 bits and y in the lower. Going through short keeps
    // negative values: 0x0064FFF6 is x 100, y -10.
    m_drag->root_x = static_cast<short>((at >> 16) & 0xFFFF);
    m_drag->root_y = static_cast<short>(at & 0xFFFF);
    // The hook is asked only when a file list is offered. The answer is kept, as drop goes by the
    // last position and does not ask again.
    m_drag->accepted = m_drag->offers_uri_list && m_hooks.accepts(m_drag->surface, m_drag->root_x, m_drag->root_y);
    // Bit 1: the target wants every position, as what takes the files
    // depends on the window under the point.
    tell_source(m_atoms.xdnd_status, (m_drag->accepted ? 1 : 0) | 2, 0, 0,
                static_cast<long>(m_drag->accepted ? m_atoms.xdnd_action_copy : None));
}

void X11DropTarget::drop(const XClientMessageEvent& m) {
    if (!m_drag || m_drag->source != static_cast<Window>(m.data.l[0]) || m_drag->target != m.window ||
        m_drag->converting)
        return;
    // A refused drop is answered too; the source would otherwise keep waiting for the end.
    if (!m_drag->accepted) {
        finish(false);
        return;
    }
    m_drag->converting = true;
    // Removes what an earlier transfer may have left, so that it cannot be read as this drop's
    // data.
    XDeleteProperty(m_display, m_drag->target, m_atoms.drop_transfer);
    // Uses the drop's own time, by which the source can tell which drag is meant. The answer comes
    // later as a SelectionNotify in handle.
    XConvertSelection(m_display, m_atoms.xdnd_selection, m_atoms.text_uri_list, m_atoms.drop_transfer, m_drag->target,
                      static_cast<Time>(m.data.l[2]));
}

void X11DropTarget::take_selection(const XSelectionEvent& s) {
    std::vector<std::string> paths;
    // None means that the source could not convert the selection; the list stays empty and the
    // drop is reported as not taken.
    if (s.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts units of four bytes, so about 512 MB fit in one read, and True deletes
        // the property once read. Data announced as INCR, to be sent in pieces, is not taken.
        if (XGetWindowProperty(m_display, m_drag->target, m_atoms.drop_transfer, 0, 0x7FFFFFF, True, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            data && format == 8 && type != m_atoms.incr)
            paths = host_paths_of_uri_list(std::string_view(reinterpret_cast<const char*>(data), count));
        if (data)
            XFree(data);
    }
    // An empty list never reaches the hook; otherwise the hook's answer is what the source is
    // told.
    finish(!paths.empty() && m_hooks.drop(m_drag->surface, m_drag->root_x, m_drag->root_y, paths));
}

// Reads source and target from m_drag, so a drag must exist; this is why finish resets it only
// after the reply.
void X11DropTarget::tell_source(Atom type, long l1, long l2, long l3, long l4) {
    XEvent reply {};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = m_display;
    reply.xclient.window = m_drag->source;
    reply.xclient.message_type = type;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = static_cast<long>(m_drag->target);
    reply.xclient.data.l[1] = l1;
    reply.xclient.data.l[2] = l2;
    reply.xclient.data.l[3] = l3;
    reply.xclient.data.l[4] = l4;
    // The source may have gone meanwhile.
    X11ErrorTrap trap(m_display);
    XSendEvent(m_display, m_drag->source, False, NoEventMask, &reply);
    trap.failed();
}

void X11DropTarget::finish(bool taken) {
    tell_source(m_atoms.xdnd_finished, taken ? 1 : 0, static_cast<long>(taken ? m_atoms.xdnd_action_copy : None), 0, 0);
    m_drag.reset();
}

} // namespace display
