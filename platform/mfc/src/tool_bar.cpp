// CToolBar: buttons and separators laid out in a row, drawn from the image
// strip, pressed with the mouse (capture, prompt, command) and updated at
// idle time from the commands' update rules.
#include "mfc/tool_bar.h"

#include "mfc/frame_wnd.h"
#include "mfc/message_map.h"

// Holds a row of buttons whose state lives in style bits, and computes each rectangle from the row
// when needed instead of storing it. A press runs from OnLButtonDown through OnMouseMove to
// OnLButtonUp, with m_iButtonCapture naming the held button and -1 meaning none; OnCancelMode ends
// it early. State changes by mouse or idle update go through SetButtonStyle, which repaints just
// that button. The owner window gets the prompt and command messages.
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

// A separator has no image, so its iImage field carries this width in pixels instead.
constexpr int SEPARATOR_WIDTH = 8;

} // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
    return CreateEx(0, BarClass(), nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->m_hWnd,
                    static_cast<HMENU>(nID));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    // The old strip has to go first, since m_bitmap can own only one; if loading fails, the
    // buttons are drawn without images.
    m_bitmap.DeleteObject();
    return m_bitmap.LoadBitmap(lpszResourceName);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd)
        Invalidate();
}

// Images are numbered over the real buttons only: for a button, a separator and a button, the
// iImage values are 0, 8 and 1.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        if (lpIDArray[i] == ID_SEPARATOR)
            m_buttons.push_back(Button { ID_SEPARATOR, TBBS_SEPARATOR, SEPARATOR_WIDTH });
        else
            m_buttons.push_back(Button { lpIDArray[i], TBBS_BUTTON, image++ });
    }
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

// Gives the first match, or -1, which GetItemID and the other index calls answer with
// std::out_of_range.
int CToolBar::CommandToIndex(UINT nIDFind) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const { return m_buttons.at(static_cast<std::size_t>(nIndex)).nID; }

// Adds up the widths to the left. With a border of 6 and buttons 24 wide, two buttons span 6 to 30
// and 29 to 53; a separator after them spans 52 to 60, and the next button starts at 60.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    int x = m_cxLeftBorder;
    for (int i = 0; i < nIndex; ++i) {
        const Button& b = m_buttons.at(static_cast<std::size_t>(i));
        x += (b.nStyle & TBBS_SEPARATOR) ? b.iImage : m_sizeButton.cx - 1; // buttons share their edges
    }
    const Button& b = m_buttons.at(static_cast<std::size_t>(nIndex));
    const int width = (b.nStyle & TBBS_SEPARATOR) ? b.iImage : m_sizeButton.cx;
    *lpRect = CRect(x, m_cyTopBorder, x + width, m_cyTopBorder + m_sizeButton.cy);
}

UINT CToolBar::GetButtonStyle(int nIndex) const { return m_buttons.at(static_cast<std::size_t>(nIndex)).nStyle; }

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    Button& b = m_buttons.at(static_cast<std::size_t>(nIndex));
    // The idle updates set every button again and again; stopping here when nothing changed saves
    // the repaint.
    if (b.nStyle == nStyle)
        return;
    b.nStyle = nStyle;
    InvalidateButton(nIndex);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    const Button& b = m_buttons.at(static_cast<std::size_t>(nIndex));
    nID = b.nID;
    nStyle = b.nStyle;
    iImage = b.iImage;
}

// Repaints the whole bar, because turning a button into a separator, or changing a separator's
// width, moves all that follows.
void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    m_buttons.at(static_cast<std::size_t>(nIndex)) = Button { nID, nStyle, iImage };
    if (m_hWnd)
        Invalidate();
}

// The width of 32767 stands for as wide as the frame allows; a button height of 22 with borders of
// 3 gives a height of 28.
CSize CToolBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(32767, m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder);
}

