// CScrollBar: the object of a scroll-bar control a scroll message names,
// the framework's own or a temporary one.
#include "mfc/scroll_bar.h"

#include "window_map.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* CScrollBar::FromHandle(HWND hWnd) {
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    return mfc::detail::window_map().from_handle<CScrollBar>(hWnd);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}
