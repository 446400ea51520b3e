// The hardware-input queue: mouse and key events as a display delivers
// them, made into messages when retrieved (after posted messages, before
// paint), with hit testing, capture routing and the key state.
#pragma once

#include "win/user.h"

namespace user {

struct Window;
// A window's rectangle in screen coordinates.
RECT screen_rect(const Window& w);

// The deepest shown, enabled window of a window (itself included) under a
// screen point, children in their Z order, passing over children that
// answer HTTRANSPARENT; 0 when the point lies outside it.
HWND deepest_window_at(HWND top, POINT screen);

// A mouse event (msg is WM_MOUSEMOVE .. WM_MBUTTONDBLCLK) at a screen point,
// or a key event (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP) with its
// virtual key and key data.
void push_mouse(UINT msg, POINT screen);
void push_key(UINT msg, WPARAM vk, LPARAM data);

// Takes the first event whose message passes the filter, as a message.
bool take_input(MSG& out, HWND filter, UINT first, UINT last, bool remove);
void reset_input();

} // namespace user
