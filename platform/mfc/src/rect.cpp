// CRect's members over the window layer's rectangle calls, so the class
// and the API agree on empty rectangles and edges.
#include "mfc/rect.h"

#include "win/user.h"

// Passes each member on to the API function of the same name, with the CRect itself as the RECT.
// The leading :: matters: without it a member would find its own name instead of the API's. The
// compound operators change the rectangle through these members, and the plain operators apply
// them to a copy.
BOOL CRect::IsRectEmpty() const { return ::IsRectEmpty(this); }
// The left and top edges count as inside, the right and bottom ones do not.
BOOL CRect::PtInRect(POINT point) const { return ::PtInRect(this, point); }
void CRect::SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
void CRect::SetRectEmpty() { ::SetRectEmpty(this); }
BOOL CRect::EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }
void CRect::InflateRect(int x, int y) { ::InflateRect(this, x, y); }
void CRect::OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }

CRect& CRect::operator+=(POINT point) {
    OffsetRect(point);
    return *this;
}
CRect& CRect::operator-=(POINT point) {
    OffsetRect(-point.x, -point.y);
    return *this;
}
CRect& CRect::operator&=(const RECT& rect) {
    // The copy keeps the source apart from the rectangle being written. (0,0,10,10) with
    // (5,5,20,20) gives (5,5,10,10); rectangles that don't meet leave it all zero.
    CRect self(*this);
    IntersectRect(&self, &rect);
    return *this;
}
CRect& CRect::operator|=(const RECT& rect) {
    // UnionRect ignores an empty rectangle, so joining one to a filled rectangle leaves the filled
    // one as it was.
    CRect self(*this);
    UnionRect(&self, &rect);
    return *this;
}
CRect CRect::operator+(POINT point) const {
    CRect r(*this);
    return r += point;
}
CRect CRect::operator-(POINT point) const {
    CRect r(*this);
    return r -= point;
}
CRect CRect::operator&(const RECT& rect) const {
    CRect r(*this);
    return r &= rect;
}
CRect CRect::operator|(const RECT& rect) const {
    CRect r(*this);
    return r |= rect;
}
