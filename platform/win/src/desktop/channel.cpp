// The channel between programs: one listening Unix socket per program in
// the desktop directory, length-prefixed frames, peers checked by their
// credentials. Incoming frames are taken in order and handled only when the
// program retrieves messages or waits in a send.
#include "desktop/desktop.h"

#include "desktop/byte_codec.h"
#include "desktop/desktop_internal.h"
#include "desktop/desktop_state.h"
#include "desktop/doorbell.h"
#include "win/kernel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace desktop {
namespace {

// Carries requests and replies between programs over Unix sockets watched by one epoll descriptor.
// pump reads the sockets, take_frames completes waiting requests from replies and queues other
// frames in the inbox, and handle later answers those. A request is entered in `pending`, written,
// awaited in wait_replies and removed by finish. Everything shares the one Channel, without locks,
// and handlers may send requests of their own, so these functions can be re-entered while a wait
// is in progress.
struct Connection {
    int pid { 0 };
    std::string in;
};

// A frame taken off a connection but not yet handled; fd is where its reply goes.
struct Inbound {
    int fd;
    std::uint8_t kind;
    std::uint32_t id;
    std::string body;
};

// A request awaiting its reply. done with status 0 means it was not delivered, either because the
// peer said so or because the connection ended.
struct Pending {
    int fd { -1 };
    bool done { false };
    std::uint8_t status { 0 };
    std::uint32_t result { 0 };
    std::string data;
};

struct Channel {
    int listen_fd { -1 };
    int epoll_fd { -1 };                // the listening socket and every connection
    std::map<int, Connection> connections;
    std::map<int, int> outgoing;        // pid -> fd of the connection made to it
    std::deque<Inbound> inbox;
    std::map<std::uint32_t, Pending> pending;
    std::uint32_t next_id { 1 };
    std::map<std::uint8_t, FrameHandler> handlers;
    MessageHandlers messages;
    int waiting { 0 };                  // sends of this process waiting for their reply
    Doorbells bells;
};

Channel& channel() {
    static Channel c;
    return c;
}

// The single place where a connection ends. Calling it for a descriptor that is already gone does
// nothing, so callers need not check first.
void drop(int fd) {
    Channel& c = channel();
    auto it = c.connections.find(fd);
    if (it == c.connections.end())
        return;
    std::erase_if(c.outgoing, [fd](auto& p) { return p.second == fd; });
    // Unanswered requests on this connection are finished as undelivered; otherwise wait_replies
    // would wait for them forever.
    for (auto& [id, p] : c.pending)
        if (p.fd == fd && !p.done) {
            p.done = true;
            p.status = 0;
            p.result = 0;
        }
    // Descriptor numbers are reused after close, so a frame left here could send its reply to a
    // different program.
    std::erase_if(c.inbox, [fd](const Inbound& f) { return f.fd == fd; });
    // A later program may get the same pid and a bell of its own.
    c.bells.forget(it->second.pid);
    c.connections.erase(it);
    ::close(fd);
}

// The descriptor must already be non-blocking, because read_from loops until recv reports that
// nothing is left.
void add_connection(int fd, int pid) {
    Channel& c = channel();
    c.connections[fd] = Connection { pid, {} };
    epoll_event e {};
    e.events = EPOLLIN;
    e.data.fd = fd;
    ::epoll_ctl(c.epoll_fd, EPOLL_CTL_ADD, fd, &e);
}

bool set_nonblocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::optional<sockaddr_un> address(const std::string& path) {
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    // A path that fills sun_path completely is refused too, since the terminating zero must fit.
    if (path.size() >= sizeof a.sun_path)
        return std::nullopt;
    std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
    return a;
}

// Splits what a connection received into frames; a frame that is too large
// or too small ends the connection.
void take_frames(int fd) {
    Channel& c = channel();
    auto it = c.connections.find(fd);
    if (it == c.connections.end())
        return;
    std::string& in = it->second.in;
    std::size_t pos = 0;
    // A frame is a u32 length, a u8 kind, a u32 id and the body. The length counts everything
    // after itself, so it is at least 5: a 10-byte body gives length 15 and takes 19 bytes in the
    // buffer.
    while (in.size() - pos >= 4) {
        Reader head(std::string_view(in).substr(pos, 4));
        std::uint32_t length = head.u32();
        if (length < 5 || length > FRAME_LIMIT) {
            drop(fd);
            return;
        }
        // The rest of the frame has not arrived yet; the bytes stay in the buffer for the next
        // read.
        if (in.size() - pos - 4 < length)
            break;
        Reader r(std::string_view(in).substr(pos + 4, length));
        std::uint8_t kind = r.u8();
        std::uint32_t id = r.u32();
        std::string body = r.rest();
        pos += 4 + length;
        if (kind == FRAME_REPLY) {
            auto p = c.pending.find(id);
            // A reply counts only on the connection its request went out on, and only once. Others
            // are ignored.
            if (p != c.pending.end() && p->second.fd == fd && !p->second.done) {
                Reader rr(body);
                p->second.status = rr.u8();
                p->second.result = rr.u32();
                p->second.data = rr.rest();
                // A reply too short for status and result leaves done false, so the drop below
                // finishes the request as undelivered.
                p->second.done = rr.ok();
                if (!rr.ok()) {
                    drop(fd);
                    return;
                }
            }
            continue;
        }
        c.inbox.push_back(Inbound { fd, kind, id, std::move(body) });
    }
    // Handled frames are removed in one go at the end. After a drop this line must not be reached,
    // because `in` belonged to the erased connection.
    in.erase(0, pos);
}

void read_from(int fd) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) {
            auto it = channel().connections.find(fd);
            if (it == channel().connections.end())
                return;
            it->second.in.append(buf, static_cast<std::size_t>(n));
            // Frames are split only after the socket is drained, so this bounds what one
            // connection can pile up in a single pass.
            if (it->second.in.size() > 2 * FRAME_LIMIT) {
                drop(fd);
                return;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0 && errno == EINTR)
            continue;
        // The peer closed (maybe in the middle of a frame) or failed.
        take_frames(fd);
        drop(fd);
        return;
    }
    take_frames(fd);
}

