// The desktop that programs of one machine root share: handle ranges, the
// top-level window list, program records, global atoms, shared memory and
// the channel that carries sends and posts between processes. The model and
// the wire protocol are described in platform/win/README-desktop.md.
#pragma once

#include "win/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Handle ranges. Each kind is handed out round robin inside its range.
constexpr WORD INSTANCE_FIRST = 0x0040; // below: error codes and a margin above them
constexpr WORD INSTANCE_LAST = 0x1FFF;
constexpr WORD SHARED_MEMORY_FIRST = 0x2000;
constexpr WORD SHARED_MEMORY_LAST = 0x3FFF;
constexpr WORD DESKTOP_WINDOW = 0x4000;
constexpr WORD WINDOW_FIRST = 0x4010;
constexpr WORD WINDOW_LAST = 0xBFFF;
constexpr WORD WINDOW_LEASE = 16;       // window handles are leased in blocks
constexpr WORD ATOM_FIRST = 0xC000;
constexpr WORD ATOM_LAST = 0xFFFE;

// A top-level window as every program on the desktop sees it.
struct TopLevel {
    HWND hwnd { 0 };
    int pid { 0 };
    HINSTANCE instance { 0 };
    std::string class_name;
    std::string text;
    bool visible { false };
    bool topmost { false };  // WS_EX_TOPMOST: above every window without it
    WORD show_cmd { 1 };
    RECT rect {};
    RECT normal {};
    POINT min_pos { -1, -1 };
    POINT max_pos { -1, -1 };
};

// The desktop directory of the current machine root (created mode 0700).
std::string directory();
// Joins the desktop of the current machine root (again, after the root
// changed); every call below does this on first use.
void attach();
// Leaves it: the process record, its windows and its socket go.
void detach();

// ---- window handles and the top-level list --------------------------------
HWND allocate_window();
void release_window(HWND hwnd);
// The pid whose lease holds the handle; nothing when no live program holds it.
std::optional<int> window_owner(HWND hwnd);
// Drops a remembered owner that turned out wrong.
void forget_owner(HWND hwnd);
void publish_top_level(const TopLevel& top, bool raise);
void withdraw_top_level(HWND hwnd);
void raise_top_level(HWND hwnd);
// Makes hwnd (0: none) the desktop's active window, raised to the top;
// returns the one that was active.
HWND activate_top_level(HWND hwnd);
HWND active_window();
std::vector<TopLevel> top_levels();                 // Z order, topmost first
std::optional<TopLevel> top_level(HWND hwnd);

// ---- this program ---------------------------------------------------------
int own_pid();
HINSTANCE own_instance();
HINSTANCE previous_instance();                       // another copy of the same program
void set_module_name(const std::string& name);
void mark_ready();                                   // at the first message retrieval
HINSTANCE allocate_instance();
void release_instance(HINSTANCE instance);
bool instance_running(HINSTANCE instance);

// ---- atoms ----------------------------------------------------------------
ATOM add_atom(const std::string& name);
ATOM find_atom(const std::string& name);
std::optional<std::string> atom_name(ATOM atom);
ATOM delete_atom(ATOM atom);                         // 0 on success
// A registered name: an atom that is never deleted.
ATOM register_name(const std::string& name);

// ---- shared memory --------------------------------------------------------
HGLOBAL shared_alloc(UINT flags, DWORD bytes);
HGLOBAL shared_realloc(HGLOBAL mem, DWORD bytes, UINT flags);
void* shared_lock(HGLOBAL mem);
BOOL shared_unlock(HGLOBAL mem);
HGLOBAL shared_free(HGLOBAL mem);                    // 0 on success, the handle when refused
DWORD shared_size(HGLOBAL mem);                      // 0 for no such block
UINT shared_flags(HGLOBAL mem);
bool is_shared(HGLOBAL mem);

