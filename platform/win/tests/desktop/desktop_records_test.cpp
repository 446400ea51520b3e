// What the desktop keeps for every program: atoms, shared blocks, handles,
// program start and module usage.
#include "peer_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinExec(c.command, SW_SHOWNORMAL), c.result) << c.command;
    EXPECT_EQ(WinExec(nullptr, SW_SHOW), 2u);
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