void accept_peers() {
    Channel& c = channel();
    for (;;) {
        int fd = ::accept4(c.listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (!peer_allowed(fd)) {
            ::close(fd);
            continue;
        }
        // The pid comes from the kernel's credentials for the socket, not from anything the peer
        // wrote.
        ucred cred {};
        socklen_t len = sizeof cred;
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len);
        add_connection(fd, static_cast<int>(cred.pid));
        // What the peer wrote and rang for before the connection was taken
        // is read now: its ring was already counted as seen.
        read_from(fd);
    }
}

// Waits up to timeout_ms for input and reads all there is into the inbox.
bool pump(int timeout_ms) {
    Channel& c = channel();
    if (c.epoll_fd < 0)
        return false;
    constexpr int MOST = 64;
    epoll_event ready[MOST];
    c.bells.note_asking();
    int n = ::epoll_wait(c.epoll_fd, ready, MOST, timeout_ms);
    // A full array means more descriptors may be ready than were returned.
    if (n == MOST)
        c.bells.ask_next_time();
    // On an error or an interrupting signal n is -1, so the loop does not run and the result is
    // false.
    for (int i = 0; i < n; ++i) {
        if (ready[i].data.fd == c.listen_fd)
            accept_peers();
        else
            read_from(ready[i].data.fd);
    }
    return n > 0;
}

// Returns true once all bytes are handed to the socket, which does not mean that the peer has read
// them.
bool write_frame(int fd, std::uint8_t kind, std::uint32_t id, const std::string& body) {
    Writer w;
    w.u32(static_cast<std::uint32_t>(5 + body.size()));
    w.u8(kind);
    w.u32(id);
    w.bytes(body);
    const std::string& out = w.data();
    std::size_t done = 0;
    while (done < out.size()) {
        // The pump below may have dropped this connection in the meantime, so it is checked before
        // each send.
        if (!channel().connections.count(fd))
            return false;
        ssize_t n = ::send(fd, out.data() + done, out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // Keep reading while the peer's buffer is full, so two programs
            // writing to each other cannot block each other.
            pump(10);
        } else {
            drop(fd);
            return false;
        }
    }
    // The bell is rung after the whole frame is written, so the woken peer finds it complete.
    if (auto it = channel().connections.find(fd); it != channel().connections.end())
        channel().bells.ring(it->second.pid, bell_path(it->second.pid));
    return true;
}

// The body is a status byte, a u32 result and optional data, in the order take_frames reads them.
void reply(int fd, std::uint32_t id, bool delivered, std::uint32_t result, const std::string& data = {}) {
    Writer w;
    w.u8(delivered ? 1 : 0);
    w.u32(result);
    w.bytes(data);
    write_frame(fd, FRAME_REPLY, id, w.data());
}

