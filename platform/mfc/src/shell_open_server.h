// The shell's open of a file into a running program: a hidden window that
// answers the DDE conversation on the program's name and the topic "system"
// and opens the file an [open("path")] execute names.
#pragma once

#include "mfc/string.h"

#include <memory>

class CWnd;

namespace mfc::detail {

class ShellOpenServer {
public:
    explicit ShellOpenServer(LPCSTR lpszAppName);
    ~ShellOpenServer();
    ShellOpenServer(const ShellOpenServer&) = delete;
    ShellOpenServer& operator=(const ShellOpenServer&) = delete;

private:
    std::unique_ptr<CWnd> m_window;
};

// The path of one [open("path")] command, or an empty text when the
// commands are anything else.
CString shell_open_path(LPCSTR lpszCommands);

} // namespace mfc::detail
