// A test machine for the file dialogs: drive C: with a BOOKS directory of a
// few files and two directories under it, and a drive D: of its own.
#pragma once

#include "machine_fixture.h"

namespace commdlg_test {

class FileMachine : public w16test::MachineTest {
protected:
    void SetUp() override;
};

} // namespace commdlg_test