// The frame is taken by value because a handler may wait for a reply of its own and serve further
// inbox frames meanwhile.
void handle(Inbound f) {
    Channel& c = channel();
    Reader r(f.body);
    switch (f.kind) {
    case FRAME_SEND:
    case FRAME_POST: {
        HWND hwnd = r.u16();
        UINT msg = r.u16();
        WPARAM wParam = r.u16();
        auto lParam = static_cast<LPARAM>(r.u32());
        if (!r.ok() || !r.at_end()) {
            // The sender of a FRAME_SEND is waiting, so even a malformed one gets an answer. A
            // post has no reply.
            if (f.kind == FRAME_SEND)
                reply(f.fd, f.id, false, 0);
            return;
        }
        if (f.kind == FRAME_POST) {
            if (c.messages.post && window_owner(hwnd) == own_pid())
                c.messages.post(hwnd, msg, wParam, lParam);
            return;
        }
        bool delivered = false;
        // The handler reports through `delivered` whether the message reached a window, which
        // keeps an undelivered message apart from a result of 0.
        LRESULT result = c.messages.send ? c.messages.send(hwnd, msg, wParam, lParam, delivered) : 0;
        reply(f.fd, f.id, delivered, static_cast<std::uint32_t>(result));
        return;
    }
    case FRAME_QUERY_WINDOW: {
        HWND hwnd = r.u16();
        bool live = r.ok() && window_owner(hwnd) == own_pid() && c.messages.own_window && c.messages.own_window(hwnd);
        reply(f.fd, f.id, live, live ? 1 : 0);
        return;
    }
    case FRAME_WINDOW_CALL: {
        auto call = static_cast<WindowCall>(r.u8());
        HWND hwnd = r.u16();
        int v[5];
        for (int& x : v)
            x = r.i32();
        UINT flags = r.u32();
        // The whole frame must parse, with nothing left over, and the window must belong to this
        // program before the call is made.
        bool mine = r.ok() && r.at_end() && window_owner(hwnd) == own_pid() && c.messages.own_window &&
                    c.messages.own_window(hwnd) && c.messages.window_call;
        std::optional<LRESULT> result;
        if (mine)
            result = c.messages.window_call(call, hwnd, v, flags);
        // An empty result is answered as undelivered; the caller's window_call turns that into 0.
        reply(f.fd, f.id, result.has_value(), result ? static_cast<std::uint32_t>(*result) : 0);
        return;
    }
    case FRAME_INPUT: {
        UINT msg = r.u16();
        WPARAM vk = r.u16();
        auto data = static_cast<LPARAM>(r.u32());
        POINT pt;
        pt.x = r.i32();
        pt.y = r.i32();
        bool taken = r.ok() && r.at_end() && c.messages.input;
        if (taken)
            c.messages.input(msg, vk, data, pt);
        reply(f.fd, f.id, taken, 0);
        return;
    }
    case FRAME_QUERY_IDLE:
        // A program waiting in its own send is still busy with a message.
        reply(f.fd, f.id, true, c.waiting == 0 && c.messages.queue_idle && c.messages.queue_idle() ? 1 : 0);
        return;
    default: break;
    }
    // Other kinds go to the handler registered with set_frame_handler; without one the request is
    // answered as undelivered.
    auto h = c.handlers.find(f.kind);
    if (h == c.handlers.end()) {
        reply(f.fd, f.id, false, 0);
        return;
    }
    // count comes first because operator[] would insert an empty connection for a missing
    // descriptor.
    int pid = c.connections.count(f.fd) ? c.connections[f.fd].pid : 0;
    std::string data;
    std::uint32_t result = h->second(pid, f.body, data);
    reply(f.fd, f.id, true, result, data);
}

// Returns the connection this program opened to pid, making it on first use. Accepted connections
// are not looked up here, so two programs that call each other use one connection in each
// direction.
int connect_to(int pid) {
    Channel& c = channel();
    if (auto it = c.outgoing.find(pid); it != c.outgoing.end())
        return it->second;
    auto a = address(socket_path(pid));
    if (!a)
        return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The socket is still blocking during connect and becomes non-blocking afterwards, as
    // read_from needs.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*a), sizeof *a) != 0 || !peer_allowed(fd) ||
        !set_nonblocking(fd)) {
        ::close(fd);
        return -1;
    }
    add_connection(fd, pid);
    c.outgoing[pid] = fd;
    return fd;
}

// Writes a frame that expects a reply; its id, or 0 when it could not go.
std::uint32_t start_request(int pid, std::uint8_t kind, const std::string& body) {
    if (pid == own_pid())
        return 0;
    int fd = connect_to(pid);
    if (fd < 0)
        return 0;
    Channel& c = channel();
    std::uint32_t id = c.next_id++;
    // Id 0 means "could not go", so it is skipped when the counter wraps: after 4294967295 comes
    // 1.
    if (c.next_id == 0)
        c.next_id = 1;
    // The entry must exist before the write, since write_frame may pump and already read the
    // reply.
    c.pending[id] = Pending { fd, false, 0, 0, {} };
    if (!write_frame(fd, kind, id, body))
        c.pending[id].done = true; // status 0: not delivered
    return id;
}

