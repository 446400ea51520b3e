// The machine's printers as WIN.INI lists them ([devices], [PrinterPorts],
// [windows] device=), each of one of three kinds, and their DEVNAMES and
// DEVMODE blocks.
#pragma once

#include "gdi/device_caps.h"
#include "win/gdi.h"

#include <optional>
#include <string>
#include <vector>

namespace gdi {

enum class PrinterKind { pdf, text, pdf_without_bitmaps };

struct PrinterInfo {
    std::string device; // "PDF Printer"
    std::string driver; // "PDFPRN"
    std::string port;   // "LPT1:", "FILE:" or a DOS file name
    PrinterKind kind { PrinterKind::pdf };
    const DeviceCaps* caps { nullptr };
};

// The printers [devices] names whose driver is one of ours, in the file's order.
std::vector<PrinterInfo> installed_printers();
// The printer [windows] device= names; none when it names no known printer.
std::optional<PrinterInfo> default_printer();
std::optional<PrinterInfo> find_printer(const std::string& device);

// Global blocks as the printer set-up hands them to a program.
HGLOBAL make_devnames(const PrinterInfo& printer, bool is_default);
HGLOBAL make_devmode(const PrinterInfo& printer);

// CreateDC and CreateIC of a printer; 0 for an unknown one.
HDC create_printer_dc(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* mode, bool info);

} // namespace gdi
