// CSplitterWnd: the static grid of panes, its layout, the bars drawn and
// dragged between the panes, and moving the active view from pane to pane.
#include "mfc/splitter_wnd.h"

#include "mfc/frame_wnd.h"
#include "mfc/message_map.h"
#include "mfc/view.h"
#include "mfc/window_dcs.h"

#include <algorithm>

// Divides its client area among a fixed grid of child windows. CreateStatic sets the grid,
// CreateView fills its cells, and each RowColInfo holds the ideal and minimum size asked for and
// the current size that lay_out works out. RecalcLayout turns ideal sizes into current ones and
// moves the panes; painting and hit-testing add up the same current sizes and bar widths, so these
// sums have to stay alike. A drag changes only an ideal size and then lays out again. Panes are
// found by child id, not kept in a list.
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    // The entries are set before the window is made, so a WM_SIZE during its creation finds the
    // grid complete.
    m_rows.assign(static_cast<std::size_t>(nRows), RowColInfo {});
    m_cols.assign(static_cast<std::size_t>(nCols), RowColInfo {});
    LPCSTR cls = RegisterWndClass(CS_DBLCLKS, ::LoadCursor(0, IDC_ARROW), COLOR_BTNFACE + 1);
    return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, pParentWnd->m_hWnd,
                    static_cast<HMENU>(nID));
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    // A cell that already has a pane is refused, as are cells outside the grid.
    if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() || GetPane(row, col))
        return FALSE;
    // A row's height and a column's width are shared by their panes, so the last view made in a
    // row or column decides its ideal size.
    m_rows[static_cast<std::size_t>(row)].nIdealSize = sizeInit.cy;
    m_cols[static_cast<std::size_t>(col)].nIdealSize = sizeInit.cx;
    CObject* made = pViewClass->CreateObject();
    auto* pWnd = dynamic_cast<CWnd*>(made);
    if (!pWnd) {
        // Reached with an object that is not a window, or with null, which delete accepts.
        delete made;
        return FALSE;
    }
    // The view class is set in a local copy, so the caller's context stays unchanged.
    CCreateContext context;
    if (pContext)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                      static_cast<UINT>(IdFromRowCol(row, col)), &context))
        return FALSE;
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const { return GetDlgItem(IdFromRowCol(row, col)); }

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    // at() throws for a row outside the grid, as it does in the three functions below.
    const RowColInfo& info = m_rows.at(static_cast<std::size_t>(row));
    cyCur = info.nCurSize;
    cyMin = info.nMinSize;
}
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    RowColInfo& info = m_rows.at(static_cast<std::size_t>(row));
    // Only stored here; the panes move at the next RecalcLayout.
    info.nIdealSize = cyIdeal;
    info.nMinSize = cyMin;
}
void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    const RowColInfo& info = m_cols.at(static_cast<std::size_t>(col));
    cxCur = info.nCurSize;
    cxMin = info.nMinSize;
}
void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    RowColInfo& info = m_cols.at(static_cast<std::size_t>(col));
    info.nIdealSize = cxIdeal;
    info.nMinSize = cxMin;
}

// Shares `room` out: each entry its ideal size while it fits, the last what
// is left; an entry below its minimum shows nothing.
static void lay_out(std::vector<CSplitterWnd::RowColInfo>& infos, int room, int gap) {
    for (std::size_t i = 0; i < infos.size(); ++i) {
        bool last = i + 1 == infos.size();
        // With a room of 300, a gap of 6 and two entries of ideal size 100, the first gets 100 and
        // the last the remaining 194, whatever its ideal size.
        int size = last ? room : std::min(infos[i].nIdealSize, room);
        // Gaps can take the room below zero in a small window, and a size must not be negative.
        size = std::max(size, 0);
        infos[i].nCurSize = size < infos[i].nMinSize ? 0 : size;
        room -= size + (last ? 0 : gap);
    }
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // Both directions are shared out before a pane moves, as each pane needs its column's width
    // and its row's height.
    lay_out(m_cols, client.Width(), m_cxSplitter);
    lay_out(m_rows, client.Height(), m_cySplitter);
    int y = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        int x = 0;
        const int cy = m_rows[static_cast<std::size_t>(row)].nCurSize;
        for (int col = 0; col < GetColumnCount(); ++col) {
            const int cx = m_cols[static_cast<std::size_t>(col)].nCurSize;
            if (CWnd* pPane = GetPane(row, col))
                pPane->MoveWindow(x, y, cx, cy);
            x += cx + m_cxSplitter;
        }
        y += cy + m_cySplitter;
    }
    // The bars are painted by this window, so they have to be drawn again at their new places.
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int, int) {
    // A minimized window has no client area; skipping it keeps the current sizes.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    int x = 0;
    // There is one bar fewer than columns: the last column ends at the window's edge and has none.
    for (std::size_t col = 0; col + 1 < m_cols.size(); ++col) {
        x += m_cols[col].nCurSize;
        CRect bar(x, client.top, x + m_cxSplitter, client.bottom);
        dc.FillRect(&bar, &face);
        CRect left(bar.left, bar.top, bar.left + 1, bar.bottom);
        dc.FillRect(&left, &highlight);
        CRect right(bar.right - 1, bar.top, bar.right, bar.bottom);
        dc.FillRect(&right, &shadow);
        x += m_cxSplitter;
    }
    // Drawn after the column bars, so the row bars run across them where they meet.
    int y = 0;
    for (std::size_t row = 0; row + 1 < m_rows.size(); ++row) {
        y += m_rows[row].nCurSize;
        CRect bar(client.left, y, client.right, y + m_cySplitter);
        dc.FillRect(&bar, &face);
        y += m_cySplitter;
    }
}

