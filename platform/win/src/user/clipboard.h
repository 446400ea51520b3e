// The clipboard's hook for a display that bridges it to its own clipboard
// (the X11 CLIPBOARD selection): told when a program of this process changed
// the contents, and able to put outside text in.
#pragma once

#include "win/user.h"

#include <functional>
#include <optional>
#include <string>

namespace user {

// Called after CloseClipboard when this program changed the contents.
void set_clipboard_listener(std::function<void()> listener);
// Asked before a program opens the clipboard or asks what it holds: a text
// the user's other programs put on their clipboard since last asked, which
// then replaces the contents (put_outside_text).
void set_clipboard_source(std::function<std::optional<std::string>()> source);
// The CF_TEXT contents (code page 1252), converted from CF_OEMTEXT if need be.
std::optional<std::string> clipboard_text();
// Replaces the contents with this CF_TEXT, owned by no window; false while a
// program has the clipboard open.
bool put_outside_text(const std::string& ansi);
void reset_clipboard();

} // namespace user
