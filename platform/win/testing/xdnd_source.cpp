// The tests' XDND source (version 5): enter, position, drop, and the
// selection served as text/uri-list when the target converts it.
#include "xdnd_source.h"

#include <chrono>

namespace w16test {

// The window is never mapped; it serves as the selection's owner and as the source's identity in
// the messages.
XdndSource::XdndSource(Display* display)
    : m_display(display), m_window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)),
      m_selection(XInternAtom(display, "XdndSelection", False)),
      m_uri_list(XInternAtom(display, "text/uri-list", False)), m_copy(XInternAtom(display, "XdndActionCopy", False)) {
    XSetSelectionOwner(display, m_selection, m_window, CurrentTime);
}

XdndSource::~XdndSource() {
    XDestroyWindow(m_display, m_window);
    XFlush(m_display);
}

std::optional<bool> XdndSource::offer(Window target, int root_x, int root_y, const std::function<void()>& pump) {
    m_target = target;
    // The protocol version sits in the top byte of this field, and the clear lowest bit says that
    // the types are listed in the message itself, here just one.
    send("XdndEnter", 5L << 24, static_cast<long>(m_uri_list), 0, 0);
    // The root point is packed with x in the high 16 bits: (100, 50) becomes 100 * 65536 + 50 =
    // 6553650.
    send("XdndPosition", 0, (static_cast<long>(root_x) << 16) | root_y, CurrentTime, static_cast<long>(m_copy));
    auto status = wait_for("XdndStatus", pump);
    if (!status)
        return std::nullopt;
    // Bit 0 of the status is the target's acceptance; a refusal is therefore false, distinct from
    // no answer at all.
    return (status->data.l[1] & 1) != 0;
}

std::optional<bool> XdndSource::drop(const std::string& uri_list, const std::function<void()>& pump) {
    // The text is set before the message is sent, because the target may ask for it as soon as it
    // sees the drop. The message goes to the window remembered by offer, which must come first.
    m_uri_text = uri_list;
    send("XdndDrop", 0, CurrentTime, 0, 0);
    auto finished = wait_for("XdndFinished", pump);
    if (!finished)
        return std::nullopt;
    return (finished->data.l[1] & 1) != 0;
}

void XdndSource::send(const char* type, long l1, long l2, long l3, long l4) {
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = m_target;
    e.xclient.message_type = XInternAtom(m_display, type, False);
    e.xclient.format = 32;
    // The first field of each message names the source window, which lets the target address its
    // replies.
    e.xclient.data.l[0] = static_cast<long>(m_window);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(m_display, m_target, False, NoEventMask, &e);
    XFlush(m_display);
}

void XdndSource::serve(const XSelectionRequestEvent& request) {
    XSelectionEvent reply {};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Stays None, a refusal, unless the URI list is requested; then the property is written before
    // the notify event that announces it.
    reply.property = None;
    if (request.target == m_uri_list) {
        XChangeProperty(m_display, request.requestor, request.property, m_uri_list, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_uri_text.data()), static_cast<int>(m_uri_text.size()));
        reply.property = request.property;
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(m_display);
}

std::optional<XClientMessageEvent> XdndSource::wait_for(const char* type, const std::function<void()>& pump) {
    const Atom wanted = XInternAtom(m_display, type, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The five seconds are checked only between rounds, so `pump` must return for the limit to
    // work. Selection requests are served here because the target may need the data before it can
    // finish, and events of other kinds are discarded.
    while (std::chrono::steady_clock::now() < deadline) {
        pump();
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type == SelectionRequest)
                serve(e.xselectionrequest);
            else if (e.type == ClientMessage && e.xclient.message_type == wanted)
                return e.xclient;
        }
    }
    return std::nullopt;
}

} // namespace w16test