// Waits for the replies of the requests, serving what comes in meanwhile.
void wait_replies(const std::vector<std::uint32_t>& ids) {
    Channel& c = channel();
    // A counter rather than a flag, because a handler run below may start a wait of its own inside
    // this one.
    ++c.waiting;
    auto all_done = [&] {
        for (std::uint32_t id : ids)
            if (id && !c.pending[id].done)
                return false;
        return true;
    };
    while (!all_done()) {
        // Queued frames are served before sleeping: the peer may itself be waiting for an answer
        // from this program before it can reply.
        if (!c.inbox.empty()) {
            Inbound f = std::move(c.inbox.front());
            c.inbox.pop_front();
            handle(std::move(f));
            continue;
        }
        // There is no timeout. The wait ends with a reply or when drop finishes the request.
        pump(-1);
    }
    --c.waiting;
}

// Takes the outcome out of `pending`; each id from start_request needs this, or its entry would
// stay there.
std::optional<Pending> finish(std::uint32_t id) {
    Channel& c = channel();
    auto it = c.pending.find(id);
    if (it == c.pending.end())
        return std::nullopt;
    Pending p = it->second;
    c.pending.erase(it);
    return p;
}

// Sends a frame that expects a reply and waits for it, serving what comes in.
std::optional<Pending> request(int pid, std::uint8_t kind, const std::string& body) {
    attach();
    std::uint32_t id = start_request(pid, kind, body);
    if (!id)
        return std::nullopt;
    wait_replies({ id });
    return finish(id);
}

// The field order and widths, 10 bytes in all, must match what handle reads for FRAME_SEND and
// FRAME_POST.
std::string message_body(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Writer w;
    w.u16(hwnd);
    w.u16(static_cast<std::uint16_t>(msg));
    w.u16(wParam);
    w.u32(static_cast<std::uint32_t>(lParam));
    return w.take();
}

} // namespace

// Accepts only a peer running under this process's effective user id. Failing to get the
// credentials counts as a refusal.
bool peer_allowed(int fd) {
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
}

void open_channel() {
    Channel& c = channel();
    // If a later step fails, the epoll descriptor stays open without a listening socket, so this
    // program can still make connections but not accept them.
    c.epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
    c.bells.open_own(bell_path(own_pid()));
    std::string path = socket_path(own_pid());
    auto a = address(path);
    if (!a)
        return;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    ::unlink(path.c_str());
    // The mode is narrowed before listen, so no connection can be made while the file still has
    // its default permissions.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*a), sizeof *a) != 0 || ::chmod(path.c_str(), 0600) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        return;
    }
    c.listen_fd = fd;
    epoll_event e {};
    e.events = EPOLLIN;
    e.data.fd = fd;
    ::epoll_ctl(c.epoll_fd, EPOLL_CTL_ADD, fd, &e);
}

void close_channel() {
    Channel& c = channel();
    std::vector<std::pair<int, int>> open; // fd, pid
    // The list is copied first because drop erases from `connections` and also forgets the peer's
    // bell.
    for (auto& [fd, conn] : c.connections)
        open.emplace_back(fd, conn.pid);
    for (auto [fd, pid] : open)
        drop(fd);
    // Peers that only look at their queue see the connections close.
    for (auto [fd, pid] : open)
        c.bells.ring(pid, bell_path(pid));
    c.inbox.clear();
    if (c.listen_fd >= 0) {
        ::close(c.listen_fd);
        c.listen_fd = -1;
        ::unlink(socket_path(own_pid()).c_str());
    }
    if (c.bells.own_open())
        ::unlink(bell_path(own_pid()).c_str());
    c.bells.close_all();
    if (c.epoll_fd >= 0) {
        ::close(c.epoll_fd);
        // With -1 here, pump and serve return early instead of using a closed descriptor.
        c.epoll_fd = -1;
    }
}

// The epoll descriptor can itself be polled, so a caller can wait for the channel together with
// other descriptors.
int channel_fd() {
    attach();
    return channel().epoll_fd;
}

// Frames already read into the inbox no longer make channel_fd readable, so a caller must check
// this before sleeping on it.
bool channel_pending() { return !channel().inbox.empty(); }

bool channel_quiet() { return channel().bells.quiet(); }

