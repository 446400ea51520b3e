// The sample's views: drawing the lines on the screen and on two printed
// pages, and the outline of line starts.
#include "sample_views.h"

#include "sample_doc.h"
#include "sample_ids.h"

IMPLEMENT_DYNCREATE(CTextView, CView)
IMPLEMENT_DYNCREATE(COutlineView, CView)

BEGIN_MESSAGE_MAP(CTextView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

constexpr int LINE_HEIGHT = 18;  // screen pixels
constexpr int PRINT_LINE = 25;   // hundredths of an inch
constexpr int PRINT_FONT = 17;   // 12 points, in hundredths of an inch
constexpr int MARGIN = 100;      // hundredths of an inch

// Draws lines [first, last) from top, a line apart, the marked one boxed.
void draw_lines(CDC* pDC, const CSampleDoc* pDoc, int first, int last, int x, int top, int step) {
    for (int i = first; i < last; ++i) {
        const CString& line = pDoc->Lines()[i];
        const int y = top + (i - first) * step;
        pDC->TextOut(x, y, line);
        if (i == pDoc->MarkedLine()) {
            CSize extent = pDC->GetTextExtent(line);
            CBrush frame(RGB(0, 0, 128));
            CRect box(x - 2, y, x + extent.cx + 2, y + extent.cy);
            if (step < 0)
                box = CRect(x - 2, y - extent.cy, x + extent.cx + 2, y);
            pDC->FrameRect(&box, &frame);
        }
    }
}

} // namespace

CSampleDoc* CTextView::GetDocument() const { return static_cast<CSampleDoc*>(m_pDocument); }
CSampleDoc* COutlineView::GetDocument() const { return static_cast<CSampleDoc*>(m_pDocument); }

void CTextView::OnDraw(CDC* pDC) {
    const CSampleDoc* pDoc = GetDocument();
    pDC->SetBkMode(TRANSPARENT);
    draw_lines(pDC, pDoc, 0, pDoc->Lines().GetSize(), 8, 6, LINE_HEIGHT);
}

BOOL CTextView::OnPreparePrinting(CPrintInfo* pInfo) {
    pInfo->SetMaxPage(2);
    return DoPreparePrinting(pInfo);
}

void CTextView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnPrepareDC(pDC, pInfo);
    if (pDC->IsPrinting())
        pDC->SetMapMode(MM_LOENGLISH); // y grows upwards, in 0.01 inch
}

// Page 1 holds the first half of the lines, page 2 the rest, each under a
// heading with the page number.
void CTextView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const CSampleDoc* pDoc = GetDocument();
    const int count = pDoc->Lines().GetSize();
    const int half = (count + 1) / 2;
    const int first = pInfo->m_nCurPage == 1 ? 0 : half;
    const int last = pInfo->m_nCurPage == 1 ? half : count;
    char heading[64];
    wsprintf(heading, "%s - page %u", static_cast<LPCSTR>(pDoc->GetTitle()), pInfo->m_nCurPage);
    const int left = pInfo->m_rectDraw.left + MARGIN;
    const int top = pInfo->m_rectDraw.top - MARGIN;
    CFont font;
    font.CreateFont(-PRINT_FONT, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, nullptr);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->TextOut(left, top, heading, lstrlen(heading));
    pDC->MoveTo(left, top - PRINT_LINE);
    pDC->LineTo(pInfo->m_rectDraw.right - MARGIN, top - PRINT_LINE);
    draw_lines(pDC, pDoc, first, last, left, top - 2 * PRINT_LINE, -PRINT_LINE);
    pDC->SelectObject(pOldFont);
}

void COutlineView::OnDraw(CDC* pDC) {
    const CSampleDoc* pDoc = GetDocument();
    pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < pDoc->Lines().GetSize(); ++i) {
        CString line = pDoc->Lines()[i];
        int blank = line.Find(' ');
        char entry[64];
        wsprintf(entry, "%c%2d  %s", i == pDoc->MarkedLine() ? '>' : ' ', i + 1,
                 static_cast<LPCSTR>(blank < 0 ? line : line.Left(blank)));
        pDC->TextOut(6, 6 + i * LINE_HEIGHT, entry, lstrlen(entry));
    }
}
