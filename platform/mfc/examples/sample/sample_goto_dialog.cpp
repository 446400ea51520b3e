// The sample's Go to Line dialog: the number is loaded into the edit when
// the dialog opens and read back, as a whole number, by OK.
#include "sample_goto_dialog.h"

#include "sample_ids.h"

CGotoLineDialog::CGotoLineDialog(CWnd* pParentWnd) : CDialog(IDD_GOTO_LINE, pParentWnd) {}

void CGotoLineDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_LINE, m_nLine);
}
