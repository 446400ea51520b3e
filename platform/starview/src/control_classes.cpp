// Registration of the library's own control classes, once per process.
#include "control_classes.h"

#include "starview/resource_type.h"

void RegisterControlClasses() {
    static const bool registered = [] {
        WNDCLASS spin {};
        spin.style = CS_HREDRAW | CS_VREDRAW;
        spin.lpfnWndProc = SpinButtonProc;
        spin.hCursor = LoadCursor(0, IDC_ARROW);
        spin.lpszClassName = SPIN_BUTTON_CLASS;
        spin.style |= CS_GLOBALCLASS;
        RegisterClass(&spin);
        WNDCLASS bar {};
        bar.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
        bar.lpfnWndProc = StatusBarProc;
        bar.hCursor = LoadCursor(0, IDC_ARROW);
        bar.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
        bar.lpszClassName = STATUS_BAR_CLASS;
        RegisterClass(&bar);
        return true;
    }();
    (void)registered;
}
