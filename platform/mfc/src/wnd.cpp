// CWnd: creation, attaching and subclassing, the message path through the
// map, and the thin wrappers of the window calls.
#include "mfc/wnd.h"

#include "mfc/dc.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "window_map.h"
#include "mfc/exceptions.h"
#include "win/kernel.h"

#include <set>
#include <string>

namespace mfc::detail {
// Binds CWnd objects to window handles and carries window messages to their handlers. CreateEx
// leaves the object in the global declared here, and AfxWndProc attaches it at the new window's
// first message; a window whose class has another procedure is subclassed once it exists. Messages
// then run from WindowProc to OnWndMsg, which may ask the child control as well as the message
// map. What remains unhandled goes to DefWindowProc, and so to the replaced procedure in
// m_pfnSuper or the system's default.
extern CWnd* g_wnd_being_created;
}

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::~CWnd() {
    // Only the permanent object of a window destroys it; a wrapper that merely borrows the handle
    // does not. Derived parts are already gone here, so a derived class that needs its own
    // handlers during destruction must destroy the window earlier.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    Detach();
}

// ---- the map -----------------------------------------------------------------

CWnd* CWnd::FromHandle(HWND hWnd) {
    // A dead handle gives null instead of a wrapper. The object returned for a live one may be
    // temporary, and DeleteTempMap frees those at idle time.
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    return mfc::detail::window_map().from_handle<CWnd>(hWnd);
}

// Finds only attached objects and creates nothing, which is why the message routing uses it to
// tell framework windows from others.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? mfc::detail::window_map().permanent(hWnd) : nullptr; }

void CWnd::DeleteTempMap() { mfc::detail::window_map().delete_temporaries(); }

BOOL CWnd::Attach(HWND hWndNew) { return mfc::detail::window_map().attach(this, hWndNew); }
HWND CWnd::Detach() { return mfc::detail::window_map().detach(this); }

// ---- creation ------------------------------------------------------------------

