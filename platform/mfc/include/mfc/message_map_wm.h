// The ON_WM_ message-map entries: each window message cracked into the
// arguments of its handler as the class library's handlers take them.
#pragma once

#include "mfc/menu.h"
#include "mfc/message_map.h"
#include "win/shell.h"

namespace mfc::detail {

// Turns the two raw numbers of a window message into typed handler arguments. An ON_WM_ macro adds
// a table entry that holds a cracker instantiated for the map's class and handler. When the entry
// is dispatched, the cracker splits wParam and lParam, wraps handles and pointers, calls the
// handler and returns the message result. Coordinates use the signed helpers and counts, flags and
// handles the unsigned ones. The entry macros rely on names that BEGIN_MESSAGE_MAP sets up, so
// they work only inside a map.
inline int low_int(LPARAM l) { return static_cast<short>(LOWORD(static_cast<DWORD>(l))); }
// The cast to short keeps the sign of a coordinate: for lParam 0xFFF60014 this gives -10 and
// low_int gives 20.
inline int high_int(LPARAM l) { return static_cast<short>(HIWORD(static_cast<DWORD>(l))); }
// Unsigned, for values where the top bit is no sign: a half of 0xFFF6 stays 65526 instead of
// becoming -10.
inline UINT low_word(LPARAM l) { return LOWORD(static_cast<DWORD>(l)); }
inline UINT high_word(LPARAM l) { return HIWORD(static_cast<DWORD>(l)); }

// Writes one dispatcher template around a body that uses the names pTarget, w and l. The body is
// variadic because it contains commas outside parentheses, as in call<Class, Handler>, which would
// otherwise split it into several macro arguments. The requires clause makes a handler with the
// wrong signature fail when the map is compiled. Bodies may ignore w or l, hence maybe_unused.
#define AFX_CRACKER(name, ...)                                                 \
    template <class Class, auto Handler, class Signature>                      \
        requires handler_of<decltype(Handler), Signature>                      \
    LRESULT name(CCmdTarget* pTarget, const AFX_MSG_ARGS& a) {                 \
        [[maybe_unused]] const WPARAM w = a.wParam;                            \
        [[maybe_unused]] const LPARAM l = a.lParam;                            \
        __VA_ARGS__                                                            \
    }

// In the crackers below, a void handler is followed by return 0, while a handler with a result has
// it returned as the message's answer. Window handles packed into lParam are 16 bits wide, which
// is why one half can hold a handle and the other a flag or code.
AFX_CRACKER(crack_v, call<Class, Handler>(pTarget); return 0;)
AFX_CRACKER(crack_create, return call<Class, Handler>(pTarget, FarPtrTo<CREATESTRUCT>(l));)
AFX_CRACKER(crack_size, call<Class, Handler>(pTarget, UINT(w), low_int(l), high_int(l)); return 0;)
AFX_CRACKER(crack_move, call<Class, Handler>(pTarget, low_int(l), high_int(l)); return 0;)
AFX_CRACKER(crack_erase, return call<Class, Handler>(pTarget, CDC::FromHandle(HDC(w)));)
AFX_CRACKER(crack_show, call<Class, Handler>(pTarget, BOOL(w), UINT(l)); return 0;)
AFX_CRACKER(crack_activate,
            call<Class, Handler>(pTarget, UINT(w), CWnd::FromHandle(HWND(low_word(l))), BOOL(high_word(l) != 0));
            return 0;)
AFX_CRACKER(crack_focus, call<Class, Handler>(pTarget, CWnd::FromHandle(HWND(w))); return 0;)
AFX_CRACKER(crack_scroll,
            call<Class, Handler>(pTarget, UINT(w), low_word(l), CScrollBar::FromHandle(HWND(high_word(l))));
            return 0;)
AFX_CRACKER(crack_key, call<Class, Handler>(pTarget, UINT(w), low_word(l), high_word(l)); return 0;)
AFX_CRACKER(crack_mouse, call<Class, Handler>(pTarget, UINT(w), CPoint(low_int(l), high_int(l))); return 0;)
AFX_CRACKER(crack_uint, call<Class, Handler>(pTarget, UINT(w)); return 0;)
AFX_CRACKER(crack_syscommand, call<Class, Handler>(pTarget, UINT(w), l); return 0;)
AFX_CRACKER(crack_setcursor,
            return call<Class, Handler>(pTarget, CWnd::FromHandle(HWND(w)), low_word(l), high_word(l));)
AFX_CRACKER(crack_mouseactivate,
            return call<Class, Handler>(pTarget, CWnd::FromHandle(HWND(w)), low_word(l), high_word(l));)
AFX_CRACKER(crack_minmax, call<Class, Handler>(pTarget, FarPtrTo<MINMAXINFO>(l)); return 0;)
AFX_CRACKER(crack_hittest, return LRESULT(call<Class, Handler>(pTarget, CPoint(low_int(l), high_int(l))));)
AFX_CRACKER(crack_drawitem, call<Class, Handler>(pTarget, int(w), FarPtrTo<DRAWITEMSTRUCT>(l)); return 0;)
AFX_CRACKER(crack_measureitem, call<Class, Handler>(pTarget, int(w), FarPtrTo<MEASUREITEMSTRUCT>(l)); return 0;)
AFX_CRACKER(crack_compareitem, return call<Class, Handler>(pTarget, int(w), FarPtrTo<COMPAREITEMSTRUCT>(l));)
AFX_CRACKER(crack_deleteitem, call<Class, Handler>(pTarget, int(w), FarPtrTo<DELETEITEMSTRUCT>(l)); return 0;)
AFX_CRACKER(crack_initmenu, call<Class, Handler>(pTarget, CMenu::FromHandle(HMENU(w))); return 0;)
AFX_CRACKER(crack_initmenupopup,
            call<Class, Handler>(pTarget, CMenu::FromHandle(HMENU(w)), low_word(l), BOOL(high_word(l) != 0));
            return 0;)
AFX_CRACKER(crack_ctlcolor,
            return LRESULT(call<Class, Handler>(pTarget, CDC::FromHandle(HDC(w)), CWnd::FromHandle(HWND(low_word(l))),
                                                high_word(l)));)
AFX_CRACKER(crack_b, return call<Class, Handler>(pTarget);)
AFX_CRACKER(crack_endsession, call<Class, Handler>(pTarget, BOOL(w)); return 0;)
AFX_CRACKER(crack_menuselect, call<Class, Handler>(pTarget, UINT(w), low_word(l), HMENU(high_word(l))); return 0;)
AFX_CRACKER(crack_dropfiles, call<Class, Handler>(pTarget, HDROP(w)); return 0;)
AFX_CRACKER(crack_parentnotify, call<Class, Handler>(pTarget, UINT(w), l); return 0;)

#undef AFX_CRACKER

} // namespace mfc::detail

