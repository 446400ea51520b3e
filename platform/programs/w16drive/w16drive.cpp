// w16drive: lists, photographs and operates the top-level windows of the
// programs on the desktop, putting input in as the display would.
#include "control_commands.h"
#include "key_names.h"
#include "menu_command.h"

#include "win/testdriver.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns one command line into one action on the desktop and an exit status. run picks the command,
// has find resolve the WINDOW argument to a handle, and hands the remaining arguments to the
// function for that command. Arguments are checked in full before input is sent, so a bad one
// leaves the window untouched. Errors pass through fail, which prints the message and gives back
// the code to return. After injected input or a posted close, wait_idle is called so that the
// program can react before this one ends.
enum Exit { EXIT_DONE = 0, EXIT_BAD_ARGUMENTS = 1, EXIT_NO_WINDOW = 2, EXIT_TIME_OUT = 3 };

// Handed to wait_idle, whose outcome is not looked at: a program that stays busy does not turn
// input already sent into a failure.
constexpr int k_idle_ms = 5000;

int fail(Exit code, const std::string& message) {
    std::fprintf(stderr, "w16drive: %s\n", message.c_str());
    return code;
}

int usage() {
    return fail(EXIT_BAD_ARGUMENTS,
                "usage: w16drive windows | shot WINDOW FILE.png | click WINDOW X Y [--right] [--double] | "
                "type WINDOW TEXT | key WINDOW KEY... | wait TITLE [SECONDS] | close WINDOW | menu WINDOW PATH | "
                "controls WINDOW | set WINDOW ID TEXT | press WINDOW ID | select WINDOW ID ITEM | answer [TITLE] BUTTON | "
                "drop WINDOW X Y DOSPATH...");
}

// A whole number in the text, decimal or 0x-hexadecimal; nothing otherwise.
std::optional<long> number(const std::string& text, int base = 0) {
    // strtol would take empty text as 0 with no error and leave end on the terminator, so it has
    // to be refused here.
    if (text.empty())
        return std::nullopt;
    // strtol sets errno on overflow but does not clear it on success; a stale value would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, base);
    // Text left over after the digits is refused: "12a" stops at the "a". With base 0, "0x1F"
    // gives 31; the coordinate callers pass base 10, where the same text stops at the "x" and is
    // refused.
    if (errno || *end)
        return std::nullopt;
    return v;
}

// WINDOW: a handle of a window, or else the title of a top-level window.
// Only the owner of a handle is asked, so a program that does not answer
// keeps no other from being found.
std::optional<HWND> find(const std::string& window) {
    // A live handle wins over a title. A number that is out of the 16-bit range or names no window
    // falls through, so a window titled "2024" can still be found by its title.
    if (auto handle = number(window))
        if (*handle > 0 && *handle <= 0xFFFF && IsWindow(static_cast<HWND>(*handle)))
            return static_cast<HWND>(*handle);
    if (HWND h = FindWindow(nullptr, window.c_str()))
        return h;
    return std::nullopt;
}

// One line for each window, with tabs between the fields. An empty list prints nothing and is
// still a success.
int list_windows() {
    for (const auto& w : w16drive::top_windows())
        std::printf("0x%04X\t%s\t%s\t%s\t%d,%d,%d,%d\t%s\t%s\n", static_cast<unsigned>(w.hwnd), w.program.c_str(),
                    w.class_name.c_str(), w.title.c_str(), w.rect.left, w.rect.top, w.rect.right, w.rect.bottom,
                    w.visible ? "visible" : "hidden", w.enabled ? "enabled" : "disabled");
    return EXIT_DONE;
}

// The screen point of client point X,Y of the window; refused (with the
// exit code in `code`) when it lies outside the client area, where input
// would reach another window or the frame rather than what was asked.
std::optional<POINT> client_point(HWND hwnd, long x, long y, int& code) {
    RECT client {};
    // The handle was good when it was looked up, but its program may have closed the window since.
    if (!w16drive::client_rect(hwnd, client)) {
        code = fail(EXIT_NO_WINDOW, "the window went away");
        return std::nullopt;
    }
    // Right and bottom are exclusive: a client area 200 wide takes x from 0 to 199.
    if (x < 0 || y < 0 || x >= client.right - client.left || y >= client.bottom - client.top) {
        code = fail(EXIT_BAD_ARGUMENTS, "bad coordinates: " + std::to_string(x) + "," + std::to_string(y) +
                                            " lie outside the client area of " +
                                            std::to_string(client.right - client.left) + "x" +
                                            std::to_string(client.bottom - client.top));
        return std::nullopt;
    }
    // The client rectangle is in screen coordinates, so its corner is added: with the corner at
    // 100,50 the client point 10,20 becomes 110,70.
    return POINT { client.left + static_cast<int>(x), client.top + static_cast<int>(y) };
}

