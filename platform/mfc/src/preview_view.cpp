// Print preview: taking the frame's pane and giving it back, the button
// row, the pages scaled from the printer's, and the commands that move
// through them, zoom, print and close.
#include "mfc/preview_view.h"

#include "mfc/control_bar.h"
#include "mfc/frame_wnd.h"
#include "mfc/message_map.h"
#include "mfc/tool_bar.h"
#include "mfc/window_dcs.h"
#include "win/kernel.h"

#include <algorithm>

// Shows a view's printed pages inside its frame window. Start prepares printing, hides the frame's
// pane and tool bars and puts the preview in their place; Close reverses this and destroys the
// preview. Painting runs the view's own OnPrepareDC and OnPrint for each visible page through a
// CPreviewDC, then draws the button row. Clicks on that row become WM_COMMAND messages handled by
// the message map. Page and zoom commands only change members and invalidate the window.
IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
END_MESSAGE_MAP()

namespace {

struct PreviewButton {
    UINT nID;
    const char* text;
};
// Array order is the order on screen from left to right, and an index into it identifies a button
// in drawing, hit testing and enabling.
constexpr PreviewButton kButtons[] = {
    { AFX_ID_PREVIEW_PRINT, "Print..." }, { AFX_ID_PREVIEW_NEXT, "Next Page" },
    { AFX_ID_PREVIEW_PREV, "Prev Page" }, { AFX_ID_PREVIEW_NUMPAGE, "Two Page" },
    { AFX_ID_PREVIEW_ZOOMIN, "Zoom In" }, { AFX_ID_PREVIEW_ZOOMOUT, "Zoom Out" },
    { AFX_ID_PREVIEW_CLOSE, "Close" },
};
constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];
constexpr int BUTTON_WIDTH = 64;
constexpr int BUTTON_HEIGHT = 20;
// 20 + 8 = 28 pixels: the buttons start 4 down and leave 4 below.
constexpr int BAR_HEIGHT = BUTTON_HEIGHT + 8;
constexpr int PAGE_MARGIN = 8;

} // namespace

// ---- start and end ----------------------------------------------------------------------

