// Stand-in BUTTON and STATIC classes for the dialog tests.
#pragma once

#include <windows.h>

namespace w16test {

void register_stand_in_buttons();

} // namespace w16test
