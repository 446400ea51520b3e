// The window classes every program has without registering them: the
// controls and the dialog class, each found by the name a program gives.
#pragma once

#include "win/user.h"

#include <span>

namespace user {

struct SystemClass {
    const char* name;
    WNDPROC proc;
    UINT style;         // CS_GLOBALCLASS is added
    int wnd_extra;
    LPCSTR cursor;      // an IDC_ cursor, or nullptr for none
    int background;     // a COLOR_ index + 1, or 0 for no class brush
};

// The table, one entry per class (system_classes.cpp).
std::span<const SystemClass> system_classes();

} // namespace user
