// A fresh machine root, a clean window manager and an application object
// for each window test; the application records its message boxes.
#pragma once

#include "machine_fixture.h"

#include "afxwin.h"

#include <memory>
#include <string>
#include <vector>

namespace mfctest {

struct ShownBox {
    std::string text;
    UINT type;
    UINT prompt;
};

class RecordingApp : public CWinApp {
public:
    RecordingApp() : CWinApp("Test") {}
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override {
        boxes.push_back(ShownBox { lpszPrompt, nType, nIDPrompt });
        return IDOK;
    }
    std::vector<ShownBox> boxes;
};

class AppTest : public w16test::MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the app's idle work as the message loop would when the queue
    // empties: command items first, then the temporary objects.
    void idle();

    std::unique_ptr<RecordingApp> app;
};

} // namespace mfctest
