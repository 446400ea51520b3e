// CView: joining the document when made, painting through OnDraw, updates,
// activation in the frame and the route of commands on to the document.
#include "mfc/view.h"

#include "mfc/create_context.h"
#include "mfc/document.h"
#include "mfc/frame_wnd.h"
#include "mfc/message_map.h"
#include "mfc/window_dcs.h"

// Ties a window to its document for the window's life: OnCreate joins it, and PostNcDestroy
// deletes the object, whose destructor leaves the document again. Screen painting and the print
// job both end up in OnDraw. Commands are tried on the view first and then on its document.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    // A class the caller chose is kept. The default one repaints in full on any change of size and
    // sends double clicks.
    if (!cs.lpszClass)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(0, IDC_ARROW),
                                        COLOR_WINDOW + 1);
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
    // The creation parameter must be a CCreateContext or null; without a document the view is
    // still created.
    if (auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams); pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    // Otherwise the frame would keep a pointer to a view about to be deleted.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    Default();
}

// The view deletes itself here, so it must have been made with new and not be used after its
// window is gone.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// On screen pInfo is null and nothing happens. With an open page count of 0xFFFF, page 1 goes on
// and page 2 ends the job.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // Without a page count the job prints one page.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetActiveView(this);
    return result;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && m_hWnd)
        SetFocus();
}

// Goes through the virtual OnUpdate, so a view that overrides it also gets its first update there.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
