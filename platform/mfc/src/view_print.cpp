// CView's print job: preparing the printer, then for each page preparing
// the DC, the drawing rectangle and OnPrint, between the job's start and end.
#include "mfc/view.h"

#include "mfc/document.h"
#include "mfc/preview_view.h"
#include "mfc/print_dialog.h"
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
    if (pInfo->m_hPrinterDC)
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    // A preview or a direct print takes the application's printer as it is.
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        CDC printer;
        if (!pApp->CreatePrinterDC(printer))
            return FALSE;
        pInfo->m_hPrinterDC = printer.Detach();
        return TRUE;
    }
    // The print dialog, with the view's page range when it gave one.
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    pd.nMinPage = static_cast<UINT>(pInfo->GetMinPage());
    pd.nMaxPage = static_cast<UINT>(pInfo->GetMaxPage());
    pd.nFromPage = pd.nMinPage;
    pd.nToPage = pd.nMaxPage;
    if (pInfo->GetMaxPage() != 0xFFFF)
        pd.Flags &= ~static_cast<DWORD>(PD_NOPAGENUMS);
    if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
        return FALSE;
    pInfo->m_hPrinterDC = pd.hDC ? pd.hDC : pInfo->m_pPD->CreatePrinterDC();
    pd.hDC = 0; // the job owns it now
    if (pInfo->m_pPD->PrintRange()) {
        pInfo->m_nFromPage = pd.nFromPage;
        pInfo->m_nToPage = pd.nToPage;
    }
    return pInfo->m_hPrinterDC != 0;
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
