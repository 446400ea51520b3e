// The poll over registered descriptors, with the desktop channel as the
// first source, and looks answered from the channel's doorbell in memory.
#include "user/event_wait.h"

#include "desktop/desktop.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <span>
#include <vector>

namespace user {
namespace {

using Clock = std::chrono::steady_clock;

// How long looks at an empty queue may go without asking the sources that
// cannot ring the channel's doorbell (a display server's connection): far
// below what a user can see, and long enough that a script's statements do
// not each pay a system call.
constexpr auto OUTSIDE_LOOK_INTERVAL = std::chrono::microseconds(250);

struct Source {
    short events;
    std::function<void(short)> on_ready;
};

struct Sources {
    std::map<int, Source> by_fd;
    std::function<void()> before_block;
    std::function<bool()> pending_input;
    int channel { -1 };   // the desktop channel's descriptor being watched
    Clock::time_point outside_asked {}; // when the other sources were last asked
    bool outside_unasked { false };     // a look since then left them unasked
};

Sources& sources() {
    static Sources s;
    return s;
}

// The desktop may have changed (another machine root, a forked process):
// watch the channel of the one attached now.
void watch_channel() {
    Sources& s = sources();
    int fd = desktop::channel_fd();
    if (fd == s.channel)
        return;
    if (s.channel >= 0)
        s.by_fd.erase(s.channel);
    s.channel = fd;
    if (fd >= 0)
        s.by_fd[fd] = Source { POLLIN, [](short) { desktop::serve(0); } };
}

// Sources besides the channel: they cannot ring its bell.
bool has_outside_sources(const Sources& s) {
    return s.by_fd.size() > (s.channel >= 0 && s.by_fd.count(s.channel) ? 1u : 0u);
}

// A look (timeout 0) or a wait at every source: the poll, or the channel's
// own epoll set when it is the only one.
bool ask(Sources& s, int timeout_ms) {
    // Frames read while this program waited in a send of its own no longer
    // show on the channel's descriptor.
    bool channel_pending = desktop::channel_pending();
    if (channel_pending || (s.pending_input && s.pending_input()))
        timeout_ms = 0;
    // The flush before blocking may itself read events ahead (a display
    // waiting for its server's reply): then there is no blocking.
    if (timeout_ms != 0 && s.before_block) {
        s.before_block();
        if (s.pending_input && s.pending_input())
            timeout_ms = 0;
    }
    // The channel alone is waited on through its own epoll descriptor: one
    // system call, where a poll over that descriptor costs the kernel twice
    // the work and reading it would take a second call.
    if (s.by_fd.size() == 1 && s.channel >= 0 && s.by_fd.begin()->first == s.channel)
        return desktop::serve(timeout_ms);
    // The descriptors go on the stack while they are few, so that a look at
    // an empty queue allocates nothing; a handler may come back in here.
    constexpr std::size_t FEW = 8;
    pollfd few[FEW];
    std::vector<pollfd> many;
    pollfd* fds = few;
    if (s.by_fd.size() > FEW) {
        many.resize(s.by_fd.size());
        fds = many.data();
    }
    std::size_t count = 0;
    for (const auto& [fd, src] : s.by_fd)
        fds[count++] = pollfd { fd, src.events, 0 };
    bool any = false;
    int n = ::poll(fds, count, timeout_ms);
    if (n < 0 && errno != EINTR)
        return false;
    for (const pollfd& p : std::span(fds, count)) {
        if (!p.revents)
            continue;
        auto it = s.by_fd.find(p.fd);
        if (it != s.by_fd.end()) {
            auto handler = it->second.on_ready; // a handler may unwatch itself
            handler(p.revents);
            any = true;
        }
    }
    if (channel_pending)
        any = desktop::serve(0) || any;
    return any;
}

} // namespace

// A new source is asked at the next look.
void watch_fd(int fd, short events, std::function<void(short)> on_ready) {
    sources().by_fd[fd] = Source { events, std::move(on_ready) };
    sources().outside_asked = {};
}

void unwatch_fd(int fd) { sources().by_fd.erase(fd); }

void set_before_block(std::function<void()> hook) { sources().before_block = std::move(hook); }

void set_pending_input(std::function<bool()> check) { sources().pending_input = std::move(check); }

// A look at an empty queue is answered from memory when nothing can have
// come: the channel's bell did not move, and the other sources were asked
// less than OUTSIDE_LOOK_INTERVAL ago. Waits that may block always ask.
bool wait_events(int timeout_ms) {
    watch_channel();
    Sources& s = sources();
    const bool outside = has_outside_sources(s);
    if (timeout_ms == 0 && !desktop::channel_pending() && desktop::channel_quiet()) {
        if (!outside) {
            // Display events the program queued itself are memory as well.
            if (s.pending_input)
                s.pending_input();
            return false;
        }
        if (Clock::now() - s.outside_asked < OUTSIDE_LOOK_INTERVAL) {
            s.outside_unasked = true;
            return false;
        }
    }
    if (!outside)
        return ask(s, timeout_ms);
    // A wait that may block first asks what looks left unasked, so that it
    // blocks, and runs the hook before blocking, only when nothing is there.
    const bool look_first = timeout_ms != 0 && s.outside_unasked;
    s.outside_unasked = false;
    s.outside_asked = Clock::now();
    if (look_first && ask(s, 0))
        return true;
    return ask(s, timeout_ms);
}

} // namespace user
