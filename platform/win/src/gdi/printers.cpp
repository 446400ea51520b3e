// The printer list: the WIN.INI entries the machine is laid out with, the
// three drivers behind them and their page geometry, and the DEVNAMES and
// DEVMODE blocks of each printer.
#include "gdi/printers.h"

#include "gdi/device_context.h"
#include "gdi/print_job.h"
#include "win/kernel.h"
#include "win/profile.h"

#include <cstring>
#include <strings.h>

namespace gdi {

namespace {

// Only the PDF driver reports this full set. The draft driver leaves out the bitmap transfers and
// the text driver reports no raster abilities at all, so programs that check the flags can adapt
// their output.
constexpr int RASTER_CAPS = RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT
                            | RC_STRETCHBLT;

// A letter page at 300 dots per inch, printable to a quarter inch of each edge.
const DeviceCaps PDF_CAPS { DT_RASPRINTER, 203, 267, 2400, 3150, 24, 1, 300, 300, RASTER_CAPS };
// All three drivers share one page geometry, so a layout made for one fits the others. They differ
// in technology, colour depth and raster abilities.
const DeviceCaps TEXT_CAPS { DT_CHARSTREAM, 203, 267, 2400, 3150, 1, 1, 300, 300, 0 };
const DeviceCaps DRAFT_CAPS { DT_RASPRINTER, 203, 267, 2400, 3150, 1, 1, 300, 300, RC_GDI20_OUTPUT | RC_BIGFONT };

struct Driver {
    const char* name;
    PrinterKind kind;
    const DeviceCaps* caps;
};

// Printer entries keep the caps pointer from this table rather than a copy, so the caps must live
// as long as the program, as these constants do.
constexpr Driver DRIVERS[] = {
    { "PDFPRN", PrinterKind::pdf, &PDF_CAPS },
    { "TEXTPRN", PrinterKind::text, &TEXT_CAPS },
    { "DRAFTPRN", PrinterKind::pdf_without_bitmaps, &DRAFT_CAPS },
};

const Driver* driver_named(const std::string& name) {
    for (const Driver& d : DRIVERS)
        if (::strcasecmp(d.name, name.c_str()) == 0)
            return &d;
    return nullptr;
}

// A string of nothing but blanks is emptied by the first loop, so the search then finds nothing
// and an empty string is returned.
std::string trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    std::size_t i = s.find_first_not_of(" \t");
    return i == std::string::npos ? std::string() : s.substr(i);
}

// "driver,port[,...]" after the device name.
std::optional<PrinterInfo> parse_entry(const std::string& device, const std::string& value) {
    // For "pdfprn, LPT1:,15" the driver is "pdfprn" and the port "LPT1:"; anything after the
    // second comma is ignored. Without a second comma, find gives npos and the whole rest is the
    // port.
    std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    std::string driver = trim(value.substr(0, comma));
    std::string rest = value.substr(comma + 1);
    std::string port = trim(rest.substr(0, rest.find(',')));
    const Driver* d = driver_named(driver);
    if (!d || port.empty())
        return std::nullopt;
    // The driver name is taken from the table, not from the entry, so "pdfprn" is reported as
    // "PDFPRN".
    return PrinterInfo { device, d->name, port, d->kind, d->caps };
}

std::string profile(LPCSTR section, LPCSTR key) {
    char buf[512] = {};
    GetProfileString(section, key, "", buf, sizeof buf);
    return buf;
}

} // namespace

std::vector<PrinterInfo> installed_printers() {
    std::vector<PrinterInfo> out;
    char keys[2048] = {};
    // A null key asks for the names of all keys in the section, each ended by a zero, with an
    // empty name after the last. The loop steps from name to name by length plus one and looks up
    // each value separately.
    int n = GetProfileString("devices", nullptr, "", keys, sizeof keys);
    for (const char* k = keys; k < keys + n && *k; k += std::strlen(k) + 1)
        if (auto p = parse_entry(k, profile("devices", k)))
            out.push_back(*p);
    return out;
}

