// The sample's Go to Line dialog: a line number exchanged with its edit.
#pragma once

#include "afxwin.h"

class CGotoLineDialog : public CDialog {
public:
    explicit CGotoLineDialog(CWnd* pParentWnd = nullptr);
    int m_nLine{1}; // counted from 1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
