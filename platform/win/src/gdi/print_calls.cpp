// The printing calls of a printer DC: StartDoc, StartPage, EndPage,
// EndDoc, AbortDoc, SetAbortProc and the Escape codes the framework's
// printing and preview use.
#include "gdi/device_context.h"
#include "gdi/print_job.h"

#include <cstring>

using gdi::DeviceContext;

// Stores the DC in out even when it is no printer, or null for an unknown handle. A non-null job
// therefore implies a non-null DC, which is what lets on_job dereference both after testing only
// the job.
static gdi::PrintJob* job_of(HDC hdc, DeviceContext** out = nullptr) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (out)
        *out = dc;
    return dc && dc->dc_kind == gdi::DcKind::printer ? dc->job.get() : nullptr;
}

// Runs a job step on a printer DC; SP_ERROR for any other DC.
template <typename Step>
static int on_job(HDC hdc, Step step) {
    DeviceContext* dc = nullptr;
    gdi::PrintJob* job = job_of(hdc, &dc);
    return job ? step(*job, *dc) : SP_ERROR;
}

int StartDoc(HDC hdc, const DOCINFO* info) {
    return on_job(hdc, [&](gdi::PrintJob& j, DeviceContext& dc) { return j.start_doc(dc, info); });
}
int StartPage(HDC hdc) {
    return on_job(hdc, [](gdi::PrintJob& j, DeviceContext& dc) { return j.start_page(dc); });
}
int EndPage(HDC hdc) {
    // The handle goes along with the DC because end_page passes it to the abort procedure. That
    // call comes after the page has been closed, and a zero answer abandons the document.
    return on_job(hdc, [&](gdi::PrintJob& j, DeviceContext& dc) { return j.end_page(hdc, dc); });
}
int EndDoc(HDC hdc) {
    return on_job(hdc, [](gdi::PrintJob& j, DeviceContext& dc) { return j.end_doc(dc); });
}
int AbortDoc(HDC hdc) {
    return on_job(hdc, [](gdi::PrintJob& j, DeviceContext& dc) { return j.abort(dc); });
}

// The procedure is stored in the job, not in the current document, so it may be set before
// StartDoc and stays for later documents. Null removes it, and end_page then skips the call.
int SetAbortProc(HDC hdc, ABORTPROC proc) {
    gdi::PrintJob* job = job_of(hdc);
    if (!job)
        return SP_ERROR;
    job->set_abort_proc(proc);
    return 1;
}

// A null out is accepted, so an escape can still report success without storing a result. The copy
// goes through memcpy because out need not be aligned for a POINT.
static void put_point(void* out, int x, int y) {
    if (out) {
        POINT p { x, y };
        std::memcpy(out, &p, sizeof p);
    }
}

// Unlike the calls above, a DC that is not a printer gives 0 here and not SP_ERROR, the same
// answer as for an unknown escape.
int Escape(HDC hdc, int escape, int in_size, LPCSTR in_data, void* out_data) {
    DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || dc->dc_kind != gdi::DcKind::printer)
        return 0;
    const gdi::DeviceCaps& c = *dc->caps;
    // The printable area sits a quarter inch inside the page.
    const int offset_x = c.logpixels_x / 4, offset_y = c.logpixels_y / 4;
    switch (escape) {
    case QUERYESCSUPPORT: {
        int asked = 0;
        if (!in_data || in_size < static_cast<int>(sizeof(int)))
            return 0;
        std::memcpy(&asked, in_data, sizeof asked);
        switch (asked) {
        // This list has to match the outer switch: a case added there must be added here too, or
        // programs that ask first will be told it is unsupported.
        case QUERYESCSUPPORT: case NEWFRAME: case ABORTDOC: case SETABORTPROC: case STARTDOC: case ENDDOC:
        case GETPHYSPAGESIZE: case GETPRINTINGOFFSET: case GETSCALINGFACTOR: case SETCOPYCOUNT:
            return 1;
        default:
            return 0;
        }
    }
    case NEWFRAME: {
        // The next page is started only when the last one ended well. After a failure or an abort
        // the document is already gone, so the code from EndPage is returned unchanged.
        int r = EndPage(hdc);
        return r > 0 ? StartPage(hdc) : r;
    }
    case ABORTDOC: return AbortDoc(hdc);
    case SETABORTPROC: {
        ABORTPROC proc = nullptr;
        if (in_data && in_size >= static_cast<int>(sizeof proc))
            std::memcpy(&proc, in_data, sizeof proc);
        return SetAbortProc(hdc, proc);
    }
    case STARTDOC: {
        // The name may lack a terminating zero within in_size bytes, so strnlen bounds the read. A
        // null pointer or a size of zero or less gives an empty name.
        std::string name = in_data ? std::string(in_data, in_size > 0 ? ::strnlen(in_data, static_cast<std::size_t>(in_size)) : 0) : "";
        // No output file is named, so start_doc picks the target from the printer's port. The info
        // only borrows name's characters, so name has to outlive the StartDoc call.
        DOCINFO info { sizeof(DOCINFO), name.c_str(), nullptr };
        int r = StartDoc(hdc, &info);
        return r > 0 ? StartPage(hdc) : r;
    }
    case ENDDOC: return EndDoc(hdc);
    // Adds the margin on both sides: at 300 dots per inch the offset is 75, so 2400 by 3150
    // printable dots become a page of 2550 by 3300.
    case GETPHYSPAGESIZE: put_point(out_data, c.horz_res + 2 * offset_x, c.vert_res + 2 * offset_y); return 1;
    case GETPRINTINGOFFSET: put_point(out_data, offset_x, offset_y); return 1;
    case GETSCALINGFACTOR: put_point(out_data, 0, 0); return 1;
    // The requested count is not read: the answer is one copy, whatever was asked for.
    case SETCOPYCOUNT:
        if (out_data) {
            int one = 1;
            std::memcpy(out_data, &one, sizeof one);
        }
        return 1;
    default: return 0;
    }
}