BOOL CPreviewView::Start(CView* pPrintView) {
    CFrameWnd* pFrame = pPrintView->GetParentFrame();
    if (!pFrame)
        return FALSE;
    auto* pPreview = new CPreviewView;
    pPreview->m_pPrintView = pPrintView;
    pPreview->m_info.m_bPreview = TRUE;
    // The view may refuse or be cancelled, and there is no preview without a printer DC.
    // OnBeginPrinting has not run yet, so no OnEndPrinting is owed.
    if (!pPrintView->OnPreparePrinting(&pPreview->m_info) || !pPreview->m_info.m_hPrinterDC) {
        delete pPreview;
        return FALSE;
    }
    pPreview->m_pPreviewDC = std::make_unique<CPreviewDC>(pPreview->m_info.m_hPrinterDC);
    pPrintView->OnBeginPrinting(pPreview->m_pPreviewDC.get(), &pPreview->m_info);

    // The frame's pane and tool bars are put aside while the preview shows.
    pPreview->m_pSavedPane = pFrame->GetDlgItem(AFX_IDW_PANE_FIRST);
    // The old pane gives up its ID so that the preview can take AFX_IDW_PANE_FIRST, and with it
    // the place the frame lays out as its main pane.
    if (pPreview->m_pSavedPane) {
        ::SetWindowWord(pPreview->m_pSavedPane->m_hWnd, GWW_ID, AFX_IDW_PANE_SAVE);
        pPreview->m_pSavedPane->ShowWindow(SW_HIDE);
    }
    for (HWND child = ::GetWindow(pFrame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (dynamic_cast<CToolBar*>(FromHandlePermanent(child)) && ::IsWindowVisible(child)) {
            // Only bars visible now are listed, so Close does not bring up one the user had
            // already hidden.
            pPreview->m_hiddenBars.push_back(child);
            ::ShowWindow(child, SW_HIDE);
        }
    CView* pPrevious = pFrame->GetActiveView();
    // The empty rectangle is enough, as RecalcLayout below gives the window its size.
    if (!pPreview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST)) {
        pFrame->SetActiveView(pPrevious, FALSE);
        return FALSE;
    }
    pFrame->SetActiveView(pPreview);
    pFrame->RecalcLayout();
    return TRUE;
}

CPreviewView::~CPreviewView() {
    if (m_info.m_hPrinterDC) {
        // The preview DC works on the printer handle, so it must go before that handle is deleted.
        m_pPreviewDC.reset();
        ::DeleteDC(m_info.m_hPrinterDC);
    }
}

void CPreviewView::Close() {
    CFrameWnd* pFrame = GetParentFrame();
    // The view's cleanup comes first, while the preview DC it may have selected fonts into still
    // exists.
    m_pPrintView->OnEndPrinting(m_pPreviewDC.get(), &m_info);
    if (m_pSavedPane && ::IsWindow(m_pSavedPane->m_hWnd)) {
        ::SetWindowWord(m_pSavedPane->m_hWnd, GWW_ID, AFX_IDW_PANE_FIRST);
        m_pSavedPane->ShowWindow(SW_SHOW);
    }
    for (HWND bar : m_hiddenBars)
        if (::IsWindow(bar))
            ::ShowWindow(bar, SW_SHOW);
    // The frame and view pointers are kept in locals because members cannot be read after
    // DestroyWindow.
    CView* pPrintView = m_pPrintView;
    // The frame is given its old active view before this one is destroyed, so it is not left
    // pointing at a dead view.
    if (pFrame)
        pFrame->SetActiveView(pPrintView);
    DestroyWindow(); // deletes this view
    // Laid out last, when the old pane is again the only one with the first pane's ID.
    if (pFrame)
        pFrame->RecalcLayout();
}

void CPreviewView::OnPreviewClose() { Close(); }

// Print from the preview prints through the view's own print command.
void CPreviewView::OnPreviewPrint() {
    // Copied first, since Close deletes this object and its members.
    CView* pPrintView = m_pPrintView;
    Close();
    pPrintView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

// ---- pages ------------------------------------------------------------------------------

BOOL CPreviewView::HasPage(UINT nPage) {
    if (nPage < m_info.GetMinPage() || nPage > m_info.GetMaxPage())
        return FALSE;
    // The view's own preparation says whether a page without a count exists.
    CPrintInfo probe;
    // A separate CPrintInfo takes the view's changes, so asking about a page does not disturb the
    // page number or flags in m_info.
    probe.SetMinPage(m_info.GetMinPage());
    probe.SetMaxPage(m_info.GetMaxPage());
    probe.m_bPreview = TRUE;
    probe.m_nCurPage = nPage;
    probe.m_hPrinterDC = m_info.m_hPrinterDC;
    probe.m_lpUserData = m_info.m_lpUserData;
    // OnPrepareDC may change the mapping, so the printer state is saved around the question.
    const int saved = m_pPreviewDC->SaveDC();
    m_pPrintView->OnPrepareDC(m_pPreviewDC.get(), &probe);
    m_pPreviewDC->RestoreDC(saved);
    probe.m_hPrinterDC = 0; // borrowed
    return probe.m_bContinuePrinting;
}

void CPreviewView::OnNextPage() {
    // Tests the page just past those shown, then moves by one: with pages 3 and 4 visible it asks
    // for 5 and goes on to show 4 and 5.
    if (HasPage(m_nCurrentPage + m_nPages)) {
        ++m_nCurrentPage;
        Invalidate();
    }
}

void CPreviewView::OnPrevPage() {
    if (m_nCurrentPage > m_info.GetMinPage()) {
        --m_nCurrentPage;
        Invalidate();
    }
}

void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 1 ? 2 : 1;
    // Zoom applies to a single page only: this resets it, and OnZoomIn goes back to one page.
    m_nZoom = 0;
    Invalidate();
}

void CPreviewView::OnZoomIn() {
    // Steps 0, 1 and 2 show the page at one, two and four times the fitted size.
    if (m_nZoom < 2) {
        ++m_nZoom;
        m_nPages = 1;
        Invalidate();
    }
}

void CPreviewView::OnZoomOut() {
    if (m_nZoom > 0) {
        --m_nZoom;
        Invalidate();
    }
}

CRect CPreviewView::GetPageRect(int nIndex) const {
    CRect client;
    GetClientRect(&client);
    const int printerX = ::GetDeviceCaps(m_info.m_hPrinterDC, HORZRES);
    const int printerY = ::GetDeviceCaps(m_info.m_hPrinterDC, VERTRES);
    // In a client area 436 high, 436 - 28 - 16 leaves 392 for the page. The floor of 1 keeps a
    // tiny window from giving a zero or negative size.
    const int roomY = std::max(client.Height() - BAR_HEIGHT - 2 * PAGE_MARGIN, 1);
    // Takes one margin beside each page plus one more. For a width of 600 this gives 584 for one
    // page and (600 - 8) / 2 - 8 = 288 for each of two.
    const int roomX = std::max((client.Width() - PAGE_MARGIN) / static_cast<int>(m_nPages) - PAGE_MARGIN, 1);
    // The whole page fits the room; each zoom step doubles it.
    int cy = roomY;
    int cx = ::MulDiv(cy, printerX, printerY);
    // Height is tried first. A 3:4 page 392 high is 294 wide, which fits 584 but not 288; with two
    // pages it becomes 288 by 384.
    if (cx > roomX) {
        cx = roomX;
        cy = ::MulDiv(cx, printerY, printerX);
    }
    cx <<= m_nZoom;
    cy <<= m_nZoom;
    // A fitted row is centred: one page 294 wide in 600 starts at 153. A zoomed page may exceed
    // the window, so it starts at the margin to keep its left edge in view.
    const int left = m_nZoom ? PAGE_MARGIN : (client.Width() - static_cast<int>(m_nPages) * (cx + PAGE_MARGIN) + PAGE_MARGIN) / 2;
    const int x = left + nIndex * (cx + PAGE_MARGIN);
    return CRect(x, BAR_HEIGHT + PAGE_MARGIN, x + cx, BAR_HEIGHT + PAGE_MARGIN + cy);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; } // OnDraw covers the whole client area

void CPreviewView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CBrush grey(RGB(128, 128, 128));
    pDC->FillRect(&client, &grey);
    // When two pages are asked for but the second does not exist, its place stays grey.
    for (UINT i = 0; i < m_nPages; ++i)
        if (HasPage(m_nCurrentPage + i))
            DrawPage(pDC, static_cast<int>(i));
    DrawButtons(pDC);
}

