// The edit tests' fixture: a parent window recording WM_COMMAND, keys through
// the input queue, and the desktop clipboard as text.
#include "edit_fixture.h"

#include <cstring>

namespace w16test {

// Builds the parent window and gives the tests their means to drive an edit and read it back.
// SetUp must come first, because m_parent is the parent of each edit, the target of injected keys
// and the window that opens the clipboard. make_edit() then sets m_edit, by which notes() picks
// from the recorded messages. Both SetUp and make_edit() pump and drop the record, so a test
// starts with nothing from creation.
void EditTest::SetUp() {
    PaintTest::SetUp();
    m_parent = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 400, 300);
    w16drive::pump();
    take();
}

// Each call replaces m_edit, so notes() then reports for the newest edit alone.
HWND EditTest::make_edit(DWORD style, const char* text, int cx, int cy, int x, int y) {
    m_edit = CreateWindow("EDIT", text, style | WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, cx, cy, m_parent,
                          static_cast<HMENU>(100), 0, nullptr);
    w16drive::pump();
    take();
    return m_edit;
}

// Takes the whole record, so messages of other windows are dropped along with those returned.
std::vector<WORD> EditTest::notes() {
    std::vector<WORD> out;
    for (const Seen& s : take())
        if (s.msg == WM_COMMAND && s.wParam == 100 && LOWORD(static_cast<DWORD>(s.lParam)) == m_edit)
            out.push_back(HIWORD(static_cast<DWORD>(s.lParam)));
    return out;
}

std::string EditTest::text_of(HWND edit) {
    // One character more than the length, for the NUL; the count GetWindowText returns then cuts
    // it off.
    std::string s(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
    s.resize(static_cast<std::size_t>(GetWindowText(edit, s.data(), static_cast<int>(s.size()))));
    return s;
}

std::pair<int, int> EditTest::sel_of(HWND edit) {
    auto r = static_cast<DWORD>(SendMessage(edit, EM_GETSEL, 0, 0));
    return { LOWORD(r), HIWORD(r) };
}

void EditTest::set_sel(HWND edit, int start, int end) {
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end));
}

// The modifiers go down before the key and up after it, so it arrives with them held.
void EditTest::key(int vk, bool shift, bool ctrl) {
    HWND top = m_parent;
    if (shift)
        w16drive::inject_key(top, WM_KEYDOWN, VK_SHIFT);
    if (ctrl)
        w16drive::inject_key(top, WM_KEYDOWN, VK_CONTROL);
    w16drive::inject_key(top, WM_KEYDOWN, static_cast<WPARAM>(vk));
    w16drive::inject_key(top, WM_KEYUP, static_cast<WPARAM>(vk), static_cast<LPARAM>(0xC0000001));
    if (ctrl)
        w16drive::inject_key(top, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC0000001));
    if (shift)
        w16drive::inject_key(top, WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001));
    w16drive::pump();
}

void EditTest::type(const std::string& text) {
    for (char c : text) {
        int k = w16drive::key_scan(c);
        // A failed assertion leaves this helper only: the rest of text stays untyped but the
        // calling test goes on.
        ASSERT_GE(k, 0) << "no key gives " << c;
        key(k & 0xFF, (k & 0x100) != 0);
    }
}

std::string EditTest::clipboard() {
    // Stands both for a clipboard that can't be opened and for one without text.
    std::string out = "<none>";
    if (!OpenClipboard(m_parent))
        return out;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        const char* p = static_cast<const char*>(GlobalLock(mem));
        // The block may be larger than the text, so the copy ends at the NUL or at the block's
        // end.
        out.assign(p, strnlen(p, GlobalSize(mem)));
        GlobalUnlock(mem);
    }
    CloseClipboard();
    return out;
}

void EditTest::set_clipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(m_parent));
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    // On success the system owns the block, so it is not freed here.
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
}

} // namespace w16test
