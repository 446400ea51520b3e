// The edit control's clipboard and undo commands: cut, copy, paste and
// clear through the desktop clipboard as CF_TEXT, and the one-step undo.
#include "controls/edit_control.h"

#include "win/kernel.h"

#include <algorithm>
#include <cstring>

namespace controls {

bool edit_copy(EditControl& e) {
    // A password never leaves the control.
    if (e.password_char || !e.text.has_selection())
        return false;
    std::string bytes = e.text.selected();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size() + 1));
    if (!mem)
        return false;
    auto* p = static_cast<char*>(GlobalLock(mem));
    std::memcpy(p, bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(mem);
    if (!OpenClipboard(e.hwnd())) {
        GlobalFree(mem);
        return false;
    }
    EmptyClipboard();
    bool put = SetClipboardData(CF_TEXT, mem) != 0;
    CloseClipboard();
    if (!put)
        GlobalFree(mem);
    return put;
}

bool edit_clear(EditControl& e) {
    if (e.read_only() || !e.text.has_selection())
        return false;
    return edit_replace(e, "", EditSource::user);
}

bool edit_cut(EditControl& e) {
    if (e.read_only() || e.password_char)
        return false;
    return edit_copy(e) && edit_clear(e);
}

// The clipboard's text up to its NUL, or nothing.
static std::string clipboard_text(HWND hwnd) {
    std::string text;
    if (!OpenClipboard(hwnd))
        return text;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        DWORD size = GlobalSize(mem);
        if (const auto* p = static_cast<const char*>(GlobalLock(mem))) {
            text.assign(p, strnlen(p, size));
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    return text;
}

bool edit_paste(EditControl& e) {
    if (e.read_only())
        return false;
    std::string text = clipboard_text(e.hwnd());
    // One line holds no line break: the text up to the first.
    if (!e.multiline())
        text.resize(std::min(text.size(), text.find_first_of("\r\n")));
    if (text.empty())
        return false;
    return edit_replace(e, text, EditSource::user);
}

bool edit_undo(EditControl& e) {
    if (e.read_only() || !e.text.undo())
        return false;
    edit_changed(e);
    return true;
}

} // namespace controls