int click(HWND hwnd, const std::vector<std::string>& args) {
    bool right = false;
    bool twice = false;
    std::vector<long> at;
    // Options and coordinates may come in any order; the first plain number is X and the second is
    // Y. A negative number is accepted here and refused by client_point.
    for (const std::string& a : args) {
        if (a == "--right")
            right = true;
        else if (a == "--double")
            twice = true;
        else if (auto v = number(a, 10))
            at.push_back(*v);
        else
            return fail(EXIT_BAD_ARGUMENTS, "bad coordinate: " + a);
    }
    if (at.size() != 2)
        return usage();
    int code = EXIT_DONE;
    auto point = client_point(hwnd, at[0], at[1], code);
    if (!point)
        return code;
    POINT screen = *point;
    UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    UINT up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
    // The move goes first, so the pointer is at the point before a button goes down.
    bool sent = w16drive::inject_mouse(hwnd, WM_MOUSEMOVE, screen);
    // A double click is two full down and up pairs at the same point. Once one message fails, the
    // && keeps the rest from being sent.
    for (int i = 0; i < (twice ? 2 : 1); ++i)
        sent = sent && w16drive::inject_mouse(hwnd, down, screen) && w16drive::inject_mouse(hwnd, up, screen);
    if (!sent)
        return fail(EXIT_NO_WINDOW, "the window went away");
    w16drive::wait_idle(hwnd, k_idle_ms);
    return EXIT_DONE;
}

// Key data as the keyboard gives it: a repeat count of one, Alt held in the
// context bit, and the previous state and transition bits on release.
bool press(HWND hwnd, WPARAM vk, bool alt, bool release) {
    // Windows reports Alt itself, F10 and keys pressed while Alt is held as system keys, and
    // programs look for menu keys among those messages.
    bool sys = alt || vk == VK_MENU || vk == VK_F10;
    UINT msg = release ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    // A plain key gives 0x00000001 going down and 0xC0000001 coming up; with Alt held these become
    // 0x20000001 and 0xE0000001.
    DWORD data = 1 | (alt ? 0x20000000u : 0) | (release ? 0xC0000000u : 0);
    return w16drive::inject_key(hwnd, msg, vk, static_cast<LPARAM>(data));
}

// Modifiers go down before the key and come up in reverse order after it. Ctrl+Shift+A is sent as
// Ctrl down, Shift down, A down, A up, Shift up, Ctrl up; Alt, if used, encloses them all. The
// first message that fails stops the sequence and gives false.
bool chord(HWND hwnd, const w16drive::KeyChord& k) {
    std::vector<WPARAM> held;
    if (k.ctrl)
        held.push_back(VK_CONTROL);
    if (k.shift)
        held.push_back(VK_SHIFT);
    bool ok = true;
    if (k.alt)
        ok = press(hwnd, VK_MENU, true, false);
    for (WPARAM vk : held)
        ok = ok && press(hwnd, vk, k.alt, false);
    ok = ok && press(hwnd, k.vk, k.alt, false) && press(hwnd, k.vk, k.alt, true);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        ok = ok && press(hwnd, *it, k.alt, true);
    // Alt is no longer held at its own release, so the context bit is left clear; press still
    // chooses WM_SYSKEYUP because the key is VK_MENU.
    if (k.alt)
        ok = ok && press(hwnd, VK_MENU, false, true);
    return ok;
}

int keys(HWND hwnd, const std::vector<std::string>& names) {
    if (names.empty())
        return usage();
    // All names are parsed before the first key is sent, so a wrong third name does not leave the
    // first two already pressed.
    std::vector<w16drive::KeyChord> chords;
    for (const std::string& n : names) {
        auto k = w16drive::parse_key(n);
        if (!k)
            return fail(EXIT_BAD_ARGUMENTS, "unknown key name: " + n);
        chords.push_back(*k);
    }
    for (const auto& k : chords)
        if (!chord(hwnd, k))
            return fail(EXIT_NO_WINDOW, "the window went away");
    w16drive::wait_idle(hwnd, k_idle_ms);
    return EXIT_DONE;
}

int type(HWND hwnd, const std::string& text) {
    std::vector<w16drive::KeyChord> chords;
    for (char c : text) {
        // The low byte is the virtual key and bit 0x100 asks for Shift: 0x141 becomes key 0x41
        // with Shift held. A negative result means that no key gives the character.
        int scan = w16drive::key_scan(c);
        // The cast keeps characters above 127 from being shown as negative numbers.
        if (scan < 0)
            return fail(EXIT_BAD_ARGUMENTS, "no key types the character " + std::to_string(static_cast<unsigned char>(c)));
        chords.push_back({ static_cast<WPARAM>(scan & 0xFF), (scan & 0x100) != 0, false, false });
    }
    for (const auto& k : chords)
        if (!chord(hwnd, k))
            return fail(EXIT_NO_WINDOW, "the window went away");
    w16drive::wait_idle(hwnd, k_idle_ms);
    return EXIT_DONE;
}

