// The sample's start: profile settings, the document template, a new
// document or the file the command line names, and the shell's open.
#include "sample_app.h"

#include "sample_doc.h"
#include "sample_frame.h"
#include "sample_ids.h"
#include "sample_views.h"

BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

BOOL CSampleApp::InitInstance() {
    LoadStdProfileSettings();
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleFrame),
                                          RUNTIME_CLASS(CTextView)));
    EnableShellOpen();
    if (m_lpCmdLine && *m_lpCmdLine)
        return OpenDocumentFile(m_lpCmdLine) != nullptr;
    OnFileNew();
    return m_pMainWnd != nullptr;
}
