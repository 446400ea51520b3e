// A program started from a Linux shell: its arguments become the command
// line, host paths in their DOS form.
#include "peer_fixture.h"

#include "win/dos.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

using w16test::DesktopTest;

// The spawned program titles its window with the command line it got, so finding a window by the
// expected title checks the whole conversion.
TEST_F(DesktopTest, ShellArgumentsBecomeTheCommandLineWithDosPaths) {
    write_host_file("DOCS/A.BOO", "book");
    std::string host = drive_c() + "/DOCS/A.BOO";
    // w16peer is looked for beside the test binary, so the working directory does not matter.
    std::string exe = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "w16peer").string();
    std::string plain = "plain";
    std::string missing = "/no/such/file";
    char* argv[] = { exe.data(), host.data(), plain.data(), missing.data(), nullptr };
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    // Of the two paths only host names an existing file, and only it is expected in DOS form.
    std::string expected = dos::dos_from_host(host) + " plain /no/such/file";
    HWND hwnd = w16drive::find_window("W16Peer", expected.c_str());
    EXPECT_NE(hwnd, 0) << "no window titled " << expected;
    // Both branches tell the child to end, because waitpid below has no time limit.
    if (hwnd) {
        HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
        EXPECT_GE(instance, 32);
        EXPECT_EQ(GetModuleUsage(instance), 1);
        PostMessage(hwnd, PEER_QUIT, 0, 0);
    } else {
        ::kill(pid, SIGTERM);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
}
