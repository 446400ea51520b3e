// Describing a window's controls and acting on them as the user would.
#include "msgbox/control_actions.h"

#include "controls/control_common.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace msgbox {
namespace {

// Turns window handles into plain descriptions, and acts on a control into the messages that
// operate it. A caller finds a control by id or text and hands it to one of three acts. Each act
// first asks whether the control takes input, and in check mode returns before it sends anything
// that changes the control. Typing and choosing also depend on the window class, which is put in
// upper case here so that comparisons with names such as EDIT are exact.
std::string class_of(HWND hwnd) {
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    std::string s = name;
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The extra character makes room for the terminating null and the resize drops it again: for OK
// the buffer is 3 long and the result 2.
std::string text_of(HWND hwnd) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A whole number, decimal or 0x-hexadecimal, and nothing else.
std::optional<long> number_in(const std::string& s) {
    if (s.empty())
        return std::nullopt;
    // strtol sets errno on overflow but never clears it, so an old error would reject a good
    // number. The test of end refuses trailing characters, as in 12a.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (errno || *end)
        return std::nullopt;
    return v;
}

// What the user reads on a button: its text without the '&' marks.
std::string shown_text(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it kept, so a doubled mark yields one & and
        // a lone mark at the end stays. Save && &Exit becomes SAVE & EXIT.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        char c = text[i];
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

bool has_check(HWND hwnd) {
    // The button kinds are values held in the low four bits, not separate flags, so they are
    // compared whole.
    switch (GetWindowLong(hwnd, GWL_STYLE) & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
    }
}

std::string selection_of(HWND hwnd, const std::string& cls) {
    const LONG style = GetWindowLong(hwnd, GWL_STYLE);
    if (cls == "LISTBOX" && (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
        LRESULT count = SendMessage(hwnd, LB_GETSELCOUNT, 0, 0);
        if (count <= 0)
            return "";
        std::vector<int> items(static_cast<std::size_t>(count));
        count = SendMessage(hwnd, LB_GETSELITEMS, static_cast<WPARAM>(count), FarPtr(items.data()));
        std::string out;
        // The loop runs to the count returned by the second message, so a negative result there
        // gives an empty string. Items 0 and 3 give 0,3.
        for (LRESULT i = 0; i < count; ++i)
            out += (i ? "," : "") + std::to_string(items[static_cast<std::size_t>(i)]);
        return out;
    }
    if (cls == "LISTBOX" || cls == "COMBOBOX") {
        LRESULT at = SendMessage(hwnd, cls == "LISTBOX" ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
        return at < 0 ? "" : std::to_string(at);
    }
    if (cls == "EDIT") {
        // The start is in the low word and the end in the high word: 0x00050002 becomes 2-5.
        DWORD sel = static_cast<DWORD>(SendMessage(hwnd, EM_GETSEL, 0, 0));
        return std::to_string(LOWORD(sel)) + "-" + std::to_string(HIWORD(sel));
    }
    return "";
}

} // namespace

std::vector<w16drive::ControlState> describe_controls(HWND parent) {
    std::vector<w16drive::ControlState> out;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        w16drive::ControlState s;
        s.id = GetDlgCtrlID(c);
        s.class_name = class_of(c);
        s.text = text_of(c);
        s.style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
        // The text of a password edit is overwritten before it enters the description; its length
        // still shows.
        if (s.class_name == "EDIT" && (s.style & ES_PASSWORD)) {
            char mask = static_cast<char>(SendMessage(c, EM_GETPASSWORDCHAR, 0, 0));
            s.text.assign(s.text.size(), mask ? mask : '*');
        }
        s.enabled = IsWindowEnabled(c) != 0;
        s.visible = IsWindowVisible(c) != 0;
        if (s.class_name == "BUTTON" && has_check(c))
            s.checked = static_cast<int>(SendMessage(c, BM_GETCHECK, 0, 0));
        s.selection = selection_of(c, s.class_name);
        out.push_back(std::move(s));
    }
    return out;
}

HWND find_control(HWND parent, const std::string& name) {
    // A name that reads as a number is tried as an id and never as text, so 7 does not find a
    // button labelled 7 that has another id. Values outside 0 to 0xFFFF find nothing.
    if (auto id = number_in(name))
        return *id >= 0 && *id <= 0xFFFF ? GetDlgItem(parent, static_cast<int>(*id)) : 0;
    const std::string want = shown_text(name);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (shown_text(text_of(c)) == want)
            return c;
    return 0;
}

// Why the user could not act on the control: gone, or not taking input
// (disabled or hidden).
static std::optional<w16drive::ControlResult> refusal(HWND control) {
    // A handle of 0 ends here too, so the result of find_control can be passed on untested.
    if (!IsWindow(control))
        return w16drive::ControlResult::no_control;
    if (!IsWindowEnabled(control) || !IsWindowVisible(control))
        return w16drive::ControlResult::disabled;
    return std::nullopt;
}

w16drive::ControlResult press(HWND control, Mode mode) {
    if (auto refused = refusal(control))
        return *refused;
    // SendMessage returns after the control has handled the click, which may include a whole modal
    // box. Check mode must leave before that.
    if (mode == Mode::check)
        return w16drive::ControlResult::done;
    RECT r {};
    GetClientRect(control, &r);
    LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessage(control, WM_LBUTTONUP, 0, centre);
    return w16drive::ControlResult::done;
}

w16drive::ControlResult type_text(HWND control, const std::string& text, Mode mode) {
    if (auto refused = refusal(control))
        return *refused;
    const std::string cls = class_of(control);
    if (cls == "COMBOBOX") {
        // The text of a combo box belongs to its child edit, which goes through the same checks
        // itself. A combo box without one cannot be typed into.
        for (HWND c = GetWindow(control, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (class_of(c) == "EDIT")
                return type_text(c, text, mode);
        return w16drive::ControlResult::not_supported;
    }
    if (cls != "EDIT" || (GetWindowLong(control, GWL_STYLE) & ES_READONLY))
        return w16drive::ControlResult::not_supported;
    if (mode == Mode::check)
        return w16drive::ControlResult::done;
    // Typed over the whole text: the edit tells its parent as for typing.
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    // An empty text clears the edit, as the selected whole is replaced with nothing.
    SendMessage(control, EM_REPLACESEL, 0, FarPtr(text.c_str()));
    return w16drive::ControlResult::done;
}

w16drive::ControlResult choose_item(HWND control, const std::string& item, Mode mode) {
    if (auto refused = refusal(control))
        return *refused;
    const std::string cls = class_of(control);
    const bool list = cls == "LISTBOX";
    if (!list && cls != "COMBOBOX")
        return w16drive::ControlResult::not_supported;
    const LRESULT count = SendMessage(control, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    LRESULT index = -1;
    // One to five digits are an index even if an item has that text; 123456 is searched for as
    // text. The length limit also keeps atol from overflowing.
    bool digits = !item.empty() && item.find_first_not_of("0123456789") == std::string::npos;
    if (digits && item.size() < 6)
        index = std::atol(item.c_str());
    else
        index = SendMessage(control, list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            FarPtr(item.c_str()));
    // This catches both an index past the end and the negative result of a failed search.
    if (index < 0 || index >= count)
        return w16drive::ControlResult::no_item;
    if (mode == Mode::check)
        return w16drive::ControlResult::done;
    const LONG style = GetWindowLong(control, GWL_STYLE);
    if (!list) {
        SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Setting the selection by message does not notify the parent, so that is done here, after
        // the change, for the parent to read the new item.
        controls::notify_parent(control, CBN_SELCHANGE);
    } else {
        if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
            // An index of -1 addresses the whole list: the old selection is cleared first, so the
            // chosen item ends up as the sole one.
            SendMessage(control, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
            SendMessage(control, LB_SETSEL, TRUE, index);
            SendMessage(control, LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
        } else {
            SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
        if (style & LBS_NOTIFY)
            controls::notify_parent(control, LBN_SELCHANGE);
    }
    return w16drive::ControlResult::done;
}

} // namespace msgbox
