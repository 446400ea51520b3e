// Accelerator: a table of keys from the module's resources that choose menu
// commands of the main window (Application::InsertAccel).
#pragma once

#include "starview/res_id.h"
#include "win/user.h"

class Accelerator {
public:
    explicit Accelerator(const ResId& id);
    HACCEL GetHandle() const { return m_table; }

private:
    HACCEL m_table{ 0 };
};
