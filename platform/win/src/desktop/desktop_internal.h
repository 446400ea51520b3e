// What the desktop's own files share: the attached desktop's directory,
// state file and socket names, and the channel's frame handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace desktop {

// The lock file every access to the attached desktop's state takes; -1 when
// no desktop could be made.
int lock_fd();
std::string socket_path(int pid);
// The program's doorbell (desktop/doorbell.h) beside its socket.
std::string bell_path(int pid);

// The channel: listening socket and connections of this process.
void open_channel();
void close_channel();

// A handler for an extension frame kind (DDE): gets the sender's pid and
// payload, fills the reply's payload, returns the reply's result.
using FrameHandler = std::function<std::uint32_t(int pid, const std::string& payload, std::string& reply)>;
void set_frame_handler(std::uint8_t kind, FrameHandler handler);
// Sends an extension frame and waits for its reply, serving meanwhile; false
// when the peer cannot be reached or went away.
bool call_peer(int pid, std::uint8_t kind, const std::string& payload, std::uint32_t& result, std::string& reply);

// Frame kinds.
enum FrameKind : std::uint8_t {
    FRAME_SEND = 1,
    FRAME_POST = 2,
    FRAME_REPLY = 3,
    FRAME_QUERY_WINDOW = 4,
    FRAME_QUERY_IDLE = 5,
    FRAME_DDE = 6,
    FRAME_WINDOW_CALL = 7,
    FRAME_INPUT = 8,
};
constexpr std::uint32_t FRAME_LIMIT = 1u << 20;   // largest frame body accepted

// The credential rule: a peer is served only when it runs as this user.
bool peer_allowed(int fd);

} // namespace desktop
