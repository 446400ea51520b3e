// What the desktop keeps for every program: atoms, shared blocks, handles,
// program start and module usage.
#include "peer_fixture.h"

#include "desktop/desktop.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

using w16test::DesktopTest;

TEST_F(DesktopTest, GlobalAtomsAreCaseInsensitiveAndCounted) {
    ATOM a = GlobalAddAtom("Search Request");
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtom("SEARCH request"), a);
    EXPECT_EQ(GlobalFindAtom("search REQUEST"), a);
    char name[64];
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 14u);
    EXPECT_STREQ(name, "Search Request") << "the first spelling is kept";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Search Request"), a) << "one reference is left";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Search Request"), 0);
    EXPECT_EQ(GlobalDeleteAtom(a), a) << "no such atom any more";
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 0u);
}

TEST_F(DesktopTest, SharedMemoryIsCheckedForExistenceAndSize) {
    HGLOBAL mem = GlobalAlloc(GMEM_DDESHARE, 897);
    ASSERT_NE(mem, 0);
    EXPECT_EQ(GlobalSize(mem), 897u);
    EXPECT_TRUE(GlobalFlags(mem) & GMEM_DDESHARE);
    auto* p = static_cast<unsigned char*>(GlobalLock(mem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[896], 0) << "new blocks are zero";
    p[896] = 0x5A;
    EXPECT_FALSE(GlobalUnlock(mem));
    ASSERT_EQ(GlobalReAlloc(mem, 2000, GMEM_MOVEABLE), mem);
    EXPECT_EQ(GlobalSize(mem), 2000u);
    p = static_cast<unsigned char*>(GlobalLock(mem));
    EXPECT_EQ(p[896], 0x5A) << "a grown block keeps its bytes";
    GlobalUnlock(mem);
    EXPECT_EQ(GlobalFree(mem), 0);
    EXPECT_EQ(GlobalFree(mem), mem);
    EXPECT_EQ(GlobalLock(mem), nullptr);
    EXPECT_EQ(GlobalSize(mem), 0u);
    EXPECT_EQ(GlobalFree(0x2FFF), 0x2FFF) << "a forged shared handle";
}

TEST_F(DesktopTest, HandlesComeRoundRobinSoAFreedValueIsNotSoonReused) {
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    std::set<HWND> windows;
    std::set<HGLOBAL> blocks;
    std::set<ATOM> atoms;
    for (int i = 0; i < 100; ++i) {
        HWND h = CreateWindow("Plain", "", WS_OVERLAPPED, 0, 0, 1, 1, 0, 0, 0, nullptr);
        EXPECT_TRUE(windows.insert(h).second) << "window handle " << h << " came back";
        DestroyWindow(h);
        HGLOBAL m = GlobalAlloc(GMEM_SHARE, 4);
        EXPECT_TRUE(blocks.insert(m).second) << "memory handle " << m << " came back";
        GlobalFree(m);
        ATOM a = GlobalAddAtom(("atom " + std::to_string(i)).c_str());
        EXPECT_TRUE(atoms.insert(a).second) << "atom " << a << " came back";
        GlobalDeleteAtom(a);
    }
}

TEST_F(DesktopTest, WinExecResultsBelow32ForFailures) {
    std::filesystem::create_directories(drive_c() + "/TOOLS");
    {
        std::ofstream script(drive_c() + "/TOOLS/NOTEXE");
        script << "not a program\n";
    }
    ::chmod((drive_c() + "/TOOLS/NOTEXE").c_str(), 0755);
    // Batch files, DOS programs and scripts are not started, even when the
    // host could run the file through an interpreter line.
    for (const char* name : { "SETUP.BAT", "PROG.COM", "FIX.KVS" }) {
        const std::string file = drive_c() + "/TOOLS/" + name;
        std::ofstream(file) << "#!/bin/sh\ntouch " << drive_c() << "/RAN\n";
        ::chmod(file.c_str(), 0755);
    }
    struct Case {
        const char* command;
        UINT result;
    };
    const Case cases[] = {
        { "NOSUCHPROGRAM.EXE arg", 2 },
        { "", 2 },
        { "C:\\NODIR\\PROG.EXE", 3 },
        { "C:\\TOOLS\\MISSING.EXE", 2 },
        { "C:\\TOOLS\\NOTEXE", 11 },
        { "C:\\TOOLS\\SETUP.BAT /Q", 11 },
        { "C:\\TOOLS\\prog.com", 11 },
        { "C:\\TOOLS\\FIX.Kvs", 11 },
        { "C:\\TOOLS\\NOSUCH.BAT", 11 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinExec(c.command, SW_SHOWNORMAL), c.result) << c.command;
    EXPECT_EQ(WinExec(nullptr, SW_SHOW), 2u);
    EXPECT_FALSE(std::filesystem::exists(drive_c() + "/RAN"));
}

TEST_F(DesktopTest, GetModuleUsageFollowsTheStartedProgram) {
    Peer a = start("Alpha");
    EXPECT_EQ(GetModuleUsage(a.instance), 1);
    PostMessage(a.hwnd, PEER_QUIT, 0, 0);
    int usage = 1;
    for (int i = 0; i < 300 && usage; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        usage = GetModuleUsage(a.instance);
    }
    EXPECT_EQ(usage, 0);
    EXPECT_EQ(GetModuleUsage(0x1FF0), 0) << "an instance nobody has";
}

TEST_F(DesktopTest, DesktopDirectoryIsPrivateToTheUser) {
    GlobalAddAtom("touch");
    std::string dir = root() + "/.desktop/" + std::to_string(::geteuid());
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

// The shared folder above the users' own is sticky and open to every user,
// like /tmp, whatever the umask; anything else in its place is refused and
// the program runs alone.
TEST_F(DesktopTest, SharedDesktopFolderIsStickyForEveryUser) {
    const std::string shared = root() + "/.desktop";
    auto mode_of = [](const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    mode_t old_mask = ::umask(022);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool joins;
    };
    const Case cases[] = {
        { "made fresh", [] {}, true },
        { "left 1755 by an earlier start", [&] { std::filesystem::create_directory(shared); ::chmod(shared.c_str(), 01755); }, true },
        { "a link to a sticky folder", [&] {
              std::filesystem::create_directory(root() + "/elsewhere");
              ::chmod((root() + "/elsewhere").c_str(), 01777);
              std::filesystem::create_directory_symlink(root() + "/elsewhere", shared);
          }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w16drive::reset_process();
        std::filesystem::remove_all(shared);
        std::filesystem::remove_all(root() + "/elsewhere");
        c.prepare();
        bool joined = !desktop::directory().empty();
        EXPECT_EQ(joined, c.joins);
        if (c.joins) {
            EXPECT_EQ(mode_of(shared), 01777u);
        }
    }
    w16drive::reset_process();
    ::umask(old_mask);
}

// A program killed in the middle of writing the state file must not make
// the desktop forget the leases of the programs that still run.
TEST_F(DesktopTest, AWriterKilledMidWriteLosesNoLease) {
    HWND mine = own_window("mine");
    ASSERT_NE(mine, 0);
    // Atoms make the state larger than any other file the program writes
    // before it joins the desktop (the machine's settings).
    for (char c = 'A'; c <= 'L'; ++c)
        GlobalAddAtom(std::string(250, c).c_str());
    std::string peer = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/w16peer";
    pid_t child = ::fork();
    if (child == 0) {
        // The file-size limit ends the program with SIGXFSZ once its first
        // write of the state passes 2 KB.
        rlimit limit { 2048, 2048 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execl(peer.c_str(), "w16peer", "Killed", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    Peer other = start("Other");

    ASSERT_NE(other.hwnd, 0);
    auto lease = [](HWND h) { return (h - desktop::WINDOW_FIRST) / desktop::WINDOW_LEASE; };
    EXPECT_NE(lease(other.hwnd), lease(mine)) << "the other program was given this one's handles";
    char text[16] = {};
    GetWindowText(other.hwnd, text, sizeof text);
    EXPECT_STREQ(text, "Other");
}

// The process id is kept after it was first asked for: a forked child must
// still see its own, not its parent's.
TEST_F(DesktopTest, AForkedChildKnowsItsOwnProcessId) {
    ASSERT_EQ(desktop::own_pid(), ::getpid());
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(desktop::own_pid() == ::getpid() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child was given its parent's id";
    EXPECT_EQ(desktop::own_pid(), ::getpid());
}
