// Test helper: the kelvan program run in the test's machine root and its
// change-password dialog driven from outside with w16drive, as a user
// would; what the program printed is kept.
#pragma once

#include "run_program.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvanw_test {

class DrivenKelvan {
public:
    // Starts kelvan (no arguments: the dialog) and waits for its dialog.
    explicit DrivenKelvan(const std::string& root);
    // Cancels what is open and waits for the program to end.
    ~DrivenKelvan();
    DrivenKelvan(const DrivenKelvan&) = delete;
    DrivenKelvan& operator=(const DrivenKelvan&) = delete;

    // Runs w16drive with the arguments.
    w16test::ProgramRun Drive(const std::vector<std::string>& args) const;
    // The handle (as w16drive prints it) of kelvan's visible top-level
    // window of exactly that title, empty when there is none.
    std::string Window(const std::string& title) const;
    // The texts of a window's controls by "CLASS ID" ("EDIT 90").
    std::map<std::string, std::string> Controls(const std::string& window) const;
    // Ends the program (Cancel on the main dialog; killed when it does not
    // end within 10 seconds) and answers what it printed.
    w16test::ProgramRun Finish();

    std::string main;

private:
    std::string m_root;
    std::string m_drive_dir;
    std::unique_ptr<w16test::StartedProgram> m_program;
};

} // namespace kelvanw_test
