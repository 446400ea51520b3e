// CFrameWnd: creation with its views, layout of bars and pane, the active
// view, command routing, captions, status-line prompts and closing.
#include "mfc/frame_wnd.h"

#include "mfc/control_bar.h"
#include "mfc/document.h"
#include "mfc/menu.h"
#include "mfc/module_state.h"
#include "mfc/message_map.h"
#include "mfc/splitter_wnd.h"
#include "mfc/view.h"
#include "mfc/win_app.h"

#include "win/resources.h"
#include "win/shell.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_WM_DROPFILES()
    ON_WM_MENUSELECT()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateNextPane)
    ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPane)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursor(0, IDC_ARROW), COLOR_WINDOW + 1);
    cs.style &= ~FWS_ADDTOTITLE; // says how the caption is made, not a window style
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    m_strTitle = lpszWindowName;
    // A menu name that names no menu gives a frame without a menu bar.
    HMENU hMenu = lpszMenuName ? ::LoadMenu(AfxGetResourceHandle(), lpszMenuName) : HMENU(0);
    // rectDefault leaves place and size to the window layer (its corners
    // made the same CW_USEDEFAULT only in 16-bit arithmetic).
    const bool byDefault = CRect(rect) == rectDefault;
    const int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    const int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx, cy,
                 pParentWnd ? pParentWnd->m_hWnd : HWND(0), hMenu, pContext))
        return TRUE;
    if (hMenu)
        ::DestroyMenu(hMenu);
    return FALSE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    CString strings = AfxLoadFrameworkString(nIDResource);
    int end = strings.Find('\n');
    CString title = end < 0 ? strings : strings.Left(end);
    if (title.IsEmpty())
        title = AfxGetAppName();
    // The menu and the accelerators of the same id, when the program has them.
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    return Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* made = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(made);
    if (!pView) {
        delete made;
        return nullptr;
    }
    // A view that fails to be made has deleted itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    delete this;
}

// ---- layout ---------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    CRect rest;
    GetClientRect(&rest);
    HWND pane = 0;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST) {
            pane = child;
            continue;
        }
        CWnd* pWnd = FromHandlePermanent(child);
        auto* pBar = dynamic_cast<CControlBar*>(pWnd);
        if (!pBar || !(pBar->GetStyle() & WS_VISIBLE)) // shown even while the frame is not
            continue;
        CSize size = pBar->CalcFixedLayout(TRUE, TRUE);
        int cy = std::min(size.cy, rest.Height());
        if (pBar->GetBarStyle() & CBRS_BOTTOM) {
            pBar->MoveWindow(rest.left, rest.bottom - cy, rest.Width(), cy);
            rest.bottom -= cy;
        } else {
            pBar->MoveWindow(rest.left, rest.top, rest.Width(), cy);
            rest.top += cy;
        }
    }
    if (pane)
        ::MoveWindow(pane, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---- active view and document ----------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = pViewNew;
    if (bNotify && pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    if (!m_pViewActive)
        if (auto* pView = dynamic_cast<CView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST)); pView)
            SetActiveView(pView, FALSE);
    if (!m_pViewActive && pDoc) {
        POSITION pos = pDoc->GetFirstViewPosition();
        if (pos)
            SetActiveView(pDoc->GetNextView(pos), FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CString caption = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc && !pDoc->GetTitle().IsEmpty())
        caption = caption.IsEmpty() ? pDoc->GetTitle() : caption + " - " + pDoc->GetTitle();
    CString shown;
    GetWindowText(shown);
    if (shown != caption)
        SetWindowText(caption);
}

// ---- commands --------------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Keys of the frame's accelerator table become its commands.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable &&
        ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// Each command item of a popup about to open asks its update rule; with
// m_bAutoMenuEnable a command nothing handles is greyed. An update handler
// may delete items of the popup (and add others): the walk goes on after
// the item it asked about.
void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu || !pMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue; // a separator or a popup
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        const int count = pMenu->GetMenuItemCount();
        const UINT nCount = count < 0 ? 0 : static_cast<UINT>(count);
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount &&
                   pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    SetActiveWindow(); // the frame comes forward first, as the user dropped onto it
    const UINT nFiles = ::DragQueryFile(hDropInfo, static_cast<UINT>(-1), nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT iFile = 0; iFile < nFiles; ++iFile) {
        // Sized by the name itself, so a long path opens whole rather than
        // cut to another name.
        CString name;
        const UINT length = ::DragQueryFile(hDropInfo, iFile, nullptr, 0);
        ::DragQueryFile(hDropInfo, iFile, name.GetBuffer(static_cast<int>(length) + 1), length + 1);
        name.ReleaseBuffer();
        if (pApp)
            pApp->OpenDocumentFile(name);
    }
    ::DragFinish(hDropInfo);
}

void CFrameWnd::OnClose() {
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE); // destroys this frame with the document
        if (pApp->m_pMainWnd != this)
            return;
    }
    DestroyWindow();
}

// At idle time the caption follows the document, and the status line
// shows the prompt to show (the idle prompt once the frame is made).
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    OnUpdateFrameTitle(TRUE);
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(m_nIDTracking));
    return 0;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CWnd* pBar = GetDescendantWindow(static_cast<int>(pCmdUI->m_nID));
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->IsWindowVisible());
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CWnd* pBar = GetDescendantWindow(static_cast<int>(nID));
    if (!pBar)
        return FALSE;
    pBar->ShowWindow(pBar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::OnToggleBar(UINT nID) { OnBarCheck(nID); }

// A key indicator shows while its key is toggled on.
void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    const int vk = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
                   : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                        : VK_SCROLL;
    pCmdUI->Enable(::GetKeyState(vk) & 1);
}

// The static splitter that holds the active view, if any.
static CSplitterWnd* active_splitter(CView* pView) {
    if (!pView)
        return nullptr;
    return dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(pView->m_hWnd)));
}

void CFrameWnd::OnUpdateNextPane(CCmdUI* pCmdUI) {
    CSplitterWnd* pSplitter = active_splitter(m_pViewActive);
    pCmdUI->Enable(pSplitter && pSplitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}

void CFrameWnd::OnNextPane(UINT nID) {
    if (CSplitterWnd* pSplitter = active_splitter(m_pViewActive))
        pSplitter->ActivateNext(nID == ID_PREV_PANE);
}

// ---- prompts ---------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    rMessage = AfxLoadFrameworkString(nID);
    if (int end = rMessage.Find('\n'); end >= 0)
        rMessage = rMessage.Left(end);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT nIDLast = m_nIDLastMessage;
    CString message;
    if (wParam != 0)
        GetMessageString(wParam, message);
    else if (const char* text = FarPtrTo<const char>(lParam))
        message = text;
    if (CWnd* pBar = GetMessageBar())
        pBar->SetWindowText(message);
    m_nIDLastMessage = wParam;
    m_nIDTracking = wParam;
    return static_cast<LRESULT>(nIDLast);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    // A closed menu (flags 0xFFFF and no menu), a popup or a separator shows
    // the idle prompt; a command item its own.
    if ((nFlags == 0xFFFF && hSysMenu == 0) || (nFlags & (res::ITEM_POPUP | res::ITEM_SEPARATOR)) || nItemID == 0)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    else
        m_nIDTracking = nItemID;
    SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(m_nIDTracking));
}
