// The preview DC: the printer DC keeps the mapping and answers every
// question; the screen DC gets the same mapping scaled to the page shown.
#include "mfc/preview_dc.h"

#include "win/kernel.h"

#include <numeric>

// Lets a view draw a printer page on the screen by driving two device contexts. Mapping changes go
// to the printer DC first, and MatchMapping then rebuilds the screen mapping from it, scaled into
// the page rectangle. Fonts and stock objects are selected into both, while measurements and
// queries are answered by the printer DC, so layout comes out as on paper. Without an output DC
// the calls still work on the printer alone.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC(HDC hPrinterDC) : m_hAttribDC(hPrinterDC) { m_bPrinting = TRUE; }

// The screen DC is only borrowed, so it is let go here before the base destructor runs.
CPreviewDC::~CPreviewDC() { ReleaseOutputDC(); }

void CPreviewDC::SetOutputDC(HDC hOutput, const CRect& page) {
    ReleaseOutputDC();
    Attach(hOutput);
    // The rectangle must be stored before MatchMapping, which scales to it.
    m_page = page;
    MatchMapping();
}

void CPreviewDC::ReleaseOutputDC() { Detach(); }

void CPreviewDC::MatchMapping() {
    // The mapping is recomputed from the printer's values each time, so repeated calls do not
    // compound the scale. For a 600 by 800 printer page shown at 300 by 400, the window extents
    // are multiplied by 2 and the viewport extents by 1, so logical x 600 in a 1:1 mapping falls
    // 300 pixels into the page. Anisotropic mode is set before the extents because fixed modes
    // ignore them.
    if (!m_hDC)
        return;
    const CPoint windowOrg(::GetWindowOrg(m_hAttribDC));
    const CSize windowExt(::GetWindowExt(m_hAttribDC));
    // The origin is scaled and then moved to the page: 150 on a printer 600 wide, with the page
    // 300 wide at left 20, becomes 20 + 75 = 95.
    const CPoint viewportOrg(::GetViewportOrg(m_hAttribDC));
    const CSize viewportExt(::GetViewportExt(m_hAttribDC));
    // Printer pixels to page pixels, each axis reduced to its smallest terms.
    const int printerX = ::GetDeviceCaps(m_hAttribDC, HORZRES);
    const int printerY = ::GetDeviceCaps(m_hAttribDC, VERTRES);
    const int pageX = m_page.Width();
    const int pageY = m_page.Height();
    // Dividing by the common factor keeps the extent products small. It is 0 only when both sizes
    // are 0, and 1 then avoids a division by zero.
    const int gx = std::gcd(printerX, pageX) ? std::gcd(printerX, pageX) : 1;
    const int gy = std::gcd(printerY, pageY) ? std::gcd(printerY, pageY) : 1;
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowOrg(m_hDC, windowOrg.x, windowOrg.y);
    ::SetWindowExt(m_hDC, windowExt.cx * (printerX / gx), windowExt.cy * (printerY / gy));
    ::SetViewportOrg(m_hDC, m_page.left + ::MulDiv(viewportOrg.x, pageX, printerX),
                     m_page.top + ::MulDiv(viewportOrg.y, pageY, printerY));
    ::SetViewportExt(m_hDC, viewportExt.cx * (pageX / gx), viewportExt.cy * (pageY / gy));
}

int CPreviewDC::SaveDC() {
    if (m_hDC)
        ::SaveDC(m_hDC);
    // The caller gets the printer's save level; the screen DC's own level may differ and is not
    // reported.
    return ::SaveDC(m_hAttribDC);
}

BOOL CPreviewDC::RestoreDC(int nSavedDC) {
    BOOL restored = ::RestoreDC(m_hAttribDC, nSavedDC);
    // The printer's level number means nothing to the screen DC, so its latest save is popped
    // instead. Saves and restores should therefore be paired one by one.
    if (m_hDC)
        ::RestoreDC(m_hDC, -1);
    MatchMapping();
    return restored;
}

int CPreviewDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

CFont* CPreviewDC::SelectObject(CFont* pFont) {
    if (m_hDC)
        ::SelectObject(m_hDC, pFont->m_hObject);
    // The previous font is the printer's. Passing it back to this method later selects it into
    // both DCs, so one saved pointer is enough.
    return CFont::FromHandle(::SelectObject(m_hAttribDC, pFont->m_hObject));
}

CGdiObject* CPreviewDC::SelectStockObject(int nIndex) {
    if (m_hDC)
        ::SelectObject(m_hDC, ::GetStockObject(nIndex));
    return CGdiObject::FromHandle(::SelectObject(m_hAttribDC, ::GetStockObject(nIndex)));
}

int CPreviewDC::SetMapMode(int nMapMode) {
    int previous = ::SetMapMode(m_hAttribDC, nMapMode);
    MatchMapping();
    return previous;
}
// The screen DC is kept in MM_ANISOTROPIC, so only the printer DC knows the mode the view chose.
int CPreviewDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

CPoint CPreviewDC::SetWindowOrg(int x, int y) {
    CPoint previous(::SetWindowOrg(m_hAttribDC, x, y));
    MatchMapping();
    return previous;
}
CPoint CPreviewDC::GetWindowOrg() const { return CPoint(::GetWindowOrg(m_hAttribDC)); }
CSize CPreviewDC::SetWindowExt(int cx, int cy) {
    CSize previous(::SetWindowExt(m_hAttribDC, cx, cy));
    MatchMapping();
    return previous;
}
CSize CPreviewDC::GetWindowExt() const { return CSize(::GetWindowExt(m_hAttribDC)); }
CPoint CPreviewDC::SetViewportOrg(int x, int y) {
    CPoint previous(::SetViewportOrg(m_hAttribDC, x, y));
    MatchMapping();
    return previous;
}
CPoint CPreviewDC::GetViewportOrg() const { return CPoint(::GetViewportOrg(m_hAttribDC)); }
CSize CPreviewDC::SetViewportExt(int cx, int cy) {
    CSize previous(::SetViewportExt(m_hAttribDC, cx, cy));
    MatchMapping();
    return previous;
}
CSize CPreviewDC::GetViewportExt() const { return CSize(::GetViewportExt(m_hAttribDC)); }

// Device units here are printer pixels, not positions in the preview window.
void CPreviewDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
void CPreviewDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }

CSize CPreviewDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    // Measured with the printer's font, so line breaks and columns fall where they will on paper.
    return CSize(::GetTextExtent(m_hAttribDC, lpszString, nCount));
}
BOOL CPreviewDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }
BOOL CPreviewDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidth(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}
