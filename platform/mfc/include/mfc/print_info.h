// CPrintInfo: the state of one print job as the view's print steps see it,
// pages, the current page, the drawing rectangle and the printer.
#pragma once

#include "mfc/rect.h"
#include "mfc/string.h"

class CPrintDialog;

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }

    CPrintDialog* m_pPD;   // the print dialog the job asks with (owned)
    BOOL m_bDirect{FALSE}; // print without asking for the printer
    BOOL m_bPreview{FALSE};
    BOOL m_bContinuePrinting{TRUE};
    UINT m_nCurPage{1};
    UINT m_nNumPreviewPages{1};
    LPVOID m_lpUserData{nullptr};
    CRect m_rectDraw; // the page's printable area, logical units
    CString m_strPageDesc;

    // The printer the job goes to (a DC of the drawing layer) and the
    // pages chosen (0: the whole range).
    HDC m_hPrinterDC{0};
    UINT m_nFromPage{0};
    UINT m_nToPage{0};

private:
    UINT m_nMinPage{1};
    UINT m_nMaxPage{0xFFFF};
};
