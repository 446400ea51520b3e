// The sample's application: its single-document template, the recent-file
// list, the shell's open, and the file named on the command line.
#pragma once

#include "afxwin.h"

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp("Sample") {}
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
