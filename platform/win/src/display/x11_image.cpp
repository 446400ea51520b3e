// Device images of the X11 display: a shared-memory segment attached to the
// server where possible, with one put in flight at a time per image.
#include "display/x11_image.h"

#include "display/x11_errors.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace display {

namespace {

// Keeps a surface's pixels in an XImage backed either by a shared-memory segment or by m_local,
// and sends rectangles of it to a window. The constructor tries shared memory first and falls back
// to process memory when a step of that fails. Each shared put raises m_in_flight; it falls again
// when the event loop reports the completion through completed(), or when wait_for_server() takes
// that event from the queue itself. pixels() waits for this count to reach zero, so that new
// drawing does not change pixels the server is still reading.
struct Completion {
    int type;
    ShmSeg segment;
};

// The segment is compared as well as the type, since every shared image on the connection gets the
// same event type. XIfEvent runs this inside Xlib, so it must not call Xlib functions.
Bool is_completion(Display*, XEvent* event, XPointer arg) {
    const auto* wanted = reinterpret_cast<const Completion*>(arg);
    return event->type == wanted->type && reinterpret_cast<XShmCompletionEvent*>(event)->shmseg == wanted->segment;
}

} // namespace

X11Image::X11Image(Display* display, Visual* visual, int depth, int width, int height, bool use_shm)
    : m_display(display), m_width(width), m_height(height) {
    if (use_shm) {
        m_image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &m_segment,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (m_image) {
            m_segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(m_image->bytes_per_line) * static_cast<std::size_t>(height),
                                     IPC_CREAT | 0600);
            // shmat reports failure as -1, not null; a failed shmget is given the same value so
            // that one test covers both.
            void* memory = m_segment.shmid >= 0 ? shmat(m_segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
            if (memory != reinterpret_cast<void*>(-1)) {
                m_segment.shmaddr = m_image->data = static_cast<char*>(memory);
                // Copies handed out by mapping() share this deleter, so shmdt runs only when the
                // last holder lets go.
                m_mapping = std::shared_ptr<void>(memory, [](void* p) { shmdt(p); });
                m_segment.readOnly = False;
                // A refused attach arrives later as a protocol error. failed() syncs with the
                // server, so the answer is known before the segment is marked for removal below.
                X11ErrorTrap trap(display);
                XShmAttach(display, &m_segment);
                m_shm_attached = !trap.failed();
            }
            if (m_segment.shmid >= 0)
                shmctl(m_segment.shmid, IPC_RMID, nullptr); // freed once both sides let go
            if (!m_shm_attached) {
                m_mapping.reset();
                // XDestroyImage would otherwise free() an address that came from shmat.
                m_image->data = nullptr;
                XDestroyImage(m_image);
                m_image = nullptr;
            }
        }
        m_completion_type = XShmGetEventBase(display) + ShmCompletion;
    }
    if (!m_image) {
        // One 32-bit value per pixel, matching the row length passed below: a width of 10 gives
        // rows of 40 bytes.
        m_local.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        m_image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(m_local.data()), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, width * 4);
    }
}

X11Image::~X11Image() {
    if (m_shm_attached) {
        // The server must finish reading before it detaches, and the sync makes sure the detach is
        // done before the members, m_mapping among them, are released.
        wait_for_server();
        XShmDetach(m_display, &m_segment);
        XSync(m_display, False);
    }
    m_image->data = nullptr; // the memory is the segment's or m_local's
    XDestroyImage(m_image);
}

std::uint32_t* X11Image::pixels() {
    wait_for_server();
    return reinterpret_cast<std::uint32_t*>(m_image->data);
}

std::size_t X11Image::stride() const { return static_cast<std::size_t>(m_image->bytes_per_line); }

void X11Image::send(Drawable window, GC gc, int x, int y, int width, int height) {
    if (m_shm_attached) {
        // The final True asks for a completion event; without it the count raised here would not
        // come down and wait_for_server() would block.
        XShmPutImage(m_display, window, gc, m_image, x, y, x, y, static_cast<unsigned>(width),
                     static_cast<unsigned>(height), True);
        ++m_in_flight;
    } else {
        XPutImage(m_display, window, gc, m_image, x, y, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
}

bool X11Image::completes(const XEvent& event) const {
    return m_shm_attached && event.type == m_completion_type &&
           reinterpret_cast<const XShmCompletionEvent&>(event).shmseg == m_segment.shmseg;
}

void X11Image::wait_for_server() {
    Completion wanted { m_completion_type, m_segment.shmseg };
    while (m_in_flight > 0) {
        XEvent event;
        // Blocks until a match arrives and removes only that event, leaving the others queued in
        // order for dispatch().
        XIfEvent(m_display, &event, is_completion, reinterpret_cast<XPointer>(&wanted));
        --m_in_flight;
    }
}

} // namespace display
