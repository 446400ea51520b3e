// Test helper: reads a text format of the clipboard the way a program
// pastes it (open, get, lock, copy, unlock, close).
#include "clipboard_text.h"

namespace w16test {

std::string clipboard_text(HWND owner, UINT format) {
    if (!OpenClipboard(owner))
        return "(not opened)";
    HANDLE mem = GetClipboardData(format);
    const char* text = mem ? static_cast<const char*>(GlobalLock(mem)) : nullptr;
    std::string out = text ? std::string(text) : std::string("(none)");
    if (text)
        GlobalUnlock(mem);
    CloseClipboard();
    return out;
}

} // namespace w16test
