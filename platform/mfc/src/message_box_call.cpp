// The framework's message box until the window layer has its own: the text
// goes to the debugging output and the box's first button is the answer.
#include "message_box_call.h"

#include "mfc/framework_ids.h"
#include "win/user.h"

#include <cstdio>

namespace mfc::detail {

int show_message_box(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    std::fprintf(stderr, "%s: %s\n", lpszCaption ? lpszCaption : "", lpszText ? lpszText : "");
    switch (nType & 0x0F) {
    case 2: // abort, retry, ignore
        return IDABORT;
    case 3: // yes, no, cancel
    case 4: // yes, no
        return IDYES;
    case 5: // retry, cancel
        return IDRETRY;
    default:
        return IDOK;
    }
}

} // namespace mfc::detail
