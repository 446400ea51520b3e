// The process's message queue: posted messages in order, the quit request,
// timers, and the paint requests that are made when nothing else waits.
#pragma once

#include "win/user.h"

namespace user {

// Queues a message; its fromPeer mark goes with it.
void post_local(const MSG& msg);
// Takes the next message that passes the filter, in Windows order: posted
// messages, then WM_QUIT, then WM_PAINT, then WM_TIMER.
bool take_message(MSG& msg, HWND hwnd, UINT first, UINT last, bool remove);
// Milliseconds until the next timer is due; -1 when there is none.
int next_timer_ms();
// True when no posted message, paint request or due timer waits.
bool queue_idle();
// Runs the procedure of a timer message that names one.
bool dispatch_timer(const MSG& msg);

} // namespace user
