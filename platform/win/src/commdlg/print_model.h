// The print dialogs' model: the machine's printers, the one the program's
// DEVNAMES names (else the default), the page set-up a DEVMODE carries, and
// handing the choice back as 3.1 does (DEVNAMES and DEVMODE in global
// blocks, a DC or IC when asked).
#pragma once

#include "gdi/printers.h"
#include "win/commdlg.h"

#include <optional>
#include <string>
#include <vector>

namespace commdlg {

struct PrintChoice {
    gdi::PrinterInfo printer;
    bool use_default { true }; // "Default Printer" rather than a specific one
    DEVMODE mode {};
};

// "PDF Printer on LPT1:"
std::string printer_line(const gdi::PrinterInfo& printer);

// The printer of the program's DEVNAMES (read within its block), with the
// set-up of its DEVMODE when that names the same device; the default
// printer when the program gave no DEVNAMES. Nothing, with the error, when
// there is no printer, the blocks cannot be read or the printer is gone.
std::optional<PrintChoice> initial_choice(const PRINTDLG& pd, DWORD& error);

// A fresh DEVMODE of a printer, keeping the orientation, paper and copies
// of `keep` where the printer has them.
DEVMODE devmode_for(const gdi::PrinterInfo& printer, const DEVMODE* keep);

// The paper sizes and orientations a printer has (DMPAPER_ and DMORIENT_).
std::vector<short> printer_papers(const gdi::PrinterInfo& printer);
std::vector<short> printer_orientations(const gdi::PrinterInfo& printer);
const char* paper_name(short paper);

// Replaces the program's hDevNames and hDevMode with the choice's and makes
// the DC or IC PD_RETURNDC / PD_RETURNIC ask for. False with the error when
// a block or the DC cannot be made.
bool hand_back(PRINTDLG& pd, const PrintChoice& choice, DWORD& error);

} // namespace commdlg
