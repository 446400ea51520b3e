// The system colour table's process state and the brushes that stand for
// system colours (a class brush of COLOR_x + 1).
#pragma once

#include "win/gdi.h"
#include "win/user.h"

namespace user {

// Forgets the colours read from WIN.INI, so the next call reads them again.
void reset_system_colors();
// The brush to paint with for a class or control brush: a brush of
// COLOR_x + 1 becomes a new solid brush of that colour (temporary set: the
// caller deletes it), any other brush is itself.
HBRUSH class_brush(HBRUSH background, bool& temporary);
// A brush of a system colour that the caller does not delete (it lives
// until the colours are read again); 0 for an unknown index.
HBRUSH system_color_brush(int index);

} // namespace user
