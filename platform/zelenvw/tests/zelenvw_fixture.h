// A fresh machine per test, with helpers to set the environment library's
// machine settings.
#pragma once

#include "machine_fixture.h"

#include "win/dos.h"

#include <filesystem>
#include <fstream>
#include <string>

class ZelenvTest : public w16test::MachineTest {
protected:
    // Adds "name=value" to the [zelenvw] section of the machine's settings
    // (the section goes last, made by the first call).
    void set_setting(const std::string& name, const std::string& value) {
        std::ofstream out(std::filesystem::path(root()) / "machine.ini", std::ios::app);
        if (!m_section_added)
            out << "\r\n[zelenvw]\r\n";
        m_section_added = true;
        out << name << "=" << value << "\r\n";
        out.close();
        dos::reset_machine();
        dos::machine_root();
    }

private:
    bool m_section_added { false };
};
