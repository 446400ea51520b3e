// Interning the X11 display's atoms: one XInternAtoms call for all of them,
// in the order of the struct's fields.
#include "display/x11_atoms.h"

#include <array>

namespace display {

// Names, results and fields are matched by position alone: the atom of the nth name lands in the
// nth field. A new atom therefore needs its name, its field and its index at the same place, with
// both array sizes raised together.
X11Atoms X11Atoms::intern(Display* display) {
    std::array<const char*, 27> names { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "_NET_WM_ICON",
                                        "_NET_WM_MOVERESIZE", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                        "_MOTIF_WM_HINTS", "UTF8_STRING", "CLIPBOARD", "TARGETS", "TEXT", "INCR",
                                        "W16_SELECTION", "W16_CLIPBOARD", "XdndAware", "XdndEnter",
                                        "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop", "XdndFinished",
                                        "XdndSelection", "XdndTypeList", "XdndActionCopy", "text/uri-list",
                                        "W16_DROP" };
    std::array<Atom, 27> atoms {};
    // False makes the server create names it does not know yet, so an atom is not None merely
    // because no other client has used it.
    XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()), False, atoms.data());
    // All the fields have one type, so the compiler would not notice two of them swapped.
    return X11Atoms { atoms[0],  atoms[1],  atoms[2],  atoms[3],  atoms[4],  atoms[5],  atoms[6],
                      atoms[7],  atoms[8],  atoms[9],  atoms[10], atoms[11], atoms[12], atoms[13],
                      atoms[14], atoms[15], atoms[16], atoms[17], atoms[18], atoms[19], atoms[20],
                      atoms[21], atoms[22], atoms[23], atoms[24], atoms[25], atoms[26] };
}

} // namespace display