void set_message_handlers(MessageHandlers handlers) { channel().messages = std::move(handlers); }

void set_frame_handler(std::uint8_t kind, FrameHandler handler) { channel().handlers[kind] = std::move(handler); }

// `result` and `data` are left untouched when it returns false.
bool call_peer(int pid, std::uint8_t kind, const std::string& payload, std::uint32_t& result, std::string& data) {
    auto p = request(pid, kind, payload);
    if (!p || !p->status)
        return false;
    result = p->result;
    data = std::move(p->data);
    return true;
}

bool serve(int timeout_ms) {
    attach();
    Channel& c = channel();
    bool any = false;
    if (c.epoll_fd < 0) {
        // Without a channel the call still takes its time, so a caller looping on it does not
        // spin.
        if (timeout_ms != 0)
            ::poll(nullptr, 0, timeout_ms);
        return false;
    }
    // With frames already queued it only polls, so they are not held up by the timeout.
    any = pump(c.inbox.empty() ? timeout_ms : 0);
    // Runs until the inbox is empty, including frames that arrive while a handler waits for a
    // reply.
    while (!c.inbox.empty()) {
        Inbound f = std::move(c.inbox.front());
        c.inbox.pop_front();
        handle(std::move(f));
        any = true;
    }
    return any;
}

LRESULT send_remote(int pid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto p = request(pid, FRAME_SEND, message_body(hwnd, msg, wParam, lParam));
    if (!p || !p->status) {
        // The window could not be reached, so its remembered owner is dropped. The 0 returned here
        // looks the same as a real result of 0.
        forget_owner(hwnd);
        return 0;
    }
    return static_cast<LRESULT>(p->result);
}

void send_remote_all(const std::vector<std::pair<int, HWND>>& targets, UINT msg, WPARAM wParam, LPARAM lParam) {
    attach();
    // Every program gets its frames at once; the replies are awaited together.
    std::vector<std::uint32_t> ids;
    // A program that cannot be reached adds id 0, which the wait and the clean-up both skip. The
    // results are not reported.
    for (auto& [pid, hwnd] : targets)
        ids.push_back(start_request(pid, FRAME_SEND, message_body(hwnd, msg, wParam, lParam)));
    wait_replies(ids);
    for (std::uint32_t id : ids)
        if (id)
            finish(id);
}

BOOL post_remote(int pid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    attach();
    if (pid == own_pid())
        return FALSE;
    int fd = connect_to(pid);
    if (fd < 0) {
        forget_owner(hwnd);
        return FALSE;
    }
    // Posts carry id 0 and have no pending entry. TRUE means the frame was written, not that the
    // window exists or took the message.
    return write_frame(fd, FRAME_POST, 0, message_body(hwnd, msg, wParam, lParam)) ? TRUE : FALSE;
}

// Returns nullopt when the window has no known owner or belongs to this program, so the caller can
// tell that no remote call was made. A failed remote call gives 0 instead.
std::optional<LRESULT> window_call(HWND hwnd, WindowCall call, int a, int b, int c, int d, int e, UINT flags) {
    auto pid = window_owner(hwnd);
    if (!pid || *pid == own_pid())
        return std::nullopt;
    Writer w;
    w.u8(call);
    w.u16(hwnd);
    // Five values are written even if a call uses fewer, because the receiver reads exactly five.
    for (int v : { a, b, c, d, e })
        w.i32(v);
    w.u32(flags);
    auto p = request(*pid, FRAME_WINDOW_CALL, w.data());
    if (!p || !p->status)
        return LRESULT { 0 };
    return static_cast<LRESULT>(p->result);
}

bool query_window(int pid, HWND hwnd) {
    Writer w;
    w.u16(hwnd);
    auto p = request(pid, FRAME_QUERY_WINDOW, w.data());
    return p && p->status && p->result;
}

bool inject_input(int pid, UINT msg, WPARAM vk, LPARAM data, POINT screen) {
    Writer w;
    w.u16(static_cast<std::uint16_t>(msg));
    w.u16(static_cast<std::uint16_t>(vk));
    w.u32(static_cast<std::uint32_t>(data));
    w.i32(screen.x);
    w.i32(screen.y);
    auto p = request(pid, FRAME_INPUT, w.data());
    return p && p->status;
}

// There are three outcomes: nullopt when the program gave no answer, false when it is busy and
// true when it is idle.
std::optional<bool> query_idle(int pid) {
    auto p = request(pid, FRAME_QUERY_IDLE, {});
    if (!p || !p->status)
        return std::nullopt;
    return p->result != 0;
}

} // namespace desktop
