// Test fixture of the network-accounts provider: a machine root with
// domains made by netadmin (password on its standard input) and the
// provider loaded as NETAPI.DLL, as its callers load it.
#pragma once

#include "machine_fixture.h"
#include "netapi.h"

#include "win/dos.h"
#include "win/kernel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace netapi_test {

struct AdminRun {
    int status { -1 };
    std::string out;
    std::string err;
};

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
        const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "netadmin").string();
        const std::string in = root() + "/admin.in", out = root() + "/admin.out", err = root() + "/admin.err";
        std::ofstream(in, std::ios::binary) << input;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(in.c_str(), O_RDONLY), 0);
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            std::vector<char*> argv { const_cast<char*>(program.c_str()) };
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        AdminRun r { WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err) };
        std::filesystem::remove(in);
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return r;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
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
