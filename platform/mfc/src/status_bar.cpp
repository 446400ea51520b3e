// CStatusBar: the panes, their sizes and texts, painting them sunk into the
// bar, and their update rules at idle time.
#include "mfc/status_bar.h"

#include "mfc/frame_wnd.h"
#include "mfc/message_map.h"
#include "mfc/win_app.h"

#include "win/kernel.h"

#include <algorithm>

// Keeps a list of panes and a parallel list of their rectangles, and draws the bar from the two.
// SetIndicators builds the panes and measures their texts, LayoutPanes turns widths into
// rectangles whenever the panes or the window's size change, and DoPaint reads both lists. At idle
// time OnUpdateCmdUI walks the panes with a CStatusCmdUI, whose changes come back through
// SetPaneInfo and SetPaneText. Measuring uses m_hFont, which Create sets, so Create comes before
// SetIndicators.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

namespace {

// Counted once for each pane of fixed width when the space is shared out, and added after every
// pane when x moves on.
constexpr int PANE_GAP = 4;      // between two panes
constexpr int PANE_PADDING = 4;  // the text's room inside a pane's edge

} // namespace

CStatusBar::~CStatusBar() = default;

// The font and borders are set before CreateEx, because messages sent during creation can already
// reach the handlers. The window starts with zero size; CalcFixedLayout tells how high it wants to
// be.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    LOGFONT lf {};
    // A negative height asks for a character height of 12 units, without the internal leading that
    // a positive cell height would include.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    m_font.CreateFontIndirect(&lf);
    m_hFont = static_cast<HFONT>(m_font.m_hObject);
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
    return CreateEx(0, BarClass(), nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->m_hWnd,
                    static_cast<HMENU>(nID));
}

// Replaces all panes. An ID names both the pane's command and the string resource that gives its
// first text and its width; a string that cannot be loaded ends the call with FALSE.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    m_panes.clear();
    HDC hdc = ::GetDC(0);
    HGDIOBJ old = ::SelectObject(hdc, m_hFont);
    for (int i = 0; i < nIDCount; ++i) {
        // The first pane stretches and has no border, which suits the frame's prompts; the others
        // are sunk and as wide as their text.
        Pane pane { lpIDArray[i], i == 0 ? UINT(SBPS_STRETCH | SBPS_NOBORDERS) : UINT(SBPS_NORMAL), 0, CString() };
        if (pane.nID != ID_SEPARATOR) {
            if (!pane.strText.LoadString(pane.nID))
                return FALSE;
            // The extent comes packed in one value with the width in the low word. A separator
            // skips this and keeps width 0 and an empty text.
            pane.cxText = static_cast<int>(LOWORD(::GetTextExtent(hdc, pane.strText, pane.strText.GetLength())));
        }
        m_panes.push_back(pane);
    }
    ::SelectObject(hdc, old);
    ::ReleaseDC(0, hdc);
    // Before the window exists this only makes empty rectangles; OnSize lays the panes out again
    // later.
    LayoutPanes();
    return TRUE;
}

// A negative index turns into a huge unsigned number, so at() throws std::out_of_range for it just
// as for one past the end.
const CStatusBar::Pane& CStatusBar::PaneAt(int nIndex) const {
    return m_panes.at(static_cast<std::size_t>(nIndex));
}

// The first pane with the ID wins, which matters for ID_SEPARATOR since several panes may carry
// it. The -1 for no match must not be passed on to PaneAt.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    return -1;
}
UINT CStatusBar::GetItemID(int nIndex) const { return PaneAt(nIndex).nID; }

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    *lpRect = m_paneRects.at(static_cast<std::size_t>(nIndex));
}

// The width is that of the text alone, as SetPaneInfo takes it: a pane of width 30 has a rectangle
// 38 wide once the padding of 4 on both sides is added.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    const Pane& pane = PaneAt(nIndex);
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    Pane& pane = m_panes.at(static_cast<std::size_t>(nIndex));
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    // One pane's new width or stretch style can move its neighbours, so all rectangles are
    // computed again and the whole bar is repainted.
    LayoutPanes();
    if (m_hWnd)
        Invalidate();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = PaneAt(nIndex).strText; }
CString CStatusBar::GetPaneText(int nIndex) const { return PaneAt(nIndex).strText; }

// Unlike PaneAt, a bad index gives FALSE here and does not throw. The pane keeps its width
// whatever the new text's length; DrawText clips what does not fit.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_panes.size()))
        return FALSE;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    // An equal text counts as success without a repaint, so setting the same text at each idle
    // update does not make the bar flicker.
    if (pane.strText == CString(lpszNewText))
        return TRUE;
    pane.strText = lpszNewText;
    if (bUpdate && m_hWnd && static_cast<std::size_t>(nIndex) < m_paneRects.size())
        InvalidateRect(&m_paneRects[static_cast<std::size_t>(nIndex)]);
    return TRUE;
}

// Panes from the right edge inwards at their text's width; the stretching
// pane takes what is left.
void CStatusBar::LayoutPanes() {
    // Done before the window check, so that both lists have the same length even without a window
    // and GetItemRect accepts every valid pane index.
    m_paneRects.assign(m_panes.size(), CRect());
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int top = client.top + m_cyTopBorder;
    const int bottom = client.bottom - m_cyBottomBorder;
    // For a client width of 400, a left border of 6, a stretching pane and one with a text of 30,
    // fixed is 30 + 8 + 4 = 42 and stretch is 400 - 6 - 6 - 42 = 346. The panes then run from 6 to
    // 352 and from 356 to 394, leaving the border's 6 free on the right.
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if (!(pane.nStyle & SBPS_STRETCH))
            fixed += pane.cxText + 2 * PANE_PADDING + PANE_GAP;
    int x = client.left + m_cxLeftBorder;
    // Held at 0 in a narrow window, where a negative width would turn the rectangle inside out;
    // the fixed panes then run past the right edge.
    const int stretch = std::max(client.right - m_cxLeftBorder - x - fixed, 0);
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        int width = (pane.nStyle & SBPS_STRETCH) ? stretch : pane.cxText + 2 * PANE_PADDING;
        m_paneRects[i] = CRect(x, top, x + width, bottom);
        x += width + PANE_GAP;
    }
}

