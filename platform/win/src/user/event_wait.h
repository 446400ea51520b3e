// The window layer's blocking wait: one poll over every registered file
// descriptor (the desktop channel, later a display connection), a hook run
// before blocking, and a check for input already read that no descriptor
// shows.
#pragma once

#include <functional>

namespace user {

// Registers fd (events as for poll); on_ready runs with the returned
// events when it is ready. A second call for the same fd replaces it.
void watch_fd(int fd, short events, std::function<void(short revents)> on_ready);
void unwatch_fd(int fd);
// Runs before every wait that may block (a display connection flushes what
// it has buffered there).
void set_before_block(std::function<void()> hook);
// True while input waits that was already read from a descriptor (a display
// library reads events ahead); the wait then does not block.
void set_pending_input(std::function<bool()> check);

// Waits up to timeout_ms (0: only looks, -1: no limit) until a source is
// ready, and runs the handlers of those that are. True when any was. A look
// asks no descriptor while nothing can have come (README-desktop.md).
bool wait_events(int timeout_ms);

} // namespace user
