// CControlBar: a bar along an edge of a frame (tool bar, status bar) that
// the frame places, that paints its face and updates its items at idle time.
#pragma once

#include "mfc/dc.h"
#include "mfc/wnd.h"

// Bar styles, in the low word of the window style.
#define CBRS_TOP 0x1000L
#define CBRS_BOTTOM 0x2000L
#define CBRS_NOALIGN 0x0000L

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The bar's size when laid out (the frame's width or height given).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    // Asks the target's update rules for the bar's items.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    DWORD GetBarStyle() const { return static_cast<DWORD>(GetStyle()) & 0xFFFF; }

protected:
    CControlBar() = default;
    virtual void DoPaint(CDC* pDC);
    void OnPaint();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // Registers the bars' window class (button-face background).
    static LPCSTR BarClass();

    int m_cxLeftBorder { 6 };
    int m_cyTopBorder { 1 };
    int m_cyBottomBorder { 1 };

    DECLARE_MESSAGE_MAP()
};
