// CView's print job: preparing the printer, then for each page preparing
// the DC, the drawing rectangle and OnPrint, between the job's start and end.
#include "mfc/view.h"

#include "mfc/document.h"
#include "mfc/preview_view.h"
#include "mfc/win_app.h"
#include "printing_dialog.h"

namespace {

// Called by the printer at each page's end: the program's messages go on
// being handled while it prints (the printing box's Cancel among them), and
// the job stops once the user cancelled it.
BOOL print_abort_proc(HDC, int) {
    CWinApp* pApp = AfxGetApp();
    MSG msg{};
    while (::PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT || !pApp || !pApp->PumpMessage())
            break;
    }
    return !mfc::detail::PrintingDialog::UserAborted();
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    // The print dialog comes with the common dialogs; until then the job
    // goes to the application's printer as if printed directly.
    if (pInfo->m_hPrinterDC)
        return TRUE;
    CDC printer;
    if (!AfxGetApp()->CreatePrinterDC(printer))
        return FALSE;
    pInfo->m_hPrinterDC = printer.Detach();
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info) || !info.m_hPrinterDC) {
        if (info.m_hPrinterDC)
            ::DeleteDC(info.m_hPrinterDC);
        return;
    }
    CDC dcPrint;
    dcPrint.Attach(info.m_hPrinterDC);
    dcPrint.m_bPrinting = TRUE;
    dcPrint.SetAbortProc(print_abort_proc);
    OnBeginPrinting(&dcPrint, &info);

    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFO docInfo{};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = title;
    if (dcPrint.StartDoc(&docInfo) <= 0) {
        OnEndPrinting(&dcPrint, &info);
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }
    mfc::detail::PrintingDialog printing(title);
    BOOL bError = FALSE;
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
        printing.SetPage(info.m_nCurPage);
        OnPrepareDC(&dcPrint, &info);
        if (!info.m_bContinuePrinting)
            break;
        info.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&info.m_rectDraw);
        if (dcPrint.StartPage() <= 0) {
            bError = TRUE;
            break;
        }
        OnPrint(&dcPrint, &info);
        if (dcPrint.EndPage() <= 0) {
            bError = TRUE;
            break;
        }
    }
    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    OnEndPrinting(&dcPrint, &info);
}

void CView::OnFilePrintPreview() {
    CPreviewView::Start(this);
}
