// TranslateMessage: the character a key gives on the US keyboard layout in
// code page 1252, from the key state as of the key's message (shift, caps
// lock, num lock, control), posted as WM_CHAR (WM_SYSCHAR with Alt).
#include "user/message_queue.h"
#include "win/testdriver.h"


namespace {

bool down(int vk) { return GetKeyState(vk) < 0; }
bool toggled(int vk) { return (GetKeyState(vk) & 1) != 0; }

// The punctuation keys, unshifted and shifted.
struct Punctuation {
    WPARAM vk;
    char plain;
    char shifted;
};
constexpr Punctuation k_punctuation[] = {
    { 0xBA, ';', ':' }, { 0xBB, '=', '+' }, { 0xBC, ',', '<' }, { 0xBD, '-', '_' }, { 0xBE, '.', '>' },
    { 0xBF, '/', '?' }, { 0xC0, '`', '~' }, { 0xDB, '[', '{' }, { 0xDC, '\\', '|' }, { 0xDD, ']', '}' },
    { 0xDE, '\'', '"' },
};
constexpr char k_shifted_digits[] = ")!@#$%^&*(";

// The character, or -1 for a key that gives none.
int character_of(WPARAM vk, bool shift, bool caps, bool control, bool numlock) {
    if (vk >= 'A' && vk <= 'Z') {
        if (control)
            return static_cast<int>(vk - 'A' + 1);
        return static_cast<int>(shift != caps ? vk : vk + ('a' - 'A'));
    }
    if (control) {
        switch (vk) {
        case 0xDB: return 0x1B; // Ctrl+[
        case 0xDC: return 0x1C;
        case 0xDD: return 0x1D;
        case VK_RETURN: return 0x0A;
        case VK_BACK: return 0x7F;
        case VK_CANCEL: return 0x03;
        default: break;
        }
    }
    switch (vk) {
    case VK_BACK: case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_SPACE: return static_cast<int>(vk);
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return numlock ? '.' : -1;
    default: break;
    }
    if (control)
        return -1;
    if (vk >= '0' && vk <= '9')
        return shift ? k_shifted_digits[vk - '0'] : static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return numlock ? static_cast<int>('0' + (vk - VK_NUMPAD0)) : -1;
    for (const Punctuation& p : k_punctuation)
        if (p.vk == vk)
            return shift ? p.shifted : p.plain;
    return -1;
}

} // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    int ch = character_of(msg->wParam, down(VK_SHIFT), toggled(VK_CAPITAL), down(VK_CONTROL) && !down(VK_MENU), toggled(VK_NUMLOCK));
    if (ch >= 0)
        user::post_local(MSG { msg->hwnd, msg->message == WM_KEYDOWN ? static_cast<UINT>(WM_CHAR) : static_cast<UINT>(WM_SYSCHAR),
                               static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt, msg->fromPeer });
    return TRUE;
}

namespace w16drive {

int key_scan(char ch) {
    // Unshifted keys first; the numeric pad only gives digits with num lock,
    // which the receiver may not have, so it is not counted.
    for (bool shift : { false, true })
        for (WPARAM vk = 1; vk < 0xFF; ++vk)
            if (character_of(vk, shift, false, false, false) == static_cast<unsigned char>(ch))
                return static_cast<int>(vk) | (shift ? 0x100 : 0);
    return -1;
}

} // namespace w16drive
