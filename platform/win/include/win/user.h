// The window manager: window classes and windows, the message queue and
// loop, timers, focus, capture and activation, painting requests, and what
// crosses between programs on one desktop (sends, posts, broadcasts, program
// start). Headless: a display backend and the drawing layer build on this.
#pragma once

// Split by concern; controls, dialogs and menus get headers of their own
// beside these.
#include "win/user_messages.h"
#include "win/user_windows.h"
#include "win/user_input.h"
#include "win/user_painting.h"
#include "win/user_colors.h"
#include "win/user_scrolling.h"
#include "win/user_caret.h"
#include "win/user_clipboard.h"
