// Drives a common dialog while its modal loop runs: steps run one by one
// from a timer, each on the program's topmost window of the moment (the
// dialog, or a message box it opened), and what each message box said is
// kept. Shots of the dialog go to docs/screens when asked for.
#pragma once

#include "commdlg_machine.h"
#include "win/testdriver.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace commdlg_test {

using Step = std::function<void(HWND top)>;

class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript& then(Step step);
    // Common steps.
    DialogScript& click(int id);                      // BN_CLICKED by the control's own press
    DialogScript& set_text(int id, const char* text); // the control's text
    DialogScript& shot(const char* name);             // docs/screens/<name>.png of the topmost window
    DialogScript& answer(int id);                     // a message box's button, keeping its text
    // The texts of the message boxes answered.
    const std::vector<std::string>& boxes() const { return m_boxes; }
    bool finished() const;

private:
    static void tick(HWND, UINT, UINT, DWORD);
    std::vector<std::string> m_boxes;
};

// The text of a static of a window (the message of a message box: the
// longest static text).
std::string longest_static_text(HWND top);
std::string item_text(HWND dialog, int id);
// Clicks a point of the window in its client coordinates by mouse input.
void click_client(HWND window, POINT client);

class DialogTest : public FileMachine {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace commdlg_test
