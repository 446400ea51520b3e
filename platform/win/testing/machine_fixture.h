// A test fixture that gives every test a fresh, empty machine root of its own
// (W16_MACHINE pointed at a new temporary directory), removed afterwards, and
// the answerer of message boxes reset and answering.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace w16test {

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of the machine root and of drive C:.
    const std::string& root() const { return m_root; }
    std::string drive_c() const;
    // Writes a host file below the machine root's drive C: ("DIR/NAME.TXT").
    void write_host_file(const std::string& rel, const std::string& bytes) const;
    std::string read_host_file(const std::string& rel) const;
    // Maps a drive letter to a host directory (created when missing) in the
    // machine's settings and reloads the machine.
    void map_drive(char letter, const std::string& host_dir) const;

private:
    std::string m_root;
};

} // namespace w16test
