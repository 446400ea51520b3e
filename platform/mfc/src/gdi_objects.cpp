// The drawing object wrappers: ownership of the handle, the map of handles
// to objects with its temporaries, and each kind's creation calls.
#include "mfc/gdi_objects.h"

#include "handle_map.h"
#include "mfc/dc.h"
#include "mfc/exceptions.h"
#include "mfc/module_state.h"
#include "win/resources.h"

// Wraps GDI handles in objects that own them. A creation or load call makes a handle and gives it
// to Attach, which records the object in one map shared by pens, brushes, fonts, bitmaps, palettes
// and regions; the destructor takes it out again and frees it. FromHandle goes the other way,
// finding the recorded object or lending a temporary one that lasts until DeleteTempMap. An object
// must be empty before a creation call, because Attach refuses one that already holds a handle.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNCREATE(CPen, CGdiObject)
IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
IMPLEMENT_DYNCREATE(CFont, CGdiObject)
IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
IMPLEMENT_DYNCREATE(CPalette, CGdiObject)
IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

namespace {

using ObjectMap = mfc::detail::HandleMap<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>;
// The map is built on first use, so objects constructed during static initialisation in other
// source files find it ready.
ObjectMap& object_map() {
    static ObjectMap map;
    return map;
}

} // namespace

// For a temporary the map has already set the handle to 0 by the time this runs, so DeleteObject
// returns at once and the borrowed handle stays alive.
CGdiObject::~CGdiObject() { DeleteObject(); }

template <class T>
T* CGdiObject::FromHandleAs(HGDIOBJ hObject) {
    // The kind asked for matters. If a handle was first met as a CGdiObject and is then wanted as
    // a CPen, the cast fails and a new CPen is made; the older temporary is kept until idle time,
    // so pointers to both stay usable until then.
    return object_map().from_handle<T>(hObject);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return FromHandleAs<CGdiObject>(hObject); }
CPen* CPen::FromHandle(HPEN hPen) { return FromHandleAs<CPen>(hPen); }
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return FromHandleAs<CBrush>(hBrush); }
CFont* CFont::FromHandle(HFONT hFont) { return FromHandleAs<CFont>(hFont); }
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return FromHandleAs<CBitmap>(hBitmap); }
CPalette* CPalette::FromHandle(HPALETTE hPalette) { return FromHandleAs<CPalette>(hPalette); }
CRgn* CRgn::FromHandle(HRGN hRgn) { return FromHandleAs<CRgn>(hRgn); }

void CGdiObject::DeleteTempMap() { object_map().delete_temporaries(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) { return object_map().attach(this, hObject); }
HGDIOBJ CGdiObject::Detach() { return object_map().detach(this); }

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    // Detach runs first, as the argument, so the map has dropped its entry before the handle is
    // freed. The system may give the same value to a new object later, and a stale entry would
    // then answer for it.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
// Stock handles are shared, so two objects can attach the same one. The map then names the later
// object, and Detach on the earlier one leaves that entry alone because it erases only its own.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObject(m_hObject, 0, nullptr)); }

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    // A constructor cannot return FALSE, so a failed creation becomes an exception.
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}
BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

CBrush::CBrush(COLORREF crColor) {
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    // The module is read at the time of the call, so a change through AfxSetResourceHandle affects
    // later loads only.
    return Attach(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, PALETTEENTRY* lpPaletteColors) const {
    return ::GetPaletteEntries(m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, const PALETTEENTRY* lpPaletteColors) {
    return ::SetPaletteEntries(m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}
UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(m_hObject, crColor); }
BOOL CPalette::ResizePalette(UINT nNumEntries) { return ::ResizePalette(m_hObject, nNumEntries); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
// Reshapes the region already held and keeps its handle, so one of the creation calls must come
// first.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(m_hObject, x1, y1, x2, y2); }
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    // This object receives the result and must already hold a region. pRgn2 may be null for a mode
    // that needs one source, such as RGN_COPY; pRgn1 may not.
    return ::CombineRgn(m_hObject, pRgn1->m_hObject, pRgn2 ? pRgn2->m_hObject : HGDIOBJ(0), nCombineMode);
}
int CRgn::CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn(m_hObject, pRgnSrc->m_hObject, 0, RGN_COPY); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn(m_hObject, x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(m_hObject, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(m_hObject, lpRect); }
BOOL CRgn::EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(m_hObject, pRgn->m_hObject); }