// The column that two buttons share belongs to the left one, as the search goes from the left.
// Separators and the empty bar give -1.
int CToolBar::HitTest(CPoint point) {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[static_cast<std::size_t>(i)].nStyle & TBBS_SEPARATOR)
            continue;
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(point))
            return i;
    }
    return -1;
}

void CToolBar::InvalidateButton(int nIndex) {
    // Without a window there is nothing to repaint, but the style change that led here still
    // stands.
    if (!m_hWnd || nIndex < 0)
        return;
    CRect r;
    GetItemRect(nIndex, &r);
    InvalidateRect(&r);
}

// ---- drawing ----------------------------------------------------------------------------

void CToolBar::DoPaint(CDC* pDC) {
    CControlBar::DoPaint(pDC);
    for (int i = 0; i < GetCount(); ++i)
        if (!(m_buttons[static_cast<std::size_t>(i)].nStyle & TBBS_SEPARATOR))
            DrawButton(pDC, i);
}

// A black outline; raised (white top left, shadow bottom right) or, pressed
// or checked, sunk with the image one pixel down and right; a disabled
// button's image is stippled with the face colour.
void CToolBar::DrawButton(CDC* pDC, int nIndex) {
    const Button& b = m_buttons[static_cast<std::size_t>(nIndex)];
    CRect r;
    GetItemRect(nIndex, &r);
    CBrush black(RGB(0, 0, 0));
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->FrameRect(&r, &black);
    CRect inner = r;
    // The outline takes the outer pixel, so face and edges are drawn one pixel further in.
    inner.InflateRect(-1, -1);
    pDC->FillRect(&inner, &face);
    const bool down = (b.nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    CBrush& lit = down ? shadow : highlight;
    // The top and left edges stop a pixel short of the far corners, which the shadow edges then
    // fill. A sunk button gets no bottom and right edges at all.
    CRect edge(inner.left, inner.top, inner.right - 1, inner.top + 1);
    pDC->FillRect(&edge, &lit);
    edge = CRect(inner.left, inner.top, inner.left + 1, inner.bottom - 1);
    pDC->FillRect(&edge, &lit);
    if (!down) {
        edge = CRect(inner.left, inner.bottom - 1, inner.right, inner.bottom);
        pDC->FillRect(&edge, &shadow);
        edge = CRect(inner.right - 1, inner.top, inner.right, inner.bottom);
        pDC->FillRect(&edge, &shadow);
    }
    if (!m_bitmap.m_hObject)
        return;
    // Centres the image: a button 24 wide and an image 16 wide leave 8, so it starts 4 from the
    // left, or 5 when the button is down.
    const int x = r.left + (r.Width() - m_sizeImage.cx) / 2 + (down ? 1 : 0);
    const int y = r.top + (r.Height() - m_sizeImage.cy) / 2 + (down ? 1 : 0);
    CDC images;
    images.CreateCompatibleDC(pDC);
    CBitmap* pOld = images.SelectObject(&m_bitmap);
    // The images stand side by side in the strip, so number 3 at a width of 16 starts at column
    // 48.
    pDC->BitBlt(x, y, m_sizeImage.cx, m_sizeImage.cy, &images, b.iImage * m_sizeImage.cx, 0, SRCCOPY);
    // The strip must be out of the DC again before the DC goes away, and so that m_bitmap can
    // later be deleted or selected elsewhere.
    images.SelectObject(pOld);
    if (b.nStyle & TBBS_DISABLED) {
        const COLORREF grey = ::GetSysColor(COLOR_BTNFACE);
        // Even rows start at column 0 and odd rows at 1, so every second pixel is overpainted in a
        // chequered pattern.
        for (int py = 0; py < m_sizeImage.cy; ++py)
            for (int px = (py & 1); px < m_sizeImage.cx; px += 2)
                pDC->SetPixel(x + px, y + py, grey);
    }
}

// ---- the mouse ------------------------------------------------------------------------

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    // A disabled button is treated like the bar's empty area and takes no capture.
    if (index < 0 || (m_buttons[static_cast<std::size_t>(index)].nStyle & TBBS_DISABLED)) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_iButtonCapture = index;
    // With the capture, moves and the release arrive here even when the pointer has left the bar.
    SetCapture();
    SetButtonStyle(index, m_buttons[static_cast<std::size_t>(index)].nStyle | TBBS_PRESSED);
    // Paints the pressed button at once, before the owner handles its message.
    UpdateWindow();
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(m_buttons[static_cast<std::size_t>(index)].nID));
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_iButtonCapture < 0) {
        CControlBar::OnMouseMove(nFlags, point);
        return;
    }
    // The held button shows pressed while the pointer is over it.
    const UINT style = m_buttons[static_cast<std::size_t>(m_iButtonCapture)].nStyle;
    // Leaving the button lifts it and coming back presses it again, but other buttons do not react
    // while this one is held.
    const UINT wanted = HitTest(point) == m_iButtonCapture ? (style | TBBS_PRESSED) : (style & ~UINT(TBBS_PRESSED));
    SetButtonStyle(m_iButtonCapture, wanted);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_iButtonCapture < 0) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int index = m_iButtonCapture;
    // The press is over before any message goes to the owner. A command may open a box with its
    // own message loop, and mouse moves arriving then must not find a held button.
    m_iButtonCapture = -1;
    ::ReleaseCapture();
    Button& b = m_buttons[static_cast<std::size_t>(index)];
    const bool chosen = HitTest(point) == index;
    UINT style = b.nStyle & ~UINT(TBBS_PRESSED);
    // Only a release over the same button toggles a check box; letting go elsewhere leaves its
    // check as it was.
    if (chosen && (style & TBBS_CHECKBOX))
        style ^= TBBS_CHECKED;
    SetButtonStyle(index, style);
    // Copied before the owner is called, since a handler may rebuild m_buttons and leave the
    // reference b dangling.
    const UINT nID = b.nID;
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        return;
    // The idle prompt goes first, so that a text the command itself puts in the status bar is not
    // overwritten.
    pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (chosen)
        pOwner->SendMessage(WM_COMMAND, static_cast<WPARAM>(nID));
}

