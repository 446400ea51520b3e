// Test fixture of the network-accounts provider: a machine root with
// domains made by netadmin (password on its standard input) and the
// provider loaded as NETAPI.DLL, as its callers load it.
#pragma once

#include "machine_fixture.h"
#include "netapi.h"
#include "run_program.h"

#include "win/dos.h"
#include "win/kernel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace netapi_test {

using AdminRun = w16test::ProgramRun;

class NetTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        m_dll = LoadLibrary("NETAPI.DLL");
        ASSERT_GT(m_dll, 32);
        wksta = reinterpret_cast<NETWKSTAGETINFOPROC>(GetProcAddress(m_dll, "netwkstagetinfo"));
        dcname = reinterpret_cast<NETGETDCNAMEPROC>(GetProcAddress(m_dll, "netgetdcname"));
        modals = reinterpret_cast<NETUSERMODALSGETPROC>(GetProcAddress(m_dll, "netusermodalsget"));
        userinfo = reinterpret_cast<NETUSERGETINFOPROC>(GetProcAddress(m_dll, "netusergetinfo"));
        passwordset = reinterpret_cast<NETUSERPASSWORDSETPROC>(GetProcAddress(m_dll, "netuserpasswordset"));
        ASSERT_TRUE(wksta && dcname && modals && userinfo && passwordset);
    }
    void TearDown() override {
        FreeLibrary(m_dll);
        MachineTest::TearDown();
    }

    // Runs netadmin with the arguments, `input` on its standard input.
    AdminRun Admin(const std::vector<std::string>& args, const std::string& input = "") const {
        return w16test::run_program(w16test::built_program("netadmin"), args, root(), input);
    }
    // Two test domains: SALES (controller SALESDC, 30 days, at least 6
    // characters, the last 2 passwords kept) with ALICE (10 days old) and
    // BOB; DEV (DEVDC, never expires) with ALICE.
    void TwoDomains() const {
        ASSERT_EQ(Admin({ "domain", "SALES", "SALESDC", "--max-age=30", "--min-length=6", "--history=2" }).status, 0);
        ASSERT_EQ(Admin({ "domain", "DEV", "devdc", "--max-age=never" }).status, 0);
        ASSERT_EQ(Admin({ "user", "SALES", "alice", "--age=10" }, "ALPHA1\n").status, 0);
        ASSERT_EQ(Admin({ "user", "SALES", "BOB" }, "BRAVO22\r\n").status, 0);
        ASSERT_EQ(Admin({ "user", "DEV", "ALICE" }, "DELTA3\n").status, 0);
    }
    // Sets a key of the machine's [netapi] settings (each call adds one).
    void Setting(const std::string& key, const std::string& value) {
        if (m_base_ini.empty())
            m_base_ini = read_host_file("../machine.ini");
        m_settings += key + "=" + value + "\r\n";
        write_host_file("../machine.ini", m_base_ini + "[netapi]\r\n" + m_settings);
        dos::reset_machine();
    }

    // Expects none of `passwords` in any file below the machine root;
    // answers how many files were looked at.
    int ExpectNoPasswordInFiles(const std::set<std::string>& passwords) const {
        int files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& pw : passwords)
                EXPECT_EQ(bytes.find(pw), std::string::npos) << pw << " in " << entry.path();
        }
        return files;
    }

    NETWKSTAGETINFOPROC wksta { nullptr };
    NETGETDCNAMEPROC dcname { nullptr };
    NETUSERMODALSGETPROC modals { nullptr };
    NETUSERGETINFOPROC userinfo { nullptr };
    NETUSERPASSWORDSETPROC passwordset { nullptr };

private:
    HINSTANCE m_dll { 0 };
    std::string m_base_ini;
    std::string m_settings;
};

} // namespace netapi_test
