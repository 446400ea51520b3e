// CColorDialog: the colour dialog from an initial colour, with the custom
// colours the program's colour dialogs share.
#include "mfc/color_dialog.h"

// Runs the system colour dialog on a CHOOSECOLOR filled by the constructor. The custom colours
// live in one static array, so changes made there show in the next dialog.
IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

COLORREF CColorDialog::clrSavedCustom[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = clrSavedCustom;
    m_cc.Flags = dwFlags;
    // Zero, which is also black, leaves CC_RGBINIT unset here.
    if (clrInit != 0) {
        m_cc.rgbResult = clrInit;
        m_cc.Flags |= CC_RGBINIT;
    }
}

int CColorDialog::DoModal() {
    m_cc.hwndOwner = PreModal();
    const BOOL chosen = ::ChooseColor(&m_cc);
    PostModal();
    // ChooseColor returns zero for an error as well as for a cancel, so both give IDCANCEL.
    return chosen ? IDOK : IDCANCEL;
}
