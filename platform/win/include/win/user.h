// The window manager: window classes and windows, the message queue and
// loop, timers, focus, capture and activation, painting requests, and what
// crosses between programs on one desktop (sends, posts, broadcasts, program
// start). Headless: a display backend and the drawing layer build on this.
#pragma once

// Split by concern; controls, dialogs, menus and message boxes have headers
// of their own beside these.
#include "win/user_messages.h"
#include "win/user_windows.h"
#include "win/user_input.h"
#include "win/user_painting.h"
#include "win/user_colors.h"
#include "win/user_scrolling.h"
#include "win/user_caret.h"
#include "win/user_clipboard.h"
#include "win/user_owner_draw.h"
#include "win/user_icons.h"
#if __has_include("win/user_buttons.h")
#include "win/user_buttons.h"
#endif
#if __has_include("win/user_edit.h")
#include "win/user_edit.h"
#endif
#if __has_include("win/user_listbox.h")
#include "win/user_listbox.h"
#endif
#if __has_include("win/user_dialogs.h")
#include "win/user_dialogs.h"
#endif
#if __has_include("win/user_menus.h")
#include "win/user_menus.h"
#endif
#if __has_include("win/user_msgbox.h")
#include "win/user_msgbox.h"
#endif
