// The print tests' look at DEVNAMES and DEVMODE blocks.
#include "print_blocks.h"

#include "win/kernel.h"

#include <cstring>

namespace commdlg_test {

// Copies what the tests need out of the movable global blocks while they are locked, so the
// results outlive the handles, and releases those blocks afterwards.
std::string devnames_device(HGLOBAL names) {
    auto* p = static_cast<const char*>(GlobalLock(names));
    DEVNAMES dn;
    std::memcpy(&dn, p, sizeof dn);
    std::string device = p + dn.wDeviceOffset;
    GlobalUnlock(names);
    return device;
}

DEVMODE devmode_copy(HGLOBAL mode) {
    DEVMODE m = *static_cast<const DEVMODE*>(GlobalLock(mode));
    GlobalUnlock(mode);
    return m;
}

void free_print_blocks(PRINTDLG& pd) {
    if (pd.hDC)
        DeleteDC(pd.hDC);
    for (HGLOBAL g : { pd.hDevMode, pd.hDevNames })
        if (g)
            GlobalFree(g);
    // Zeroed handles make a repeated call free nothing twice.
    pd.hDC = pd.hDevMode = pd.hDevNames = 0;
}

} // namespace commdlg_test
