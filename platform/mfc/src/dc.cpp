// CDC: ownership of the DC, the map of DC handles with its temporaries, and
// the drawing calls passed to the drawing layer.
#include "mfc/dc.h"

#include "handle_map.h"

// Holds a device context handle in an object and passes mapping, drawing, text, clipping and
// printing calls to the system functions on that handle. The create calls attach what they make,
// and the destructor deletes whatever is still attached, so a handle that must outlive the object
// has to be detached first. A map from handles to objects serves FromHandle, Attach and Detach.
// Object pointers are followed without a test, except where null has a meaning of its own, as for
// a region or a source DC.
IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

using DcMap = mfc::detail::HandleMap<CDC, HDC, &CDC::m_hDC>;
DcMap& dc_map() {
    // Built on first use, so a CDC made while other static objects are being constructed already
    // finds its map.
    static DcMap map;
    return map;
}

} // namespace

CDC::~CDC() { DeleteDC(); }

// The object returned may be a temporary, which DeleteTempMap removes, so keep the pointer no
// longer than the work at hand.
CDC* CDC::FromHandle(HDC hDC) { return dc_map().from_handle<CDC>(hDC); }
void CDC::DeleteTempMap() { dc_map().delete_temporaries(); }

BOOL CDC::Attach(HDC hDC) { return dc_map().attach(this, hDC); }
HDC CDC::Detach() { return dc_map().detach(this); }

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}
BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}
// A null pDC asks for a memory DC compatible with the screen. It starts with a one-pixel
// monochrome bitmap, so a real bitmap has to be selected before drawing.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : HDC(0))); }
BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    // Detached before it is deleted, so the map holds no entry for a dead handle whose value the
    // system may give out again. A second call finds no handle and returns FALSE.
    return ::DeleteDC(Detach());
}
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
// Takes a number SaveDC returned, or -1 for the latest save; states saved after the one restored
// are dropped.
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

// Returns the pen that was selected before. Select it back before the new pen is destroyed, as a
// GDI object must not be deleted while a DC uses it. The brush, font and bitmap forms work alike.
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle(::SelectObject(m_hDC, pPen->m_hObject)); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return CBrush::FromHandle(::SelectObject(m_hDC, pBrush->m_hObject)); }
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle(::SelectObject(m_hDC, pFont->m_hObject)); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return CBitmap::FromHandle(::SelectObject(m_hDC, pBitmap->m_hObject));
}
// A region differs from the other objects: the system copies it for clipping, the result is the
// kind of region and not the earlier object, and null removes the clipping.
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? pRgn->m_hObject : HGDIOBJ(0)); }
CGdiObject* CDC::SelectStockObject(int nIndex) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}
// The palette's colours take effect only with the RealizePalette call that follows.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    return CPalette::FromHandle(::SelectPalette(m_hDC, pPalette->m_hObject, bForceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

// Two signed 16-bit values share the DWORD, the first in the low half: 0x0014000A is x 10 and y
// 20.
static CPoint point_of(DWORD packed) { return CPoint(packed); }
static CSize size_of(DWORD packed) { return CSize(packed); }

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
CPoint CDC::SetWindowOrg(int x, int y) { return point_of(::SetWindowOrg(m_hDC, x, y)); }
CPoint CDC::GetWindowOrg() const { return point_of(::GetWindowOrg(m_hDC)); }
// Extents count only in the isotropic and anisotropic mapping modes. In the isotropic one, set the
// window extent before the viewport extent, which is adjusted to fit it.
CSize CDC::SetWindowExt(int cx, int cy) { return size_of(::SetWindowExt(m_hDC, cx, cy)); }
CSize CDC::GetWindowExt() const { return size_of(::GetWindowExt(m_hDC)); }
CPoint CDC::SetViewportOrg(int x, int y) { return point_of(::SetViewportOrg(m_hDC, x, y)); }
CPoint CDC::GetViewportOrg() const { return point_of(::GetViewportOrg(m_hDC)); }
CSize CDC::SetViewportExt(int cx, int cy) { return size_of(::SetViewportExt(m_hDC, cx, cy)); }
CSize CDC::GetViewportExt() const { return size_of(::GetViewportExt(m_hDC)); }
void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
// A rectangle's corners as two points (its ints are not points in place).
void CDC::LPtoDP(LPRECT lpRect) const {
    // The corners are converted one by one and not put in order afterwards, so a mapping mode
    // whose y axis points up can give a top greater than the bottom.
    POINT corners[2] = { { lpRect->left, lpRect->top }, { lpRect->right, lpRect->bottom } };
    LPtoDP(corners, 2);
    *lpRect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}
void CDC::DPtoLP(LPRECT lpRect) const {
    POINT corners[2] = { { lpRect->left, lpRect->top }, { lpRect->right, lpRect->bottom } };
    DPtoLP(corners, 2);
    *lpRect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

// Like the other attribute setters here, this returns the earlier value, which lets a caller put
// it back when done.
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
CPoint CDC::GetCurrentPosition() const { return point_of(::GetCurrentPosition(m_hDC)); }

CPoint CDC::MoveTo(int x, int y) { return point_of(::MoveTo(m_hDC, x, y)); }
// Draws up to the end point but not the point itself, and makes it the current position.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
// Uses the brush given and not the selected one, and leaves out the right and bottom edges.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, pBrush->m_hObject); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, pBrush->m_hObject); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
// Drawn by exclusive-or, so a second call with the same rectangle erases it.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
// A null source is for raster operations that need none, such as BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : HDC(0), xSrc, ySrc, dwRop);
}
BOOL CDC::PlayMetaFile(HMETAFILE hMF) { return ::PlayMetaFile(m_hDC, hMF); }

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths) {
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
// With DT_CALCRECT nothing is drawn; the rectangle is resized to fit the text instead.
int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}
CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
    return size_of(::GetTextExtent(m_hDC, lpszString, nCount));
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
// The buffer needs one int for each character, both ends included: 'A' to 'Z' takes 26.
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const {
    return ::GetCharWidth(m_hDC, nFirstChar, nLastChar, lpBuffer);
}
int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const { return ::GetTextFace(m_hDC, nCount, lpszFacename); }

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
// Can only narrow the clipping; widening it again takes SelectClipRgn or RestoreDC.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? pRgn->m_hObject : HGDIOBJ(0)); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// Each page goes between StartPage and EndPage, and EndDoc closes the job. SetAbortProc belongs
// before this call.
int CDC::StartDoc(const DOCINFO* lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
int CDC::SetAbortProc(ABORTPROC lpfn) { return ::SetAbortProc(m_hDC, lpfn); }
int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData) {
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
}
