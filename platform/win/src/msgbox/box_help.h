// F1 in a message box with a help context: while a BoxHelp lives, F1 that
// no message filter hook of the program takes asks the program's help file
// for the context.
#pragma once

#include "win/user.h"

namespace msgbox {

class BoxHelp {
public:
    // No hook and nothing asked for a context of 0.
    explicit BoxHelp(DWORD context);
    ~BoxHelp();
    BoxHelp(const BoxHelp&) = delete;
    BoxHelp& operator=(const BoxHelp&) = delete;

private:
    DWORD m_saved_context { 0 };
    HHOOK m_saved_hook { 0 };
    bool m_hooked { false };
};

} // namespace msgbox
