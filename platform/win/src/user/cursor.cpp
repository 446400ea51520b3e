// The mouse cursor: the system cursors by IDC_ number (their handle is the
// number) and the one SetCursor chose, which a display shows.
#include "user/cursor.h"

#include <cstdint>

namespace {
HCURSOR g_cursor = 0;
}

namespace user {

bool is_system_cursor(HCURSOR cursor) { return (cursor >= 32512 && cursor <= 32516) || (cursor >= 32640 && cursor <= 32645); }

void reset_cursor() { g_cursor = 0; }

} // namespace user

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    auto id = reinterpret_cast<std::uintptr_t>(name);
    if (instance != 0 || id > 0xFFFF)
        return 0;
    auto cursor = static_cast<HCURSOR>(id);
    return user::is_system_cursor(cursor) ? cursor : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    return old;
}

HCURSOR GetCursor() { return g_cursor; }
