// CWaitCursor: the wait cursor for the life of the object, so it ends on
// every path out of the block, returns and exceptions included.
#pragma once

#include "mfc/win_app.h"

class CWaitCursor {
public:
    CWaitCursor() { AfxGetApp()->DoWaitCursor(1); }
    ~CWaitCursor() { AfxGetApp()->DoWaitCursor(-1); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { AfxGetApp()->DoWaitCursor(0); }
};
