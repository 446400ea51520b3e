// Where the library's dialogs open: centred, or where the profile keeps
// them, always kept on the screen; and the keeping of a dialog's place.
#pragma once

#include "starview/point.h"
#include "starview/size.h"

namespace kelvan {

// The profile keys of one dialog's position, in [KELVAN2].
struct PositionKeys {
    const char* x;
    const char* y;
};

constexpr PositionKeys MAIN_POSITION { "MAINXPOS", "MAINYPOS" };
constexpr PositionKeys EDIT_POSITION { "EDITXPOS", "EDITYPOS" };
constexpr PositionKeys INFO_POSITION { "INFODLGXPOS", "INFODLGYPOS" };

// (screen − dialog) / 2 in each coordinate, truncated toward zero.
Point centred_position(const Size& screen, const Size& dialog);

// `position` moved so that the whole dialog is on the screen (its top left
// corner at 0 when it is larger than the screen).
Point on_screen(const Point& position, const Size& screen, const Size& dialog);

// The kept position (the centred one where the profile has none, or when
// it cannot be opened), on the screen.
Point opening_position(const PositionKeys& keys, const Size& screen, const Size& dialog);

// Keeps `position` in the profile (nothing when it cannot be opened).
void keep_position(const PositionKeys& keys, const Point& position);

} // namespace kelvan
