// Print jobs: where a document goes (the output file the program names,
// the file a port names, or a new numbered file in C:\SPOOL), pages, the
// abort procedure between pages, and the end or abandonment of a document.
#include "gdi/print_job.h"

#include "gdi/device_context.h"
#include "win/dos.h"

#include <cstdio>
#include <strings.h>

namespace gdi {

namespace {

constexpr const char* SPOOL_DIR = "C:\\SPOOL";

bool is_device_port(const std::string& port) {
    // LPT1:, COM2:, PRN and the like name a device, not a file.
    std::string p = port;
    if (!p.empty() && p.back() == ':')
        p.pop_back();
    return ::strcasecmp(p.c_str(), "PRN") == 0 || ((p.size() == 4) && (::strncasecmp(p.c_str(), "LPT", 3) == 0 || ::strncasecmp(p.c_str(), "COM", 3) == 0));
}

// A new numbered file in the spool directory; empty when every number is taken.
std::string spool_file(const char* extension) {
    dos::make_dir(SPOOL_DIR);
    for (int n = 1; n <= 99999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "%s\\PRN%05d.%s", SPOOL_DIR, n, extension);
        BYTE attr = 0;
        if (dos::get_attributes(name, attr) != dos::ERR_OK)
            return name;
    }
    return {};
}

} // namespace

PrintJob::~PrintJob() {
    if (m_writer)
        m_writer->discard();
}

int PrintJob::start_doc(DeviceContext&, const DOCINFO* info) {
    if (m_writer)
        return SP_ERROR;
    bool text = m_printer.kind == PrinterKind::text;
    std::string target;
    if (info && info->lpszOutput && *info->lpszOutput)
        target = info->lpszOutput;
    else if (::strcasecmp(m_printer.port.c_str(), "FILE:") == 0)
        return SP_ERROR; // printing to FILE: needs the output file named
    else if (!is_device_port(m_printer.port))
        target = m_printer.port;
    else
        target = spool_file(text ? "TXT" : "PDF");
    dos::Resolved r = dos::resolve(target);
    if (target.empty() || r.error != dos::ERR_OK)
        return SP_ERROR;
    std::unique_ptr<DocumentWriter> writer = text ? make_text_writer(r.dos) : make_pdf_writer();
    if (!writer->begin(r.host))
        return SP_ERROR;
    m_writer = std::move(writer);
    m_in_page = false;
    return 1;
}

int PrintJob::start_page(DeviceContext& dc) {
    if (!m_writer || m_in_page || !m_writer->start_page())
        return SP_ERROR;
    m_in_page = true;
    dc.sink = m_writer.get();
    return 1;
}

int PrintJob::end_page(HDC hdc, DeviceContext& dc) {
    if (!m_writer || !m_in_page)
        return SP_ERROR;
    dc.sink = nullptr;
    m_in_page = false;
    if (!m_writer->end_page()) {
        abort(dc);
        return SP_OUTOFDISK;
    }
    if (m_abort && !m_abort(hdc, 0)) {
        abort(dc);
        return SP_APPABORT;
    }
    return 1;
}

int PrintJob::end_doc(DeviceContext& dc) {
    if (!m_writer)
        return SP_ERROR;
    // A page still open (after NEWFRAME) is kept only when drawn on; finish decides.
    dc.sink = nullptr;
    m_in_page = false;
    bool ok = m_writer->finish();
    m_writer.reset();
    return ok ? 1 : SP_OUTOFDISK;
}

int PrintJob::abort(DeviceContext& dc) {
    dc.sink = nullptr;
    m_in_page = false;
    if (!m_writer)
        return SP_ERROR;
    m_writer->discard();
    m_writer.reset();
    return 1;
}

} // namespace gdi