// Ends a press without sending a command or toggling a check, as when a box takes over the mouse.
void CToolBar::OnCancelMode() {
    if (m_iButtonCapture >= 0) {
        SetButtonStyle(m_iButtonCapture, GetButtonStyle(m_iButtonCapture) & ~UINT(TBBS_PRESSED));
        m_iButtonCapture = -1;
        ::ReleaseCapture();
    }
    CControlBar::OnCancelMode();
}

// ---- update rules ----------------------------------------------------------------------

// A button's update: disabled and checked are button states.
class CToolCmdUI : public CCmdUI {
public:
    CToolBar* m_pBar { nullptr };
    void Enable(BOOL bOn) override {
        // Marks the state as decided by a handler, so that DoUpdate does not disable the button
        // afterwards.
        m_bEnableChanged = TRUE;
        const int i = static_cast<int>(m_nIndex);
        const UINT style = m_pBar->GetButtonStyle(i);
        m_pBar->SetButtonStyle(i, bOn ? (style & ~UINT(TBBS_DISABLED)) : (style | TBBS_DISABLED));
    }
    void SetCheck(int nCheck) override {
        const int i = static_cast<int>(m_nIndex);
        // Both bits are cleared first, as a button is either checked or indeterminate: 1 sets the
        // first, 2 the second, and any other value neither.
        const UINT style = m_pBar->GetButtonStyle(i) & ~UINT(TBBS_CHECKED | TBBS_INDETERMINATE);
        m_pBar->SetButtonStyle(i, style | (nCheck == 1 ? TBBS_CHECKED : nCheck == 2 ? TBBS_INDETERMINATE : 0));
    }
    // The buttons carry images only, so a text from a handler shared with a menu item is ignored.
    void SetText(LPCSTR) override {}
};

// Asks the target about each button in turn through one state object. Separators are skipped, as
// they stand for no command.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].nStyle & TBBS_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_buttons[i].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