// The list is read anew on each call, so a changed profile takes effect at the next lookup. The
// match ignores case, and the first of several equal names wins.
std::optional<PrinterInfo> find_printer(const std::string& device) {
    for (const PrinterInfo& p : installed_printers())
        if (::strcasecmp(p.device.c_str(), device.c_str()) == 0)
            return p;
    return std::nullopt;
}

std::optional<PrinterInfo> default_printer() {
    std::string value = profile("windows", "device");
    std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    std::string device = trim(value.substr(0, comma));
    auto p = parse_entry(device, value.substr(comma + 1));
    // In "PDF Printer,PDFPRN,LPT1:" the part after the first comma is parsed like a [devices]
    // value. If that part has an unknown driver or no port, the device name alone is looked up in
    // [devices]. A value with no comma at all names no printer.
    return p ? p : find_printer(device);
}

HGLOBAL make_devnames(const PrinterInfo& printer, bool is_default) {
    std::size_t header = sizeof(DEVNAMES);
    // The 3 counts the terminating zeros. With an 8-byte header, "PDFPRN", "PDF Printer" and
    // "LPT1:" lie at offsets 8, 15 and 27, and the block takes 33 bytes. A change to the strings
    // stored below must change this sum too.
    std::size_t size = header + printer.driver.size() + printer.device.size() + printer.port.size() + 3;
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    auto* p = g ? static_cast<char*>(GlobalLock(g)) : nullptr;
    if (!p)
        return 0;
    DEVNAMES names {};
    std::size_t at = header;
    names.wDriverOffset = static_cast<WORD>(at);
    std::memcpy(p + at, printer.driver.c_str(), printer.driver.size() + 1);
    at += printer.driver.size() + 1;
    names.wDeviceOffset = static_cast<WORD>(at);
    std::memcpy(p + at, printer.device.c_str(), printer.device.size() + 1);
    at += printer.device.size() + 1;
    names.wOutputOffset = static_cast<WORD>(at);
    std::memcpy(p + at, printer.port.c_str(), printer.port.size() + 1);
    names.wDefault = is_default ? DN_DEFAULTPRN : 0;
    std::memcpy(p, &names, sizeof names);
    // The block is handed over unlocked, and the caller then owns the handle.
    GlobalUnlock(g);
    return g;
}

HGLOBAL make_devmode(const PrinterInfo& printer) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
    auto* m = g ? static_cast<DEVMODE*>(GlobalLock(g)) : nullptr;
    if (!m)
        return 0;
    // strncpy adds no terminator when it cuts a long name. Copying one character less than the
    // field holds leaves the last one at the zero that GMEM_ZEROINIT put there.
    std::strncpy(m->dmDeviceName, printer.device.c_str(), CCHDEVICENAME - 1);
    m->dmSpecVersion = DM_SPECVERSION;
    m->dmDriverVersion = 0x0100;
    m->dmSize = sizeof(DEVMODE);
    m->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY;
    m->dmOrientation = DMORIENT_PORTRAIT;
    m->dmPaperSize = DMPAPER_LETTER;
    m->dmCopies = 1;
    m->dmPrintQuality = static_cast<short>(printer.caps->logpixels_x);
    m->dmYResolution = static_cast<short>(printer.caps->logpixels_y);
    GlobalUnlock(g);
    return g;
}

// The DEVMODE changes nothing: every printer has one page format.
HDC create_printer_dc(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE*, bool info) {
    if (!device)
        return 0;
    auto printer = find_printer(device);
    // A null or empty driver name accepts whichever driver the device has, while a name that
    // differs from it refuses the DC.
    if (!printer || (driver && *driver && ::strcasecmp(driver, printer->driver.c_str()) != 0))
        return 0;
    // The override must come before the job is made, because the job takes its own copy of the
    // printer and start_doc reads the port from that copy.
    if (port && *port)
        printer->port = port;
    return create_printer_dc_object(*printer->caps, std::make_unique<PrintJob>(*printer), info);
}

} // namespace gdi
