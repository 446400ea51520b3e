// The dialogs' positions in the install group's profile, [KELVAN2], and
// their clamping to the screen.
#include "dialog_position.h"

#include "ini_profile.h"
#include "zelenvw.h"

#include <algorithm>

namespace kelvan {

namespace {

constexpr const char* SECTION = "KELVAN2";

// The upper limit is applied before the lower one, so 0 wins when the dialog does not fit. With a
// screen of 640, a value of 500 and an extent of 200 give 440; an extent of 700 makes the limit
// -60 and the result 0.
long clamp_coordinate(long value, long screen, long extent) {
    return std::max(0L, std::min(value, screen - extent));
}

} // namespace

Point centred_position(const Size& screen, const Size& dialog) {
    return Point((screen.Width() - dialog.Width()) / 2, (screen.Height() - dialog.Height()) / 2);
}

Point on_screen(const Point& position, const Size& screen, const Size& dialog) {
    return Point(clamp_coordinate(position.X(), screen.Width(), dialog.Width()),
                 clamp_coordinate(position.Y(), screen.Height(), dialog.Height()));
}

Point opening_position(const PositionKeys& keys, const Size& screen, const Size& dialog) {
    Point position = centred_position(screen, dialog);
    // The centred coordinates are the defaults of the two reads, so a key missing on its own falls
    // back without affecting the other.
    if (const IniProfile profile; profile.Status() == 0)
        position = Point(ZELQUERYPROFILEINT(profile.Handle(), SECTION, keys.x, position.X()),
                         ZELQUERYPROFILEINT(profile.Handle(), SECTION, keys.y, position.Y()));
    // Kept values are clamped too, as the screen may have become smaller since they were written.
    return on_screen(position, screen, dialog);
}

void keep_position(const PositionKeys& keys, const Point& position) {
    if (const IniProfile profile; profile.Status() == 0) {
        ZELWRITEPROFILEINT(profile.Handle(), SECTION, keys.x, position.X());
        ZELWRITEPROFILEINT(profile.Handle(), SECTION, keys.y, position.Y());
    }
}

} // namespace kelvan
