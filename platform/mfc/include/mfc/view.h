// CView: a child window that shows a document, is told of its changes and
// draws it on the screen and on printed pages.
#pragma once

#include "mfc/dc.h"
#include "mfc/print_info.h"
#include "mfc/wnd.h"

class CDocument;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    virtual void OnInitialUpdate();
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // The print command: the job's steps below, on the default printer
    // unless the print information names one.
    void OnFilePrint();
    // The preview command: the pages in the frame's pane until closed.
    void OnFilePrintPreview();

protected:
    CView() = default;
    ~CView() override;

    virtual void OnDraw(CDC* pDC) = 0;
    // Told when the document changed (lHint and pHint say what); the
    // default repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument { nullptr };

    friend class CDocument;
    friend class CFrameWnd;
    friend class CPreviewView;

    DECLARE_MESSAGE_MAP()
};
