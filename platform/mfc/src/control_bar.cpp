// CControlBar: the bars' window class, painting of the bar's face with its
// edge lines, and the idle-time update of the bar's items.
#include "mfc/control_bar.h"

#include "mfc/frame_wnd.h"
#include "mfc/message_map.h"
#include "mfc/window_dcs.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

LPCSTR CControlBar::BarClass() {
    return RegisterWndClass(CS_DBLCLKS, ::LoadCursor(0, IDC_ARROW), COLOR_BTNFACE + 1);
}

void CControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

// A white line along the top and a shadow line along the bottom, as the
// bars of the time are drawn.
void CControlBar::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CRect top(client.left, client.top, client.right, client.top + 1);
    pDC->FillRect(&top, &highlight);
    CRect bottom(client.left, client.bottom - 1, client.right, client.bottom);
    pDC->FillRect(&bottom, &shadow);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsWindowVisible())
        return 0;
    CFrameWnd* pTarget = dynamic_cast<CFrameWnd*>(GetOwner());
    if (!pTarget)
        pTarget = GetParentFrame();
    if (pTarget)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}
