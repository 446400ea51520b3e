// CPreviewView: print preview in the frame's pane, the pages drawn through
// the print view's own print steps, with a row of buttons: print, next and
// previous page, one or two pages, zoom in and out, close.
#pragma once

#include "mfc/preview_dc.h"
#include "mfc/view.h"

#include <memory>
#include <vector>

class CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)
public:
    // Puts the preview in place of the frame's pane; FALSE (and nothing
    // changed) when the print view's preparation refuses.
    static BOOL Start(CView* pPrintView);

    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    int GetZoom() const { return m_nZoom; }
    // The screen rectangle of a shown page (0 or 1) in client coordinates.
    CRect GetPageRect(int nIndex) const;

protected:
    CPreviewView() = default;
    ~CPreviewView() override;

    void OnDraw(CDC* pDC) override;
    void DrawButtons(CDC* pDC);
    void DrawPage(CDC* pDC, int nIndex);
    // The button at a client point, or -1.
    int ButtonAt(CPoint point) const;
    CRect ButtonRect(int nIndex) const;
    BOOL IsButtonEnabled(int nIndex) const;
    // Whether the print view has a page of that number.
    BOOL HasPage(UINT nPage);
    void Close();

    void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();

    CView* m_pPrintView { nullptr };
    CPrintInfo m_info;
    std::unique_ptr<CPreviewDC> m_pPreviewDC;
    CWnd* m_pSavedPane { nullptr };
    std::vector<HWND> m_hiddenBars;
    UINT m_nCurrentPage { 1 };
    UINT m_nPages { 1 };
    int m_nZoom { 0 }; // 0 the whole page, 1 and 2 twice and four times its size

    DECLARE_MESSAGE_MAP()
};
