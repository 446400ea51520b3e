// Registration of the library's own control classes, before a window that
// may hold one is made.
#include "control_classes.h"

#include "starview/resource_type.h"

// Registered again whenever they are gone (a test's fresh process state).
void RegisterControlClasses() {
    WNDCLASS known {};
    if (GetClassInfo(0, SPIN_BUTTON_CLASS, &known))
        return;
    {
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
    }
}