LPCSTR CWnd::RegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // A set's elements do not move when others are added, so each pointer stays good until the
    // program ends.
    static std::set<std::string> names; // the texts the returned pointers point into
    char name[64];
    // The name is built from the parameters, so equal requests share one class: style 8, cursor
    // 0x7f and no brush or icon give "Afx:8:7f:0:0".
    wsprintf(name, "Afx:%x:%x:%x:%x", nClassStyle, UINT(hCursor), UINT(hbrBackground), UINT(hIcon));
    LPCSTR kept = names.insert(name).first->c_str();
    WNDCLASS wc {};
    // A class is registered on its first use only; registering the same name again would fail and
    // throw.
    if (!::GetClassInfo(AfxGetInstanceHandle(), kept, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = kept;
        if (!::RegisterClass(&wc))
            AfxThrowResourceException();
    }
    return kept;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // The default class has no background brush, so the system's default erasing paints nothing.
    // An override that returns FALSE cancels the creation.
    if (!cs.lpszClass)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursor(0, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    // The rectangle's corners become a size: (10, 20, 110, 70) is created at 10, 20 with width 100
    // and height 50. For a child window the menu argument carries the control ID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : HWND(0),
                    static_cast<HMENU>(nID), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    CREATESTRUCT cs {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // An override may change any field, so the creation call reads everything from cs and not from
    // the arguments.
    if (!PreCreateWindow(cs))
        return FALSE;
    // Creations can nest. The object that was waiting is put back afterwards, so an inner creation
    // does not lose it.
    CWnd* pOuter = mfc::detail::g_wnd_being_created;
    mfc::detail::g_wnd_being_created = this;
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // AfxWndProc clears the global when it takes the object, so finding this still there means
    // that no message came through that procedure. The test must come before the outer object is
    // restored.
    bool reached = mfc::detail::g_wnd_being_created != this;
    mfc::detail::g_wnd_being_created = pOuter;
    if (!hWnd) {
        // A window that failed in WM_CREATE is gone and has let go already.
        return FALSE;
    }
    // Messages sent during creation, WM_CREATE among them, have by now gone to the other
    // procedure, so this object's handlers do not see them.
    if (!reached)
        SubclassWindow(hWnd); // another class's window: its procedure follows ours
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    // AfxWndProc calls PostNcDestroy inside this call, and an override may delete the object
    // there; touch no member afterwards.
    return ::DestroyWindow(m_hWnd);
}

// The last call an object gets for its window, made after it has been detached. A class whose
// objects live on the heap can delete itself in an override.
void CWnd::PostNcDestroy() {}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attaching comes first, so that the first message to reach AfxWndProc already finds the
    // object.
    if (!Attach(hWnd))
        return FALSE;
    WNDPROC previous = ::SubclassWindow(hWnd, AfxWndProc);
    // If AfxWndProc was already the window's procedure, keeping it here would make DefWindowProc
    // call back into the framework without end. Null selects the system's default instead.
    m_pfnSuper = previous == AfxWndProc ? nullptr : previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The window stays alive. One that had no replaced procedure keeps AfxWndProc, which gives a
    // window without an object the system's default handling.
    if (m_pfnSuper)
        ::SubclassWindow(m_hWnd, m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- messages ----------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Once a handler has run, default processing is skipped even if its result is zero; a handler
    // that wants it has to call Default.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control keeps its own behaviour because unhandled messages go back to the
    // procedure it had before.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// The control a parent's notification came from, when it names one.
static HWND notifying_control(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handles fit in one word here, so lParam packs the control's handle with a second value;
    // which half holds it depends on the message.
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOR:
        return LOWORD(static_cast<DWORD>(lParam));
    case WM_HSCROLL:
    // A window's own scroll bars send a zero handle, so no control is asked.
    case WM_VSCROLL:
        return HIWORD(static_cast<DWORD>(lParam));
    case WM_DRAWITEM: {
        const auto* item = FarPtrTo<DRAWITEMSTRUCT>(lParam);
        return item && item->CtlType != ODT_MENU ? item->hwndItem : HWND(0);
    }
    case WM_MEASUREITEM: {
        // This structure carries no window handle, so the control is looked up by its ID.
        const auto* item = FarPtrTo<MEASUREITEMSTRUCT>(lParam);
        return item && item->CtlType != ODT_MENU ? ::GetDlgItem(hWndParent, static_cast<int>(item->CtlID)) : HWND(0);
    }
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return ::GetDlgItem(hWndParent, static_cast<int>(wParam));
    default:
        return 0;
    }
}

static bool is_owner_draw(UINT message) {
    return message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM ||
           message == WM_DELETEITEM;
}

// The default declines, which leaves the notification to the parent. An override that returns TRUE
// keeps the parent's handler from running.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // The parameters come from the message now being processed, so this works only inside a
    // handler. FALSE means no attached control took it.
    const MSG* msg = GetCurrentMessage();
    CWnd* pControl = FromHandlePermanent(hWndChild);
    if (!msg || !pControl)
        return FALSE;
    LRESULT ignored = 0;
    return pControl->OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult ? pResult : &ignored);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Commands are routed by ID through OnCommand and OnCmdMsg, not looked up as plain messages.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    // The lookup comes first because its outcome sets the order. Without an entry, even an
    // owner-draw message goes to the control here, since no handler will run to hand it on.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    // Owner-draw messages reach the parent's handler first, whose default
    // hands them to the control; the other notifications go to the control
    // first.
    if (!e || !is_owner_draw(message))
        if (HWND hWndControl = notifying_control(m_hWnd, message, wParam, lParam))
            if (CWnd* pControl = FromHandlePermanent(hWndControl); pControl && pControl != this)
                if (pControl->OnChildNotify(message, wParam, lParam, pResult))
                    return TRUE;
    if (!e)
        return FALSE;
    const AFX_MSG_ARGS args { message, wParam, lParam, 0, nullptr };
    *pResult = e->pfnDispatch(this, args);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = wParam;
    const HWND hWndControl = LOWORD(static_cast<DWORD>(lParam));
    // For lParam 0x03001A2C the control is 0x1A2C and the code 0x0300, which is EN_CHANGE.
    int nCode = HIWORD(static_cast<DWORD>(lParam));
    // A disabled command counts as handled, so it gets no default processing either.
    if (!hWndControl) {
        // A menu or accelerator command runs only while its update rule
        // enables it (and only when something handles it).
        if (!AfxIsCommandEnabled(this, nID))
            return TRUE;
        // Menus send 0 and accelerators 1 in the high word; one common code lets a single map
        // entry serve both.
        nCode = CN_COMMAND;
    } else if (CWnd* pControl = FromHandlePermanent(hWndControl); pControl && pControl != this) {
        LRESULT ignored = 0;
        if (pControl->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessage(child, message, wParam, lParam);
        // The child may have been destroyed while handling the message, so it is checked before
        // its own children are visited.
        if (bDeep && ::IsWindow(child)) {
            // The wrapper only borrows the handle and is not put in the map, so windows without an
            // object are walked too. Clearing m_hWnd leaves its destructor no window to act on.
            CWnd wrapper;
            wrapper.m_hWnd = child;
            wrapper.SendMessageToDescendants(message, wParam, lParam, TRUE);
            wrapper.m_hWnd = 0;
        }
    }
}

// ---- the handlers' defaults ------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Default resends the current message with its original parameters, so arguments that an override
// changes before calling the base handler have no effect.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
// The system's default handling validates the update region. An override that neither paints
// through CPaintDC nor calls this would keep receiving WM_PAINT.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return static_cast<UINT>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // For a menu item hwndItem holds a menu, not a window, so only control items are handed on.
    if (lpDrawItemStruct->CtlType == ODT_MENU || !ReflectLastMsg(lpDrawItemStruct->hwndItem))
        Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // CreateEx attaches a control of another class only after it exists, so a WM_MEASUREITEM sent
    // while the control is being made finds no object and goes to Default.
    if (lpMeasureItemStruct->CtlType == ODT_MENU ||
        !ReflectLastMsg(::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID))))
        Default();
}
int CWnd::OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT) {
    LRESULT result = 0;
    // The control's answer is the sort order, so unlike the other owner-draw handlers this one has
    // to pass a result back.
    if (ReflectLastMsg(::GetDlgItem(m_hWnd, nIDCtl), &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}
void CWnd::OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT) {
    if (!ReflectLastMsg(::GetDlgItem(m_hWnd, nIDCtl)))
        Default();
}
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
// A control that has its own object was asked in OnWndMsg and declined before this handler runs.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return static_cast<HBRUSH>(Default()); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnParentNotify(UINT, LPARAM) { Default(); }
