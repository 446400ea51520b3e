// A printer DC's document: its pages, the abort procedure, and the output
// it writes when the document ends (a PDF file or a DOS text file).
#pragma once

#include "gdi/page_sink.h"
#include "gdi/printers.h"

#include <memory>
#include <string>

namespace gdi {

struct DeviceContext;

// The writers of the printer kinds.
std::unique_ptr<class DocumentWriter> make_pdf_writer();
std::unique_ptr<class DocumentWriter> make_text_writer(std::string dos_path);

// The document writer of a printer kind.
class DocumentWriter : public PageSink {
public:
    virtual bool begin(const std::string& host_path) = 0;
    virtual bool start_page() = 0;
    virtual bool end_page() = 0;
    // Ends the document; a page still open is kept when something was drawn on it.
    virtual bool finish() = 0;
    virtual void discard() = 0;
};

class PrintJob {
public:
    explicit PrintJob(PrinterInfo printer) : m_printer(std::move(printer)) {}
    ~PrintJob();

    int start_doc(DeviceContext& dc, const DOCINFO* info);
    int start_page(DeviceContext& dc);
    // Calls the abort procedure first; its FALSE ends the document.
    int end_page(HDC hdc, DeviceContext& dc);
    int end_doc(DeviceContext& dc);
    int abort(DeviceContext& dc);
    bool started() const { return m_writer != nullptr; }
    void set_abort_proc(ABORTPROC proc) { m_abort = proc; }
    const PrinterInfo& printer() const { return m_printer; }

private:
    PrinterInfo m_printer;
    std::unique_ptr<DocumentWriter> m_writer;
    ABORTPROC m_abort { nullptr };
    bool m_in_page { false };
};

} // namespace gdi
