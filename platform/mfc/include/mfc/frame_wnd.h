// CFrameWnd: a top-level frame with its control bars and view pane, the
// active view and document, command routing and status-line prompts.
#pragma once

#include "mfc/create_context.h"
#include "mfc/wnd.h"
#include "win/shell.h"

class CDocument;
class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd() = default;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // The frame of a document template: title from the first part of string
    // nIDResource, menu and accelerators of that id, views from the context.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // Places the control bars along the edges and the pane in what is left.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Makes the views of a new or reopened document run their first update.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The status bar prompts go to (the child AFX_IDW_STATUS_BAR), or nullptr.
    virtual CWnd* GetMessageBar();
    // The text of a prompt: the string's part before its first line feed.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strTitle;              // the application's part of the caption
    BOOL m_bAutoMenuEnable { TRUE }; // disable commands without a handler

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnSetFocus(CWnd* pOldWnd);
    // Files dropped on the frame open as documents, one after the other.
    void OnDropFiles(HDROP hDropInfo);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);
    void OnToggleBar(UINT nID);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    void OnUpdateNextPane(CCmdUI* pCmdUI);
    void OnNextPane(UINT nID);

    CView* m_pViewActive { nullptr };
    UINT m_nIDTracking { AFX_IDS_IDLEMESSAGE }; // the prompt to show
    UINT m_nIDLastMessage { 0 };                 // the prompt shown last
    HACCEL m_hAccelTable { 0 };

    DECLARE_MESSAGE_MAP()
};