// ---- messages between processes -------------------------------------------
// A synchronous send to a window of another process: serves what comes in
// while it waits, and gives 0 when the peer is gone or refuses the window.
LRESULT send_remote(int pid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The same message to windows of other programs, sent to all before the
// replies are awaited.
void send_remote_all(const std::vector<std::pair<int, HWND>>& targets, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL post_remote(int pid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Serves sends and takes posts that came in; waits up to timeout_ms for the
// first (-1: no limit). True when anything arrived.
bool serve(int timeout_ms);
// The channel as one event source of the window layer's wait: a descriptor
// that is readable when anything came in (then serve(0)); -1 without a
// desktop.
int channel_fd();
// Whether frames were read that are not served yet (they no longer show on
// the descriptor).
bool channel_pending();
// Whether nothing can have come in since the channel was last asked: every
// sender rings the receiver's doorbell after writing to it, so a look needs
// no system call while the bell has not moved. False without a bell.
bool channel_quiet();
// Window calls a program makes on another program's window; the owner
// carries them out when it retrieves messages.
enum WindowCall : std::uint8_t {
    CALL_SHOW_WINDOW = 1,     // a = show command
    CALL_SET_WINDOW_POS = 2,  // a = insert after, b..e = x, y, cx, cy, flags
    CALL_ENABLE_WINDOW = 3,   // a = enable
    CALL_SET_ACTIVE = 4,
    CALL_DEACTIVATE = 5,      // a = the window that became active, b = its program's instance
    CALL_SAVE_SHOT = 6,       // a = the asker's number: the window's pixels to shot_path(a); 1 when saved
    CALL_IS_ENABLED = 7,
    CALL_CLIENT_ORIGIN = 8,   // the client area's top left on the screen, MAKELONG(x, y)
    CALL_CLIENT_SIZE = 9,     // MAKELONG(width, height)
    CALL_CHOOSE_MENU = 10,    // a = a global atom naming a menu path; w16drive::MenuChoice + 1
    CALL_DESCRIBE_CONTROLS = 11, // a = the asker's number: the children described in controls_path(a); 1 when written
    CALL_CONTROL_ACTION = 12, // a = the asker's number: the act read from controls_path(a); a ControlResult
    CALL_WAITS_FOR_USER = 13, // 1 for a modal box or dialog waiting for the user
    CALL_DROP_FILES = 14,     // a, b = a client point, c = a shared drop block; the window that took it, or 0
};
// Where the owner of a window saves its picture for the program that asked
// with the number (its pid): a file in the desktop directory, which only the
// desktop's user may write, so no path from the asker reaches the owner.
std::string shot_path(int asker);
// Where a window's owner and the program that asked about its controls pass
// the request and the description, beside the pictures.
std::string controls_path(int asker);
// The module name a program gave ("W16PEER"); empty when unknown.
std::string module_of(int pid);
// The call's result, or nothing when hwnd is not another program's window.
std::optional<LRESULT> window_call(HWND hwnd, WindowCall call, int a = 0, int b = 0, int c = 0, int d = 0,
                                   int e = 0, UINT flags = 0);
// What the channel hands to the window layer, which installs it: a peer's
// post and send for a window of this program, whether a handle is one of its
// live windows, a window call carried out for a peer (nothing when it is not
// one), and whether its queue is idle.
struct MessageHandlers {
    std::function<void(HWND, UINT, WPARAM, LPARAM)> post;
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool& delivered)> send;
    std::function<bool(HWND)> own_window;
    std::function<std::optional<LRESULT>(WindowCall, HWND, const int* args, UINT flags)> window_call;
    std::function<bool()> queue_idle;
    // A mouse or key event for the input queue, as the display gives it.
    std::function<void(UINT msg, WPARAM vk, LPARAM data, POINT screen)> input;
};
void set_message_handlers(MessageHandlers handlers);
// Whether a window handle names a live window of that program.
bool query_window(int pid, HWND hwnd);
// Puts a mouse or key event into the input queue of another program (the
// test driver does this as the display would); false when it is not reached.
bool inject_input(int pid, UINT msg, WPARAM vk, LPARAM data, POINT screen);
// Whether another program's queue is idle (test driver); nothing when the
// program cannot be reached.
std::optional<bool> query_idle(int pid);

} // namespace desktop
