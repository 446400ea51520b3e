// CSplitterWnd: a static splitter, a fixed grid of panes (views) with bars
// between them that the user drags to share the room.
#pragma once

#include "mfc/create_context.h"
#include "mfc/wnd.h"

#include <vector>

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd() = default;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // The view of a pane, of the size asked (the last row and column take
    // what is left).
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    virtual void RecalcLayout();

    // Next and previous pane: the frame's active view moves through the
    // panes in row order, wrapping round.
    BOOL CanActivateNext(BOOL bPrev = FALSE);
    void ActivateNext(BOOL bPrev = FALSE);

    struct RowColInfo {
        int nMinSize { 0 };
        int nIdealSize { 0 };
        int nCurSize { 0 };
    };

protected:
    void PostNcDestroy() override {}
    // The column or row whose bar lies under a point, or -1.
    int BarAt(CPoint point, bool& bColumn) const;

    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    std::vector<RowColInfo> m_rows;
    std::vector<RowColInfo> m_cols;
    int m_cxSplitter { 7 }; // the width of a bar between two panes
    int m_cySplitter { 7 };
    int m_nTracking { -1 };  // the bar being dragged
    bool m_bTrackColumn { true };

    DECLARE_MESSAGE_MAP()
};