// White paper with a black edge and a shadow, then the page's print steps
// through the preview DC, clipped to the paper.
void CPreviewView::DrawPage(CDC* pDC, int nIndex) {
    const CRect page = GetPageRect(nIndex);
    CBrush black(RGB(0, 0, 0));
    CBrush white(RGB(255, 255, 255));
    CRect shadow = page;
    // Drawn before the paper, so only a strip along the right and bottom edges remains visible.
    shadow.OffsetRect(3, 3);
    pDC->FillRect(&shadow, &black);
    pDC->FillRect(&page, &white);
    pDC->FrameRect(&page, &black);

    const int saved = pDC->SaveDC();
    // One pixel inside the edge, so page output cannot paint over the frame. The clip is set while
    // the DC still uses the window's own coordinates, before the page mapping is applied.
    pDC->IntersectClipRect(page.left + 1, page.top + 1, page.right - 1, page.bottom - 1);
    // Saved before the view prepares the DC, so each page starts from the same printer state and
    // not from the previous page's mapping.
    const int savedPrinter = ::SaveDC(m_info.m_hPrinterDC);
    m_pPreviewDC->SetOutputDC(pDC->m_hDC, page);
    m_info.m_nCurPage = m_nCurrentPage + static_cast<UINT>(nIndex);
    // Set anew for each page, since preparing an earlier one may have cleared it.
    m_info.m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC.get(), &m_info);
    // The full printer page in pixels, converted to logical units on the next line; this has to
    // follow OnPrepareDC, which chooses the mapping.
    m_info.m_rectDraw.SetRect(0, 0, m_pPreviewDC->GetDeviceCaps(HORZRES), m_pPreviewDC->GetDeviceCaps(VERTRES));
    m_pPreviewDC->DPtoLP(&m_info.m_rectDraw);
    m_pPrintView->OnPrint(m_pPreviewDC.get(), &m_info);
    // The screen DC belongs to the caller, so it is released before its saved state is restored.
    // That restore also removes the clip and mapping, which DrawButtons relies on.
    m_pPreviewDC->ReleaseOutputDC();
    ::RestoreDC(m_info.m_hPrinterDC, savedPrinter);
    pDC->RestoreDC(saved);
}