// Fills the code, id and variable fields with zeros, since a window message is matched by its
// number alone. The trailing comma lets entries follow each other without separators. A signature
// such as void (ThisClass::*)(UINT, int, int) still counts as one argument because its commas are
// inside parentheses.
#define AFX_WM_ENTRY(message, cracker, signature, memberFxn) \
    { message, 0, 0, 0, nullptr, AFX_HANDLER(cracker, signature, memberFxn) },

// The handler name is fixed by the macro, so the class must declare or inherit an OnCreate of this
// signature. Its result goes back to the window layer, where -1 makes the creation fail.
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, crack_create, int (ThisClass::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, crack_v, void (ThisClass::*)(), OnDestroy)
// The message counts as answered once OnClose returns, so the window stays open unless the handler
// destroys it or passes the call on.
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, crack_v, void (ThisClass::*)(), OnClose)
// For lParam 0x00C80140 the handler gets cx 320 and cy 200.
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, crack_size, void (ThisClass::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, crack_move, void (ThisClass::*)(int, int), OnMove)
// No device context is passed. The handler has to validate the update region, normally through
// BeginPaint, or the message keeps coming.
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, crack_v, void (ThisClass::*)(), OnPaint)
// A nonzero result says the background has been erased; zero leaves that to the painting code.
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, crack_erase, BOOL (ThisClass::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, crack_show, void (ThisClass::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ACTIVATE() \
    AFX_WM_ENTRY(WM_ACTIVATE, crack_activate, void (ThisClass::*)(UINT, CWnd*, BOOL), OnActivate)
// The window passed is the one losing the focus. OnKillFocus shares the cracker, but there it is
// the one gaining it.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, crack_focus, void (ThisClass::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, crack_focus, void (ThisClass::*)(CWnd*), OnKillFocus)
// The position comes through low_word, so 40000 reaches the handler as 40000 and not as a negative
// number.
#define ON_WM_HSCROLL() \
    AFX_WM_ENTRY(WM_HSCROLL, crack_scroll, void (ThisClass::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
    AFX_WM_ENTRY(WM_VSCROLL, crack_scroll, void (ThisClass::*)(UINT, UINT, CScrollBar*), OnVScroll)
// For lParam 0x001E0001 the repeat count is 1 and the flags are 0x1E.
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, crack_key, void (ThisClass::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, crack_key, void (ThisClass::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, crack_key, void (ThisClass::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() \
    AFX_WM_ENTRY(WM_SYSKEYDOWN, crack_key, void (ThisClass::*)(UINT, UINT, UINT), OnSysKeyDown)
// The point is signed because a window that has captured the mouse also gets positions left of or
// above its client area.
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, crack_mouse, void (ThisClass::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() \
    AFX_WM_ENTRY(WM_LBUTTONDOWN, crack_mouse, void (ThisClass::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, crack_mouse, void (ThisClass::*)(UINT, CPoint), OnLButtonUp)
// Sent only to windows whose class has the CS_DBLCLKS style.
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WM_ENTRY(WM_LBUTTONDBLCLK, crack_mouse, void (ThisClass::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() \
    AFX_WM_ENTRY(WM_RBUTTONDOWN, crack_mouse, void (ThisClass::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, crack_mouse, void (ThisClass::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, crack_uint, void (ThisClass::*)(UINT), OnTimer)
// lParam is passed whole. The low four bits of the command are used by the system, so handlers
// mask them off with 0xFFF0 before comparing.
#define ON_WM_SYSCOMMAND() \
    AFX_WM_ENTRY(WM_SYSCOMMAND, crack_syscommand, void (ThisClass::*)(UINT, LPARAM), OnSysCommand)
// Returning TRUE ends the processing, so the cursor the handler set stays.
#define ON_WM_SETCURSOR() \
    AFX_WM_ENTRY(WM_SETCURSOR, crack_setcursor, BOOL (ThisClass::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, crack_mouseactivate, int (ThisClass::*)(CWnd*, UINT, UINT), OnMouseActivate)
// The handler gets a pointer to the sender's structure and answers by changing it in place.
#define ON_WM_GETMINMAXINFO() \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, crack_minmax, void (ThisClass::*)(MINMAXINFO*), OnGetMinMaxInfo)
// Unlike the mouse messages above, the point is in screen coordinates.
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, crack_hittest, UINT (ThisClass::*)(CPoint), OnNcHitTest)
#define ON_WM_DRAWITEM() \
    AFX_WM_ENTRY(WM_DRAWITEM, crack_drawitem, void (ThisClass::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
    AFX_WM_ENTRY(WM_MEASUREITEM, crack_measureitem, void (ThisClass::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
// The sign of the result orders the two items, so it is returned and not replaced by 0.
#define ON_WM_COMPAREITEM() \
    AFX_WM_ENTRY(WM_COMPAREITEM, crack_compareitem, int (ThisClass::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DELETEITEM() \
    AFX_WM_ENTRY(WM_DELETEITEM, crack_deleteitem, void (ThisClass::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, crack_initmenu, void (ThisClass::*)(CMenu*), OnInitMenu)
// The low half of lParam is the popup's index and the high half says whether it is the system
// menu.
#define ON_WM_INITMENUPOPUP() \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, crack_initmenupopup, void (ThisClass::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
// The brush handle is the answer and is used after the handler returns, so it must not belong to a
// local CBrush.
#define ON_WM_CTLCOLOR() \
    AFX_WM_ENTRY(WM_CTLCOLOR, crack_ctlcolor, HBRUSH (ThisClass::*)(CDC*, CWnd*, UINT), OnCtlColor)
// A zero result refuses the end of the session.
#define ON_WM_QUERYENDSESSION() \
    AFX_WM_ENTRY(WM_QUERYENDSESSION, crack_b, BOOL (ThisClass::*)(), OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, crack_endsession, void (ThisClass::*)(BOOL), OnEndSession)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, crack_v, void (ThisClass::*)(), OnCancelMode)
// The menu arrives as a raw handle and is not wrapped in a CMenu as in the two menu entries above.
#define ON_WM_MENUSELECT() \
    AFX_WM_ENTRY(WM_MENUSELECT, crack_menuselect, void (ThisClass::*)(UINT, UINT, HMENU), OnMenuSelect)
// lParam is left unsplit because its meaning depends on the event in the first argument.
#define ON_WM_PARENTNOTIFY() \
    AFX_WM_ENTRY(WM_PARENTNOTIFY, crack_parentnotify, void (ThisClass::*)(UINT, LPARAM), OnParentNotify)
// The handler receives the drop handle itself and is responsible for releasing it with DragFinish.
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, crack_dropfiles, void (ThisClass::*)(HDROP), OnDropFiles)
