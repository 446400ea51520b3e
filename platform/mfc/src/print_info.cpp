// CPrintInfo: a print job's state with the print dialog it owns.
#include "mfc/print_info.h"

#include "mfc/print_dialog.h"

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE)) {}

CPrintInfo::~CPrintInfo() {
    if (m_pPD->m_pd.hDC)
        ::DeleteDC(m_pPD->m_pd.hDC); // a DC the dialog made that the job did not take
    delete m_pPD;
}