// ---- the button row ------------------------------------------------------------------------

CRect CPreviewView::ButtonRect(int nIndex) const {
    // Each button takes 64 pixels plus a gap of 4, so index 2 runs from 140 to 204.
    const int x = 4 + nIndex * (BUTTON_WIDTH + 4);
    return CRect(x, 4, x + BUTTON_WIDTH, 4 + BUTTON_HEIGHT);
}

int CPreviewView::ButtonAt(CPoint point) const {
    for (int i = 0; i < kButtonCount; ++i)
        if (ButtonRect(i).PtInRect(point))
            return i;
    // Reached for the gaps between buttons and for clicks on the pages.
    return -1;
}

BOOL CPreviewView::IsButtonEnabled(int nIndex) const {
    // HasPage is not const because it prepares the DC, though it restores the DC state afterwards.
    auto* self = const_cast<CPreviewView*>(this);
    switch (kButtons[nIndex].nID) {
    case AFX_ID_PREVIEW_NEXT: return self->HasPage(m_nCurrentPage + m_nPages);
    case AFX_ID_PREVIEW_PREV: return m_nCurrentPage > m_info.GetMinPage();
    case AFX_ID_PREVIEW_ZOOMIN: return m_nZoom < 2;
    case AFX_ID_PREVIEW_ZOOMOUT: return m_nZoom > 0;
    default: return TRUE;
    }
}

void CPreviewView::DrawButtons(CDC* pDC) {
    // Wider than the window on purpose; clipping cuts it, so the client width is not needed.
    CRect bar(0, 0, 32767, BAR_HEIGHT);
    CBrush face(::GetSysColor(COLOR_BTNFACE));
    CBrush black(RGB(0, 0, 0));
    CBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillRect(&bar, &face);
    CRect line(0, BAR_HEIGHT - 1, 32767, BAR_HEIGHT);
    pDC->FillRect(&line, &black);
    pDC->SetBkMode(TRANSPARENT);
    CFont font;
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
    // The old font is put back at the end, so the local font is no longer selected when its
    // destructor deletes it.
    CFont* pOldFont = pDC->SelectObject(&font);
    for (int i = 0; i < kButtonCount; ++i) {
        CRect r = ButtonRect(i);
        pDC->FrameRect(&r, &black);
        // The bevel lies just inside the black frame, light at top and left, dark at bottom and
        // right. For a button from (4, 4) to (68, 24) the top line is y 5, from x 5 up to 67.
        CRect edge(r.left + 1, r.top + 1, r.right - 1, r.top + 2);
        pDC->FillRect(&edge, &highlight);
        edge = CRect(r.left + 1, r.top + 1, r.left + 2, r.bottom - 1);
        pDC->FillRect(&edge, &highlight);
        edge = CRect(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1);
        pDC->FillRect(&edge, &shadow);
        edge = CRect(r.right - 2, r.top + 1, r.right - 1, r.bottom - 1);
        pDC->FillRect(&edge, &shadow);
        // The label names what a click will do, so it reads "One Page" while two are shown.
        const char* text = kButtons[i].nID == AFX_ID_PREVIEW_NUMPAGE && m_nPages == 2 ? "One Page" : kButtons[i].text;
        pDC->SetTextColor(IsButtonEnabled(i) ? ::GetSysColor(COLOR_BTNTEXT) : ::GetSysColor(COLOR_BTNSHADOW));
        pDC->DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SelectObject(pOldFont);
}

void CPreviewView::OnLButtonDown(UINT, CPoint point) {
    const int index = ButtonAt(point);
    // The same test that greys a label also blocks its click. Close and Print destroy this view
    // during the SendMessage, so no member may be used after it.
    if (index >= 0 && IsButtonEnabled(index))
        SendMessage(WM_COMMAND, static_cast<WPARAM>(kButtons[index].nID));
}
