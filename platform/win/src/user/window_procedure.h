// The one way into a window procedure, which every caller takes: local
// sends, sends served for other programs, DispatchMessage and
// CallWindowProc. It keeps the origin of the message being handled.
#pragma once

#include "win/user.h"

#include <cstdint>

namespace user {

struct Window;

enum class Origin : std::uint8_t {
    own,        // made in this process
    peer_post,  // posted by another program, now dispatched
    peer_send,  // sent by another program, served at a retrieval point
};

LRESULT call_procedure(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Origin origin);
// The window's own procedure, DefWindowProc when it has none.
LRESULT call_window(Window& w, UINT msg, WPARAM wParam, LPARAM lParam, Origin origin);

// The origin of the message being handled; own outside any.
Origin current_origin();
// While it is another program's, pointer tokens are not followed.
inline bool handling_remote_message() { return current_origin() != Origin::own; }

} // namespace user
