// Reading the program's print blocks defensively (offsets and sizes are
// checked against the block) and making the new ones from the printer list.
#include "commdlg/print_model.h"

#include "win/kernel.h"

#include <cstring>
#include <strings.h>

namespace commdlg {

namespace {

// A NUL-ended name at an offset inside a block of `size` bytes.
std::optional<std::string> name_in_block(const char* block, DWORD size, WORD offset) {
    // An offset inside the DEVNAMES header would read the offsets themselves as a name. One at or
    // past the end would make size - offset below wrap to a huge length.
    if (offset < sizeof(DEVNAMES) || offset >= size)
        return std::nullopt;
    std::size_t len = ::strnlen(block + offset, size - offset);
    // strnlen gives the whole remainder when it finds no NUL. With size 40 and offset 30, an
    // unended name has length 10 and is refused at 40, while one whose NUL is the last byte has
    // length 9 and passes.
    if (offset + len >= size)
        return std::nullopt;
    return std::string(block + offset, len);
}

std::optional<std::string> devnames_device(HGLOBAL names) {
    DWORD size = GlobalSize(names);
    auto* block = static_cast<const char*>(GlobalLock(names));
    if (!block || size < sizeof(DEVNAMES)) {
        if (block)
            GlobalUnlock(names);
        return std::nullopt;
    }
    DEVNAMES header;
    std::memcpy(&header, block, sizeof header);
    // The name is copied into a string before the unlock, as the block pointer must not be used
    // after it.
    auto device = name_in_block(block, size, header.wDeviceOffset);
    GlobalUnlock(names);
    return device;
}

// A larger block is accepted, but only the DEVMODE structure at its start is copied.
std::optional<DEVMODE> devmode_of(HGLOBAL mode) {
    if (!mode || GlobalSize(mode) < sizeof(DEVMODE))
        return std::nullopt;
    auto* m = static_cast<const DEVMODE*>(GlobalLock(mode));
    if (!m)
        return std::nullopt;
    DEVMODE copy = *m;
    GlobalUnlock(mode);
    return copy;
}

HGLOBAL block_of(const DEVMODE& mode) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
    auto* p = g ? static_cast<DEVMODE*>(GlobalLock(g)) : nullptr;
    if (!p)
        return 0;
    *p = mode;
    GlobalUnlock(g);
    return g;
}

// Takes over `fresh` and frees the old block. The comparison keeps a handle already in the slot
// from being freed and then stored again.
void replace(HGLOBAL& slot, HGLOBAL fresh) {
    if (slot && slot != fresh)
        GlobalFree(slot);
    slot = fresh;
}

} // namespace

std::string printer_line(const gdi::PrinterInfo& printer) { return printer.device + " on " + printer.port; }

// The same for every printer. devmode_for takes over only values listed here and in the
// orientations.
std::vector<short> printer_papers(const gdi::PrinterInfo&) { return { DMPAPER_LETTER }; }
std::vector<short> printer_orientations(const gdi::PrinterInfo&) { return { DMORIENT_PORTRAIT }; }

const char* paper_name(short paper) { return paper == DMPAPER_LETTER ? "Letter 8 1/2 x 11 in" : ""; }

DEVMODE devmode_for(const gdi::PrinterInfo& printer, const DEVMODE* keep) {
    DEVMODE mode {};
    HGLOBAL fresh = gdi::make_devmode(printer);
    if (auto m = devmode_of(fresh))
        mode = *m;
    GlobalFree(fresh);
    // Settings carry over only between devices of the same name, ignoring case. The bound stops
    // the comparison at the end of the fixed dmDeviceName array.
    if (!keep || ::strncasecmp(keep->dmDeviceName, printer.device.c_str(), CCHDEVICENAME) != 0)
        return mode;
    // A paper not in the list leaves the printer's own value in place.
    for (short p : printer_papers(printer))
        if (keep->dmPaperSize == p)
            mode.dmPaperSize = p;
    for (short o : printer_orientations(printer))
        if (keep->dmOrientation == o)
            mode.dmOrientation = o;
    // Zero or negative counts are ignored; there is no upper limit.
    if (keep->dmCopies >= 1)
        mode.dmCopies = keep->dmCopies;
    return mode;
}

std::optional<PrintChoice> initial_choice(const PRINTDLG& pd, DWORD& error) {
    if (gdi::installed_printers().empty()) {
        error = PDERR_NODEVICES;
        return std::nullopt;
    }
    PrintChoice choice;
    // A missing or too short DEVMODE is not an error: the choice then starts from the printer's
    // own set-up.
    auto program_mode = devmode_of(pd.hDevMode);
    if (pd.hDevNames) {
        auto device = devnames_device(pd.hDevNames);
        if (!device) {
            error = PDERR_PARSEFAILURE;
            return std::nullopt;
        }
        auto printer = gdi::find_printer(*device);
        if (!printer) {
            error = PDERR_PRINTERNOTFOUND;
            return std::nullopt;
        }
        choice.printer = *printer;
        auto def = gdi::default_printer();
        choice.use_default = def && ::strcasecmp(def->device.c_str(), printer->device.c_str()) == 0;
    } else {
        auto def = gdi::default_printer();
        if (!def) {
            error = PDERR_NODEFAULTPRN;
            return std::nullopt;
        }
        // use_default keeps its initial true here.
        choice.printer = *def;
    }
    choice.mode = devmode_for(choice.printer, program_mode ? &*program_mode : nullptr);
    return choice;
}

bool hand_back(PRINTDLG& pd, const PrintChoice& choice, DWORD& error) {
    auto def = gdi::default_printer();
    bool is_default = def && ::strcasecmp(def->device.c_str(), choice.printer.device.c_str()) == 0;
    HGLOBAL names = gdi::make_devnames(choice.printer, is_default);
    HGLOBAL mode = block_of(choice.mode);
    // Both blocks must exist before pd is touched, so a failure here leaves the program's old
    // handles valid.
    if (!names || !mode) {
        if (names)
            GlobalFree(names);
        if (mode)
            GlobalFree(mode);
        error = CDERR_MEMALLOCFAILURE;
        return false;
    }
    replace(pd.hDevNames, names);
    replace(pd.hDevMode, mode);
    pd.hDC = 0;
    if (pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
        const auto& p = choice.printer;
        // PD_RETURNDC wins when both flags are set.
        pd.hDC = (pd.Flags & PD_RETURNDC)
                     ? CreateDC(p.driver.c_str(), p.device.c_str(), p.port.c_str(), &choice.mode)
                     : CreateIC(p.driver.c_str(), p.device.c_str(), p.port.c_str(), &choice.mode);
        // pd already owns the new blocks at this point, and the old ones are freed, even though
        // the result is false.
        if (!pd.hDC) {
            error = PDERR_CREATEICFAILURE;
            return false;
        }
    }
    return true;
}

} // namespace commdlg