// The height follows the current font: its text height, the two borders and 4 pixels for edges and
// air. The width of 32767 stands for as wide as the frame allows.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    TEXTMETRIC tm {};
    HDC hdc = ::GetDC(0);
    HGDIOBJ old = ::SelectObject(hdc, m_hFont);
    ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, old);
    ::ReleaseDC(0, hdc);
    return CSize(32767, tm.tmHeight + 2 + m_cyTopBorder + m_cyBottomBorder + 2);
}

// The rectangles depend on the client area, so they are renewed before the repaint is asked for.
void CStatusBar::OnSize(UINT, int, int) {
    LayoutPanes();
    Invalidate();
}

void CStatusBar::DoPaint(CDC* pDC) {
    // The base paints first, so that the panes lie on top of whatever it draws.
    CControlBar::DoPaint(pDC);
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(m_hFont));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    for (std::size_t i = 0; i < m_panes.size() && i < m_paneRects.size(); ++i) {
        const CRect& r = m_paneRects[i];
        const Pane& pane = m_panes[i];
        if (!(pane.nStyle & SBPS_NOBORDERS)) {
            // A popped-out pane swaps the two brushes: light at the top left makes it look raised,
            // shadow there makes it look sunk.
            CBrush& topLeft = (pane.nStyle & SBPS_POPOUT) ? highlight : shadow;
            CBrush& bottomRight = (pane.nStyle & SBPS_POPOUT) ? shadow : highlight;
            CRect edge(r.left, r.top, r.right, r.top + 1);
            pDC->FillRect(&edge, &topLeft);
            edge = CRect(r.left, r.top, r.left + 1, r.bottom);
            pDC->FillRect(&edge, &topLeft);
            edge = CRect(r.left, r.bottom - 1, r.right, r.bottom);
            pDC->FillRect(&edge, &bottomRight);
            edge = CRect(r.right - 1, r.top, r.right, r.bottom);
            pDC->FillRect(&edge, &bottomRight);
        }
        // The border is already drawn by now, so a disabled pane stays visible as an empty box.
        if (pane.nStyle & SBPS_DISABLED)
            continue;
        CRect text = r;
        // Takes 3 pixels off the left and right and 1 off the top and bottom. A pane 38 wide
        // leaves 32 for its text of 30.
        text.InflateRect(-PANE_PADDING / 2 - 1, -1);
        pDC->DrawText(pane.strText, pane.strText.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);
}

// Pane 0 is the bar's window text: the frame's prompts arrive as WM_SETTEXT.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
    const char* text = FarPtrTo<const char>(lParam);
    if (!m_panes.empty())
        SetPaneText(0, text ? text : "");
    return Default();
}

// The font the panes are drawn and measured in.
LRESULT CStatusBar::OnGetFont(WPARAM, LPARAM) { return static_cast<LRESULT>(m_hFont); }

LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // A zero handle goes back to the font made in Create. A font passed in is only borrowed:
    // m_font goes on holding the bar's own.
    m_hFont = wParam ? static_cast<HFONT>(wParam) : static_cast<HFONT>(m_font.m_hObject);
    if (LOWORD(static_cast<DWORD>(lParam)) && m_hWnd)
        Invalidate();
    return 0;
}

namespace {

// A pane's update: disabled panes hide their text; SetText changes it.
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pBar { nullptr };
    void Enable(BOOL bOn) override {
        // Tells DoUpdate that a handler decided the state, so that it does not disable the pane
        // for want of one.
        m_bEnableChanged = TRUE;
        UINT nID = 0, nStyle = 0;
        int cx = 0;
        m_pBar->GetPaneInfo(static_cast<int>(m_nIndex), nID, nStyle, cx);
        UINT wanted = bOn ? (nStyle & ~UINT(SBPS_DISABLED)) : (nStyle | SBPS_DISABLED);
        // SetPaneInfo lays out and repaints the whole bar, so it is called only when the style bit
        // really changes; this runs again and again at idle time.
        if (wanted != nStyle)
            m_pBar->SetPaneInfo(static_cast<int>(m_nIndex), nID, wanted, cx);
    }
    // A checked pane is shown popped out. Any nonzero value counts as checked, since a pane has no
    // third state.
    void SetCheck(int nCheck) override {
        UINT nID = 0, nStyle = 0;
        int cx = 0;
        m_pBar->GetPaneInfo(static_cast<int>(m_nIndex), nID, nStyle, cx);
        UINT wanted = nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~UINT(SBPS_POPOUT));
        if (wanted != nStyle)
            m_pBar->SetPaneInfo(static_cast<int>(m_nIndex), nID, wanted, cx);
    }
    void SetText(LPCSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};

} // namespace

// One state object serves all panes; index and ID are set anew before each DoUpdate, and the
// handlers reach the pane through them.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        // A separator has no command to ask about. Skipping it also keeps bDisableIfNoHndler from
        // hiding a prompt pane that carries this ID.
        if (m_panes[i].nID == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[i].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