// Gives the index of the pane before the bar under the point, or -1 with bColumn untouched. With a
// first column of 100 and a bar of 6, x from 100 to 105 hits bar 0. Columns are tried first, so
// where two bars cross the column's is taken.
int CSplitterWnd::BarAt(CPoint point, bool& bColumn) const {
    int x = 0;
    for (std::size_t col = 0; col + 1 < m_cols.size(); ++col) {
        x += m_cols[col].nCurSize;
        if (point.x >= x && point.x < x + m_cxSplitter) {
            bColumn = true;
            return static_cast<int>(col);
        }
        x += m_cxSplitter;
    }
    int y = 0;
    for (std::size_t row = 0; row + 1 < m_rows.size(); ++row) {
        y += m_rows[row].nCurSize;
        if (point.y >= y && point.y < y + m_cySplitter) {
            bColumn = false;
            return static_cast<int>(row);
        }
        y += m_cySplitter;
    }
    return -1;
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    m_nTracking = BarAt(point, m_bTrackColumn);
    // The capture brings the button's release here even if the mouse has left the window;
    // m_nTracking stays -1 when no bar was hit.
    if (m_nTracking >= 0)
        SetCapture();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint point) {
    if (m_nTracking < 0)
        return;
    ::ReleaseCapture();
    // The bar's new place sets the size of the pane before it.
    std::vector<RowColInfo>& infos = m_bTrackColumn ? m_cols : m_rows;
    const int gap = m_bTrackColumn ? m_cxSplitter : m_cySplitter;
    int start = 0;
    for (int i = 0; i < m_nTracking; ++i)
        start += infos[static_cast<std::size_t>(i)].nCurSize + gap;
    // Half the bar is taken off to centre it on the mouse. For bar 1 after columns of 100 and 50
    // with a gap of 6, start is 106; a release at x = 200 gives 197, so column 1 gets 91.
    const int at = (m_bTrackColumn ? point.x : point.y) - gap / 2;
    // A release before the pane's own start gives 0; one too far the other way is cut to the room
    // by lay_out.
    infos[static_cast<std::size_t>(m_nTracking)].nIdealSize = std::max(at - start, 0);
    m_nTracking = -1;
    RecalcLayout();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    POINT pt;
    ::GetCursorPos(&pt);
    // The message carries no mouse position, so it is asked for in screen coordinates, while BarAt
    // works in client ones.
    ScreenToClient(&pt);
    bool column = true;
    if (nHitTest == HTCLIENT && BarAt(pt, column) >= 0) {
        ::SetCursor(::LoadCursor(0, column ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- next and previous pane ---------------------------------------------------------------

BOOL CSplitterWnd::CanActivateNext(BOOL) {
    // Only panes that are views count, and there must be two for a move to lead anywhere.
    int panes = 0;
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            panes += dynamic_cast<CView*>(GetPane(row, col)) ? 1 : 0;
    return panes > 1;
}

void CSplitterWnd::ActivateNext(BOOL bPrev) {
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    // Views are gathered row by row, from left to right, which is the order the activation
    // follows.
    std::vector<CView*> views;
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            if (auto* pView = dynamic_cast<CView*>(GetPane(row, col)))
                views.push_back(pView);
    if (views.empty())
        return;
    auto it = std::find(views.begin(), views.end(), pFrame->GetActiveView());
    // An active view outside this grid, or none, counts as the first, so next goes to the second
    // view and previous to the last.
    std::size_t index = it == views.end() ? 0 : static_cast<std::size_t>(it - views.begin());
    // The size is added before the 1 is taken off because index is unsigned: with three views,
    // previous from 0 is (0 + 3 - 1) % 3 = 2.
    index = bPrev ? (index + views.size() - 1) % views.size() : (index + 1) % views.size();
    pFrame->SetActiveView(views[index]);
}
