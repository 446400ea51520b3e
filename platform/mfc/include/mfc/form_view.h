// CFormView: a view that is a child dialog made from a resource template,
// its controls exchanged with the view's members.
#pragma once

#include "mfc/view.h"

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    // The template must make a child window (WS_CHILD). A template that
    // does not exist throws CResourceException.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // Loads the controls from the members (UpdateData(FALSE)).
    void OnInitialUpdate() override;
    // The form's dialog keys (Tab, arrows, mnemonics) for its controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    explicit CFormView(LPCSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName) {}
    explicit CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

    // The controls draw themselves.
    void OnDraw(CDC*) override {}

    LPCSTR m_lpszTemplateName;
};