// Files named by their DOS paths dropped at client point X,Y, as a file
// manager drops them: the window there that accepts them, or its nearest
// parent that does, gets them.
int drop(HWND hwnd, const std::vector<std::string>& args) {
    // X, Y and at least one path.
    if (args.size() < 3)
        return usage();
    auto x = number(args[0], 10);
    auto y = number(args[1], 10);
    if (!x || !y)
        return fail(EXIT_BAD_ARGUMENTS, "bad coordinates: " + args[0] + "," + args[1]);
    int code = EXIT_DONE;
    // Called only for its range check: the screen point is discarded, because drop_files is given
    // the client coordinates.
    if (!client_point(hwnd, *x, *y, code))
        return code;
    const std::vector<std::string> paths(args.begin() + 2, args.end());
    switch (w16drive::drop_files(hwnd, POINT { static_cast<int>(*x), static_cast<int>(*y) }, paths)) {
    case w16drive::DropResult::dropped: break;
    case w16drive::DropResult::refused: return fail(EXIT_BAD_ARGUMENTS, "no window there accepts dropped files");
    case w16drive::DropResult::bad_names: return fail(EXIT_BAD_ARGUMENTS, "an empty file name cannot be dropped");
    case w16drive::DropResult::no_window: return fail(EXIT_NO_WINDOW, "the window went away");
    }
    w16drive::wait_idle(hwnd, k_idle_ms);
    return EXIT_DONE;
}

int wait_for(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2)
        return usage();
    long seconds = 10;
    if (args.size() == 2) {
        auto v = number(args[1], 10);
        // The limit of one day also keeps the milliseconds within an int: 86400 * 1000 is
        // 86,400,000. Zero is allowed.
        if (!v || *v < 0 || *v > 86400)
            return fail(EXIT_BAD_ARGUMENTS, "bad number of seconds: " + args[1]);
        seconds = *v;
    }
    if (!w16drive::find_window(nullptr, args[0].c_str(), static_cast<int>(seconds * 1000)))
        return fail(EXIT_TIME_OUT, "no window titled \"" + args[0] + "\" after " + std::to_string(seconds) + " s");
    return EXIT_DONE;
}

int run(const std::vector<std::string>& a) {
    if (a.empty())
        return usage();
    const std::string& command = a[0];
    if (command == "windows")
        return a.size() == 1 ? list_windows() : usage();
    // Handled before the window lookup below, since the window waited for may not exist yet.
    if (command == "wait")
        return wait_for({ a.begin() + 1, a.end() });
    const w16drive::Fail failing = [](int code, const std::string& message) { return fail(static_cast<Exit>(code), message); };
    if (command == "answer") {
        // An empty result means the arguments did not fit the command, which is answered with the
        // usage text; run_control_command is treated the same way.
        auto done = w16drive::run_answer({ a.begin() + 1, a.end() }, failing);
        return done ? *done : usage();
    }
    // Checked before the lookup, so a misspelled command gets the usage text and not a complaint
    // about its window. The size check also makes a[1] and begin() + 2 valid below.
    bool known = command == "shot" || command == "click" || command == "type" || command == "key" || command == "close" ||
                 command == "menu" || command == "drop" || w16drive::is_control_command(command);
    if (!known || a.size() < 2)
        return usage();
    auto window = find(a[1]);
    if (!window)
        return fail(EXIT_NO_WINDOW, "no such window: " + a[1]);
    HWND hwnd = *window;
    std::vector<std::string> rest(a.begin() + 2, a.end());
    if (w16drive::is_control_command(command)) {
        auto done = w16drive::run_control_command(command, hwnd, rest, failing);
        return done ? *done : usage();
    }
    if (command == "click")
        return click(hwnd, rest);
    if (command == "key")
        return keys(hwnd, rest);
    if (command == "drop")
        return drop(hwnd, rest);
    if (command == "type")
        return rest.size() == 1 ? type(hwnd, rest[0]) : usage();
    if (command == "menu") {
        if (rest.size() != 1)
            return usage();
        // Only a vanished window gives EXIT_NO_WINDOW; other failures count as a bad path and
        // carry the error text of the outcome.
        auto outcome = w16drive::choose_menu_path(hwnd, rest[0]);
        if (outcome.kind == w16drive::MenuOutcome::done)
            return EXIT_DONE;
        return fail(outcome.kind == w16drive::MenuOutcome::no_window ? EXIT_NO_WINDOW : EXIT_BAD_ARGUMENTS, outcome.error);
    }
    if (command == "close") {
        if (!rest.empty())
            return usage();
        // The message is only queued, so success means that the close was requested. The program
        // may still ask a question or stay open.
        if (!PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0))
            return fail(EXIT_NO_WINDOW, "the window went away");
        w16drive::wait_idle(hwnd, k_idle_ms);
        return EXIT_DONE;
    }
    // Only "shot" gets this far; its one argument is the file to write.
    if (rest.size() != 1)
        return usage();
    // Pending paints are served first, so the picture is what the window shows.
    w16drive::wait_idle(hwnd, k_idle_ms);
    if (!w16drive::save_shot(hwnd, rest[0])) {
        // Tells a window that closed in the meantime from a picture that could not be written, as
        // the two have different exit codes.
        if (!IsWindow(hwnd))
            return fail(EXIT_NO_WINDOW, "the window went away");
        return fail(EXIT_BAD_ARGUMENTS, "could not save the picture of the window to " + rest[0]);
    }
    return EXIT_DONE;
}

} // namespace

int main(int argc, char** argv) { return run(std::vector<std::string>(argv + 1, argv + argc)); }
