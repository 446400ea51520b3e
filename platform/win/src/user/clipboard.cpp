// The clipboard calls over the desktop's clipboard record: opening is
// exclusive across programs, data is copied in and out of global blocks,
// and CF_TEXT and CF_OEMTEXT stand in for each other, converted between
// code page 1252 and the OEM code page.
#include "user/clipboard.h"

#include "desktop/desktop.h"
#include "desktop/desktop_state.h"
#include "user/clipboard_store.h"
#include "win/kernel.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace user {
namespace {

struct Local {
    bool open { false };
    bool changed { false };
    std::map<UINT, HGLOBAL> given;     // blocks GetClipboardData handed out
    std::vector<HGLOBAL> taken;        // blocks SetClipboardData took
    std::function<void()> listener;
    std::function<std::optional<std::string>()> source;
};

Local& local() {
    static Local l;
    return l;
}

void free_given() {
    for (auto& [format, mem] : local().given)
        GlobalFree(mem);
    local().given.clear();
}

bool ours(const ClipboardRecord& r) { return local().open && r.open_pid == desktop::own_pid(); }

// The format's bytes; for a text format missing, the other text form
// converted to its code page.
std::optional<std::string> text_as(const ClipboardRecord& r, UINT format) {
    if (auto it = r.formats.find(format); it != r.formats.end())
        return it->second;
    UINT other = format == CF_TEXT ? CF_OEMTEXT : format == CF_OEMTEXT ? CF_TEXT : 0;
    auto it = other ? r.formats.find(other) : r.formats.end();
    if (it == r.formats.end())
        return std::nullopt;
    std::string out(it->second.size(), '\0');
    UINT n = static_cast<UINT>(out.size());
    if (format == CF_OEMTEXT)
        AnsiToOemBuff(it->second.data(), out.data(), n);
    else
        OemToAnsiBuff(it->second.data(), out.data(), n);
    return out;
}

// Text the user's other programs copied comes in before a program of the
// desktop looks; never while this program has the clipboard open.
void take_outside_text() {
    if (local().open || !local().source)
        return;
    std::optional<std::string> text = local().source();
    if (text && text != clipboard_text())
        put_outside_text(*text);
}

} // namespace

void set_clipboard_listener(std::function<void()> listener) { local().listener = std::move(listener); }

void set_clipboard_source(std::function<std::optional<std::string>()> source) { local().source = std::move(source); }

std::optional<std::string> clipboard_text() {
    std::optional<std::string> text;
    with_clipboard([&](ClipboardRecord& r) {
        text = text_as(r, CF_TEXT);
        return false;
    });
    if (text) {
        // The bytes up to the terminating NUL.
        text->resize(std::strlen(text->c_str()));
    }
    return text;
}

bool put_outside_text(const std::string& ansi) {
    bool done = false;
    with_clipboard([&](ClipboardRecord& r) {
        if (r.open_pid)
            return false;
        r.formats.clear();
        r.formats[CF_TEXT] = ansi + '\0';
        r.owner = 0;
        r.owner_pid = 0;
        done = true;
        return true;
    });
    return done;
}

void reset_clipboard() {
    if (local().open)
        CloseClipboard();
    free_given();
    for (HGLOBAL m : local().taken)
        GlobalFree(m);
    local() = Local {};
}

} // namespace user

using user::local;

BOOL OpenClipboard(HWND hwnd) {
    user::take_outside_text();
    bool opened = false;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        if (r.open_pid && r.open_pid != desktop::own_pid())
            return false;
        r.open_pid = desktop::own_pid();
        r.open_start = desktop::process_start(r.open_pid);
        r.open_hwnd = hwnd;
        opened = true;
        return true;
    });
    // A program that ends with the clipboard open lets go of it.
    // (Made after the state it uses, so it runs before that goes away.)
    static const bool closes_at_exit = (local(), std::atexit([] { CloseClipboard(); }), true);
    (void)closes_at_exit;
    if (opened && !local().open) {
        local().open = true;
        local().changed = false;
        user::free_given();
    }
    return opened ? TRUE : FALSE;
}

BOOL CloseClipboard() {
    if (!local().open)
        return FALSE;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        if (r.open_pid != desktop::own_pid())
            return false;
        r.open_pid = 0;
        r.open_hwnd = 0;
        return true;
    });
    local().open = false;
    if (local().changed && local().listener)
        local().listener();
    local().changed = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    HWND previous = 0;
    bool emptied = false;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        if (!user::ours(r))
            return false;
        previous = r.owner;
        r.formats.clear();
        r.owner = r.open_hwnd;
        r.owner_pid = r.open_hwnd ? r.open_pid : 0;
        r.owner_start = r.open_start;
        emptied = true;
        return true;
    });
    if (!emptied)
        return FALSE;
    local().changed = true;
    for (HGLOBAL m : local().taken)
        GlobalFree(m);
    local().taken.clear();
    if (previous)
        SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE mem) {
    const char* bytes = mem ? static_cast<const char*>(GlobalLock(mem)) : nullptr;
    if (!bytes)
        return 0;
    std::string copy(bytes, GlobalSize(mem));
    GlobalUnlock(mem);
    bool stored = false;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        if (!user::ours(r))
            return false;
        r.formats[format] = std::move(copy);
        // The other text form is made from this one when asked for.
        if (format == CF_TEXT)
            r.formats.erase(CF_OEMTEXT);
        else if (format == CF_OEMTEXT)
            r.formats.erase(CF_TEXT);
        stored = true;
        return true;
    });
    if (!stored)
        return 0;
    local().changed = true;
    local().taken.push_back(mem);
    return mem;
}

HANDLE GetClipboardData(UINT format) {
    if (!local().open)
        return 0;
    std::optional<std::string> bytes;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        if (user::ours(r))
            bytes = user::text_as(r, format);
        return false;
    });
    if (!bytes)
        return 0;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes->size()));
    if (!mem)
        return 0;
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, bytes->data(), bytes->size());
        GlobalUnlock(mem);
    }
    if (auto it = local().given.find(format); it != local().given.end())
        GlobalFree(it->second);
    local().given[format] = mem;
    return mem;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    user::take_outside_text();
    bool there = false;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        there = user::text_as(r, format).has_value();
        return false;
    });
    return there ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
    HWND owner = 0;
    user::with_clipboard([&](user::ClipboardRecord& r) {
        owner = r.owner;
        return false;
    });
    return owner;
}
