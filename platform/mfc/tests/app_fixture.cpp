// The window tests' fixture: machine root, clean window manager and an
// application object made and removed around each test.
#include "app_fixture.h"

#include "win/testdriver.h"

namespace mfctest {

void AppTest::SetUp() {
    MachineTest::SetUp();
    w16drive::reset_process();
    app = std::make_unique<RecordingApp>();
}

void AppTest::TearDown() {
    if (app && app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    app.reset();
    w16drive::pump();
    CWnd::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    w16drive::reset_process();
    MachineTest::TearDown();
}

void AppTest::idle() {
    w16drive::pump();
    app->OnIdle(0);
    app->OnIdle(1);
}

} // namespace mfctest
