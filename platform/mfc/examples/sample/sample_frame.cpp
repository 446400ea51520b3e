// The sample's main window: its place and size, its bars and the two
// panes of the splitter.
#include "sample_frame.h"

#include "sample_ids.h"
#include "sample_views.h"

IMPLEMENT_DYNCREATE(CSampleFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

const UINT kButtons[] = { ID_FILE_PRINT, ID_SEPARATOR, ID_NEXT_PANE, ID_SAMPLE_MARK };
const UINT kIndicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM };

} // namespace

BOOL CSampleFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.x = 20;
    cs.y = 20;
    cs.cx = 480;
    cs.cy = 340;
    return CFrameWnd::PreCreateWindow(cs);
}

int CSampleFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadBitmap(IDB_TOOLBAR) ||
        !m_wndToolBar.SetButtons(kButtons, sizeof kButtons / sizeof kButtons[0]))
        return -1;
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
        return -1;
    RecalcLayout();
    // A file dropped on the window opens in it, as File Open would.
    DragAcceptFiles();
    return 0;
}

BOOL CSampleFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    return m_wndSplitter.CreateStatic(this, 1, 2) &&
           m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CTextView), CSize(280, 0), pContext) &&
           m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(COutlineView), CSize(0, 0), pContext);
}
