// Driving programs from a test: find windows, send them messages, and wait
// until a program's queue is idle, in this process or across processes.
#pragma once

#include "win/user.h"

#include <optional>
#include <string>
#include <vector>

namespace w16drive {

// Forgets this process's windows, classes, queue and timers and leaves the
// desktop, so the next test starts clean (in its own machine root).
void reset_process();

// Dispatches this process's messages until none is left (paint requests
// served, timers not waited for); returns how many were dispatched.
int pump();

// A top-level window of any program by class and title (either may be
// null), waiting up to timeout_ms for it to appear.
HWND find_window(LPCSTR className, LPCSTR title, int timeout_ms = 5000);

// Puts input into the input queue of the program that owns hwnd, as the
// display would: a mouse message (WM_MOUSEMOVE .. WM_MBUTTONDBLCLK) at a
// screen point, or a key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN,
// WM_SYSKEYUP) with its virtual key and key data. The program routes it when
// it retrieves it (capture, hit test, focus). False when no program has hwnd.
bool inject_mouse(HWND hwnd, UINT msg, POINT screen);
bool inject_key(HWND hwnd, UINT msg, WPARAM vk, LPARAM data = 1);

// Waits until the queue of the program that owns hwnd is idle; this
// process's own queue is pumped while waiting. False on time-out or when the
// program is gone.
bool wait_idle(HWND hwnd, int timeout_ms = 5000);

// The key that gives a character on the keyboard layout: the virtual key,
// plus 0x100 when Shift is held; -1 for a character no key gives.
int key_scan(char ch);

// A top-level window of any program on the desktop: the module name of the
// program that owns it (empty when unknown), its class and title, its window
// rectangle on the screen, and whether it shows and takes input.
struct TopWindow {
    HWND hwnd { 0 };
    std::string program;
    std::string class_name;
    std::string title;
    RECT rect {};
    bool visible { false };
    bool enabled { false };
};
// Every top-level window, topmost first.
std::vector<TopWindow> top_windows();
// The client area of a window of any program in screen coordinates; false
// when no program has it.
bool client_rect(HWND hwnd, RECT& screen);

// Asks the program that owns a top-level window for its pixels, frame
// included, and writes them as PNG to a new file at host_path (an existing
// file there is replaced, a link there is not followed). False when the
// window or the file cannot be had.
bool save_shot(HWND top, const std::string& host_path);

// Drops files (DOS paths) on a top-level window of any program at a client
// point, as a file manager would: the window there that accepts dropped
// files, or its nearest parent that does, gets WM_DROPFILES with a shared
// block naming them.
enum class DropResult { dropped, refused, no_window, bad_names };
DropResult drop_files(HWND top, POINT client, const std::vector<std::string>& dos_paths);

// ---- the controls of a window, as w16drive shows and operates them --------
// One child window of a window: its id, class, text (a password edit's
// characters shown as its password character, as on the screen), style,
// whether it takes input and shows, its check state (BM_GETCHECK: 0, 1, 2;
// -1 for a control without one) and its selection ("" without one; a list
// or combo box's selected indexes, comma-separated; an edit's "start-end").
struct ControlState {
    int id { 0 };
    std::string class_name;
    std::string text;
    DWORD style { 0 };
    bool enabled { false };
    bool visible { false };
    int checked { -1 };
    std::string selection;
};
// A text on one line: backslash, tab, carriage return and line feed
// written \\, \t, \r and \n.
std::string one_line(const std::string& text);
// The children of a window of any program, in their order; nothing when no
// program has the window.
std::optional<std::vector<ControlState>> controls(HWND parent);

// Whether a top-level window of any program is a modal message box or
// dialog waiting for the user.
bool waits_for_user(HWND window);

// What the controls of a window do for the user, carried out by the program
// that owns it when it next retrieves messages: press sends what a click on
// the control sends; set gives an edit (or a combo box's edit) the text as
// if typed over its whole text, so EN_CHANGE comes; select chooses an item
// of a list or combo box by index or by its text, with the selection-change
// notification. A control is named by its id, or for press by its text
// ('&' left out, case ignored). The answer says why nothing was done.
enum class ControlResult { done, no_window, no_control, disabled, no_item, not_supported };
ControlResult press_control(HWND parent, const std::string& control);
ControlResult set_control_text(HWND parent, int id, const std::string& text);
ControlResult select_item(HWND parent, int id, const std::string& item);

// ---- message boxes and modal dialogs answered for the tests ---------------
// What a message box or modal dialog showed, and what it answered. For a
// box: its text, style (the MB_ bits), icon (the MB_ICON value, 0 none),
// buttons' texts in order and the id of the default one, and the help
// context F1 asks for. For a dialog: its template ("#n" or the name) and
// its controls as they were when it was about to wait for the user.
struct Shown {
    enum class Kind { message_box, dialog };
    Kind kind { Kind::message_box };
    HWND owner { 0 };
    std::string caption;
    std::string text;
    UINT style { 0 };
    UINT icon { 0 };
    std::vector<std::string> buttons;
    int default_button { 0 };
    DWORD help_context { 0 };
    std::string dialog_template;
    std::vector<ControlState> controls;
    int answer { 0 };
};

// One scripted answer: settings of a dialog's controls (set text, select an
// item, press a check box), then a button pressed (by id, or by its text
// with '&' left out) or, with end_id, the dialog ended with that id.
struct ControlSetting {
    enum class How { text, select, press };
    int id { 0 };
    How how { How::text };
    std::string value;
};
struct Answer {
    std::vector<ControlSetting> settings;
    int button { 0 };
    std::string button_text;
    int end_id { 0 };
};
Answer press(int button);
Answer press(const std::string& button_text);

// Answering: boxes and modal dialogs are recorded and answered from the
// script, in order; without a script entry a box answers its default button
// and a dialog waits for what the test does with it. reset_answerer (which the machine
// fixture calls for every test) empties the record and the script and turns
// answering on; show_for_real turns it off, so boxes and dialogs wait for
// input (w16drive answer, keys) as in a program.
void reset_answerer();
void show_for_real();
void script_answers(std::vector<Answer> answers);
const std::vector<Shown>& shown();

// Every WinHelp call of this process (the help file as given, the command,
// the data) and every MessageBeep (its kind), in order.
struct HelpCall {
    std::string file;
    UINT command { 0 };
    DWORD data { 0 };
};
const std::vector<HelpCall>& help_calls();
const std::vector<UINT>& beeps();

} // namespace w16drive
