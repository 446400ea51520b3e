// Programs that call the service at the same time: every staged line and
// every registration of each of them survives.
#include "service_fixture.h"

#include "zelcopy.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zelcopy {
namespace {

class Concurrency : public testing::ServiceTest {};

constexpr int PROGRAMS = 4;
constexpr int FILES = 8;

// One calling program: stages its files one call at a time and registers
// them for its own application.
[[noreturn]] void program(int k) {
    std::string app = "App" + std::to_string(k);
    for (int i = 0; i < FILES; ++i) {
        std::string dest = "C:\\APP\\F" + std::to_string(k) + "_" + std::to_string(i) + ".DLL";
        if (ZELCOPY("C:\\SRC\\NEW.DLL", dest.c_str(), CF_STAGE, app.c_str()) != ZC_OK)
            ::_exit(1);
    }
    ::_exit(0);
}

TEST_F(Concurrency, NoProgramLosesAnotherOnesUpdates) {
    write_host_file("SRC/NEW.DLL", "new");
    write_host_file("APP/KEEP.TXT", "");
    // Prepare the stage once, so that every program starts from the same
    // state.
    ASSERT_EQ(ZELCOPY("C:\\SRC\\NEW.DLL", "C:\\APP\\KEEP.TXT", 0, ""), ZC_OK);

    std::vector<pid_t> children;
    for (int k = 0; k < PROGRAMS; ++k) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            program(k);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::string log = stage_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), PROGRAMS * FILES) << log;
    for (int k = 0; k < PROGRAMS; ++k) {
        for (int i = 0; i < FILES; ++i) {
            std::string dest = "|C:\\APP\\F" + std::to_string(k) + "_" + std::to_string(i) + ".DLL|";
            EXPECT_NE(log.find(dest), std::string::npos) << dest;
        }
    }
    std::vector<char> names(1024);
    uint16_t size = static_cast<uint16_t>(names.size());
    ASSERT_EQ(ZELQUERYAPPNAMES(names.data(), &size), ZC_OK);
    int apps = 0;
    for (const char* p = names.data(); *p; p += std::strlen(p) + 1)
        ++apps;
    EXPECT_EQ(apps, PROGRAMS);
    EXPECT_EQ(read_host_file("AUTOEXEC.BAT"), testing::UPDATER_LINE + testing::AUTOEXEC_BEFORE);
}

} // namespace
} // namespace zelcopy
