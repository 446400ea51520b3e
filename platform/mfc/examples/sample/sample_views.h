// The sample's two views: the text with its marked line (printed as two
// pages), and an outline of numbered line starts beside it.
#pragma once

#include "afxwin.h"

class CSampleDoc;

class CTextView : public CView {
    DECLARE_DYNCREATE(CTextView)
public:
    CSampleDoc* GetDocument() const;

protected:
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    DECLARE_MESSAGE_MAP()
};

class COutlineView : public CView {
    DECLARE_DYNCREATE(COutlineView)
public:
    CSampleDoc* GetDocument() const;

protected:
    void OnDraw(CDC* pDC) override;
};
