// CWinApp's printer and file commands: the printer defaults the set-up
// dialog keeps, a DC of that printer, the print dialog of a job, and the
// open dialog with the templates' filters.
#include "mfc/win_app.h"

#include "mfc/dc.h"
#include "mfc/doc_template.h"
#include "mfc/file_dialog.h"
#include "mfc/print_dialog.h"

#include "win/kernel.h"

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg) {
    if (!m_hDevNames) {
        CPrintDialog defaults(TRUE);
        if (!defaults.GetDefaults())
            return FALSE;
        m_hDevMode = defaults.m_pd.hDevMode;
        m_hDevNames = defaults.m_pd.hDevNames;
    }
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return TRUE;
}

int CWinApp::DoPrintDialog(CPrintDialog* pPD) {
    GetPrinterDeviceDefaults(&pPD->m_pd);
    const int result = pPD->DoModal();
    // The printer chosen becomes the application's (the dialog may have
    // made new blocks for it).
    if (result == IDOK) {
        if (m_hDevMode && m_hDevMode != pPD->m_pd.hDevMode)
            ::GlobalFree(m_hDevMode);
        if (m_hDevNames && m_hDevNames != pPD->m_pd.hDevNames)
            ::GlobalFree(m_hDevNames);
        m_hDevMode = pPD->m_pd.hDevMode;
        m_hDevNames = pPD->m_pd.hDevNames;
    }
    return result;
}

void CWinApp::OnFilePrintSetup() {
    CPrintDialog setup(TRUE);
    DoPrintDialog(&setup);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
    CPrintDialog printer(FALSE);
    if (!GetPrinterDeviceDefaults(&printer.m_pd))
        return FALSE;
    HDC hDC = printer.CreatePrinterDC();
    return hDC && dc.Attach(hDC);
}

// "Name (*.ext)|*.ext|" for each template with a filter, then all files.
static CString open_filter(CWinApp& app) {
    CString filter;
    for (POSITION pos = app.GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* pTemplate = app.GetNextDocTemplate(pos);
        CString name, ext;
        if (pTemplate->GetDocString(name, CDocTemplate::filterName) && !name.IsEmpty() &&
            pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
            filter += name + "|*" + ext + "|";
    }
    return filter + "All Files (*.*)|*.*||";
}

void CWinApp::OnFileOpen() {
    const CString filter = open_filter(*this);
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    open.m_ofn.lpstrTitle = "Open";
    if (open.DoModal() == IDOK)
        OpenDocumentFile(open.GetPathName());
}
