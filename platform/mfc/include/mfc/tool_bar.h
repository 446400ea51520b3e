// CToolBar: a bar of bitmap buttons and separators at the top of a frame;
// a pressed button holds the mouse, shows its prompt and sends its command.
#pragma once

#include "mfc/control_bar.h"

#include <vector>

// Button styles and states.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_CHECKED 0x0100
#define TBBS_INDETERMINATE 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_PRESSED 0x0800

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The button images side by side, each of the image size.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // One button per id, images in order; ID_SEPARATOR a gap.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // A separator's image is its width.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Button {
        UINT nID;
        UINT nStyle;
        int iImage;
    };
    // The button at a point of the client area, or -1.
    int HitTest(CPoint point);
    void DoPaint(CDC* pDC) override;
    void DrawButton(CDC* pDC, int nIndex);
    void InvalidateButton(int nIndex);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();

    std::vector<Button> m_buttons;
    CBitmap m_bitmap;
    CSize m_sizeButton { 24, 22 };
    CSize m_sizeImage { 16, 15 };
    int m_iButtonCapture { -1 }; // the button that holds the mouse, or -1

    friend class CToolCmdUI;

    DECLARE_MESSAGE_MAP()
};
