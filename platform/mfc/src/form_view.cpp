// CFormView: a child dialog made from its template in a frame's pane, joined
// to the document like any view, with the dialog keys for its controls.
#include "mfc/form_view.h"

#include "mfc/create_context.h"
#include "mfc/dialog.h"
#include "mfc/document.h"
#include "mfc/exceptions.h"
#include "mfc/frame_wnd.h"
#include "mfc/module_state.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
    if (!mfc::detail::dialog_template_exists(m_lpszTemplateName))
        AfxThrowResourceException();
    mfc::detail::set_dialog_being_made(this);
    HWND hWnd =
        ::CreateDialogParam(AfxGetResourceHandle(), m_lpszTemplateName,
                            pParentWnd ? pParentWnd->m_hWnd : HWND(0), mfc::detail::dialog_procedure, 0);
    const bool reached = mfc::detail::dialog_being_made() != this;
    mfc::detail::set_dialog_being_made(nullptr);
    if (!hWnd) {
        // A form that was reached and then destroyed has deleted itself at
        // its WM_NCDESTROY; one never reached goes now, as a view that
        // failed in WM_CREATE does.
        if (!reached)
            PostNcDestroy();
        return FALSE;
    }
    if (!reached) {
        ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    // The frame's pane id, place and border, as any view has them.
    ::SetWindowWord(m_hWnd, GWW_ID, static_cast<WORD>(nID));
    ModifyStyle(0, dwStyle & WS_BORDER);
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // The dialog keys would take every key: the frame's accelerators first.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->PreTranslateMessage(pMsg))
        return TRUE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}
