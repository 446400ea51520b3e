// CColorDialog: the window layer's colour dialog from an initial colour.
#pragma once

#include "mfc/dialog.h"

#include "win/commdlg.h"

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    CHOOSECOLOR m_cc{};

    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    int DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }

    // The custom colours the dialogs of the program share.
    static COLORREF clrSavedCustom[16];
};
