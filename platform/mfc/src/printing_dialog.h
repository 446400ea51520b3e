// The box a print job shows while it runs: what is printing, the page, and
// Cancel, which makes the job's abort procedure stop it.
#pragma once

#include "mfc/wnd.h"

namespace mfc::detail {

class PrintingDialog : public CWnd {
public:
    // Shows the box over the main window, which is disabled meanwhile.
    explicit PrintingDialog(LPCSTR lpszDocName);
    ~PrintingDialog() override;
    void SetPage(UINT nPage);
    // TRUE once the user pressed Cancel.
    static BOOL UserAborted();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    HWND m_hWndMainDisabled{0};
};

} // namespace mfc::detail
