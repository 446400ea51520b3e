// MessageBeep: the warning sound, kept in the answerer's record and rung on
// the display when it has a bell.
#include "win/user_msgbox.h"

#include "display/display_backend.h"
#include "msgbox/answerer.h"
#include "user/display_link.h"

void MessageBeep(UINT type) {
    msgbox::record_beep(type);
    if (display::Backend* backend = user::display_backend())
        backend->bell();
}
