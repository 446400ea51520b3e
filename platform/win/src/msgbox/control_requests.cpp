// The control requests' file form, and the owner's side: describing its
// controls for a peer and carrying out a peer's act when it next retrieves
// messages.
#include "msgbox/control_requests.h"

#include "desktop/desktop.h"
#include "msgbox/control_actions.h"

#include <fcntl.h>
#include <unistd.h>

#include <deque>
#include <sstream>

namespace msgbox {
namespace {

// Puts descriptions and acts into text files and runs acts that other processes ask for. A peer's
// act is checked at once and then queued; a timer callback carries it out during later message
// retrieval, so the peer has its answer before the act can open a modal box. Acts from this
// process skip the queue. The escaping done by one_line is undone here, which lets tabs and line
// ends serve as separators.
std::string unescaped(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Empty fields are kept, so seven tabs give eight fields even when the last one, the selection, is
// empty.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// The acts waiting for this program's next message retrieval.
struct Pending {
    HWND parent;
    ControlAct act;
};
std::deque<Pending>& pending() {
    static std::deque<Pending> p;
    return p;
}

// The control is looked up anew on each call, so a queued act meets the window as it is when it
// runs, not as it was when checked.
w16drive::ControlResult carry_out(HWND parent, const ControlAct& act, Mode mode) {
    HWND control = find_control(parent, act.control);
    if (!control)
        return w16drive::ControlResult::no_control;
    if (act.kind == "press")
        return press(control, mode);
    if (act.kind == "set")
        return type_text(control, act.value, mode);
    return choose_item(control, act.value, mode);
}

void run_pending(HWND hwnd, UINT, UINT id, DWORD) {
    // Timers repeat, and an act may run a modal loop that dispatches them, so this one is stopped
    // before any act starts.
    KillTimer(hwnd, id);
    while (!pending().empty()) {
        // The act leaves the queue before it runs; otherwise a nested call from a modal loop would
        // run it again. A nested call may take the acts behind it, and a later timer may find the
        // queue empty.
        Pending p = std::move(pending().front());
        pending().pop_front();
        if (IsWindow(p.parent))
            carry_out(p.parent, p.act, Mode::act);
    }
}

} // namespace

std::string encode_controls(const std::vector<w16drive::ControlState>& controls) {
    std::ostringstream out;
    for (const w16drive::ControlState& c : controls)
        out << c.id << '\t' << w16drive::one_line(c.class_name) << '\t' << w16drive::one_line(c.text) << '\t' << c.style << '\t'
            << c.enabled << '\t' << c.visible << '\t' << c.checked << '\t' << w16drive::one_line(c.selection) << '\n';
    return out.str();
}

std::optional<std::vector<w16drive::ControlState>> decode_controls(const std::string& text) {
    std::vector<w16drive::ControlState> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f = fields_of(line);
        // One malformed line rejects the whole description, while an empty text is a valid list of
        // no controls.
        if (f.size() != 8)
            return std::nullopt;
        w16drive::ControlState c;
        try {
            c.id = std::stoi(f[0]);
            c.style = static_cast<DWORD>(std::stoul(f[3]));
            c.checked = std::stoi(f[6]);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        c.class_name = unescaped(f[1]);
        c.text = unescaped(f[2]);
        c.enabled = f[4] == "1";
        c.visible = f[5] == "1";
        c.selection = unescaped(f[7]);
        out.push_back(std::move(c));
    }
    return out;
}

// The value comes last and unescaped, so it may hold line breaks itself: with set, 101 and a
// two-line text, decode_act splits at the first two breaks and leaves the third in the value.
std::string encode_act(const ControlAct& act) { return act.kind + "\n" + act.control + "\n" + act.value; }

std::optional<ControlAct> decode_act(const std::string& text) {
    std::size_t first = text.find('\n');
    std::size_t second = first == std::string::npos ? std::string::npos : text.find('\n', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    ControlAct act { text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1) };
    if (act.kind != "press" && act.kind != "set" && act.kind != "select")
        return std::nullopt;
    return act;
}

w16drive::ControlResult act_on(HWND parent, const ControlAct& act, bool later) {
    if (!IsWindow(parent))
        return w16drive::ControlResult::no_window;
    // For a later act this is a trial run, whose refusals go straight back to the peer. After
    // that, done means queued, and the outcome of the real run is dropped.
    w16drive::ControlResult r = carry_out(parent, act, later ? Mode::check : Mode::act);
    if (!later || r != w16drive::ControlResult::done)
        return r;
    pending().push_back({ parent, act });
    // With no window given, the timer's message goes to this thread's queue and reaches
    // run_pending when it is dispatched.
    SetTimer(0, 0, 0, run_pending);
    return w16drive::ControlResult::done;
}

bool write_request_file(const std::string& path, const std::string& text) {
    ::unlink(path.c_str());
    // O_EXCL fails if the name exists, which is why the old file is unlinked first.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The close comes first in the test so that the descriptor is released even after a short
    // write.
    return ::close(fd) == 0 && written;
}

std::optional<std::string> read_request_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    // Reading stops once 1,048,576 bytes are held, and a file of that size or more is refused
    // below rather than cut short.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() < (1u << 20))
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    if (n < 0 || bytes.size() >= (1u << 20))
        return std::nullopt;
    return bytes;
}

LRESULT describe_for_peer(HWND parent, int asker) {
    return write_request_file(desktop::controls_path(asker), encode_controls(describe_controls(parent))) ? 1 : 0;
}

LRESULT act_for_peer(HWND parent, int asker) {
    const std::string path = desktop::controls_path(asker);
    // The request is removed as soon as it is read, before decoding, so a malformed one does not
    // stay behind either.
    std::optional<std::string> text = read_request_file(path);
    ::unlink(path.c_str());
    std::optional<ControlAct> act = text ? decode_act(*text) : std::nullopt;
    if (!act)
        return static_cast<LRESULT>(w16drive::ControlResult::not_supported);
    return static_cast<LRESULT>(act_on(parent, *act, true));
}

} // namespace msgbox

namespace w16drive {

std::string one_line(const std::string& text) {
    std::string out;
    // The backslash is escaped as well, so that a text holding a backslash and a t comes back as
    // those two characters and not as a tab.
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

} // namespace w16drive
