// LoadLibrary, GetProcAddress, FreeLibrary, GetModuleHandle and
// GetModuleFileName over the module table.
#include <windows.h>

#include "machine_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using AddFn = int (*)(int, int);
using AnswerFn = int (*)();

// Instance handles may come from the desktop: a fresh machine root each.
class Modules : public w16test::MachineTest {};

TEST_F(Modules, NameFormsFindTheLibraryInTheProgramDirectory) {
    // Each pass ends with FreeLibrary, so its load is given back before the next spelling is
    // tried.
    for (const char* name : { "TINYMOD.DLL", "tinymod", "TinyMod.dll", "libtinymod.so" }) {
        SCOPED_TRACE(name);
        HINSTANCE h = LoadLibrary(name);
        // LoadLibrary returns values up to 32 as error codes, so only a larger one is a handle.
        ASSERT_GT(h, 32);
        // GetProcAddress returns an untyped entry, and the compiler cannot check the cast: AddFn
        // has to match the library's own signature.
        auto add = reinterpret_cast<AddFn>(GetProcAddress(h, "TINYADD"));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add(2, 3), 5);
        // Entry names are tried as given, upper- and lower-cased.
        EXPECT_NE(GetProcAddress(h, "tinyadd"), nullptr);
        auto answer = reinterpret_cast<AnswerFn>(GetProcAddress(h, "TINY_ANSWER"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
        EXPECT_EQ(GetProcAddress(h, "NoSuchEntry"), nullptr);
        EXPECT_TRUE(FreeLibrary(h));
    }
}

TEST_F(Modules, LoadsAreCountedAndHandlesKnown) {
    HINSTANCE a = LoadLibrary("TINYMOD.DLL");
    HINSTANCE b = LoadLibrary("tinymod");
    ASSERT_GT(a, 32);
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetModuleHandle("TINYMOD"), a);
    EXPECT_EQ(GetModuleHandle("tinymod.dll"), a);
    // Two loads gave one handle with a count of two. The first free leaves the entries reachable,
    // the second unloads, and the third has nothing left to release.
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_NE(GetProcAddress(a, "TINYADD"), nullptr); // one load left
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_FALSE(FreeLibrary(a));
    EXPECT_EQ(GetProcAddress(a, "TINYADD"), nullptr);
    EXPECT_FALSE(FreeLibrary(GetModuleHandle(nullptr))); // the program is not a loaded library
}

TEST_F(Modules, FailuresGiveWindowsErrorValues) {
    struct Case {
        const char* name;
        HINSTANCE expected;
    };
    // An error code comes back in place of a handle: 2 is file not found, 11 a bad format. Names
    // with a directory part get 2 as well.
    const Case cases[] = {
        { "NOSUCH.DLL", 2 }, { "", 2 }, { "..\\TINYMOD.DLL", 2 }, { "/tmp/libtinymod.so", 2 }, { "W16BOGUS.DLL", 11 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadLibrary(c.name), c.expected) << c.name;
}

TEST_F(Modules, CurrentDirectoryIsNeverSearched) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("w16-cwd-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A real module is put there under the lib*.so form of the name, so the 2 expected below
    // cannot be blamed on a bad file.
    fs::copy_file(W16_TINY_MODULE, dir / "libelsewhere.so", fs::copy_options::overwrite_existing);
    fs::path before = fs::current_path();
    fs::current_path(dir);
    HINSTANCE h = LoadLibrary("ELSEWHERE.DLL");
    // The old directory is restored and the copy removed before the result is checked, so later
    // tests do not start in a deleted directory.
    fs::current_path(before);
    fs::remove_all(dir);
    EXPECT_EQ(h, 2);
}

TEST_F(Modules, ResourcesFoundThroughTheirOwnModule) {
    HINSTANCE h = LoadLibrary("TINYMOD");
    ASSERT_GT(h, 32);
    char buf[64];
    // The result counts characters without the terminator: "from the library" has 16.
    EXPECT_EQ(LoadString(h, 1, buf, sizeof buf), 16);
    EXPECT_STREQ(buf, "from the library");
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 1, buf, sizeof buf), 0); // the program has no such string
    auto instance = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(h, "tiny_instance"));
    ASSERT_NE(instance, nullptr);
    // The library's own idea of its instance must be the handle the loader gave out, or its
    // resource lookups would go to another module.
    EXPECT_EQ(instance(), h);
    FreeLibrary(h);
    EXPECT_EQ(LoadString(h, 1, buf, sizeof buf), 0);
}

TEST_F(Modules, ALibraryUnderALaterMachineRootGetsAnInstanceOfItsOwn) {
    // The program's instance was given under this root; the next root's
    // desktop hands out its values afresh.
    const HINSTANCE program = GetModuleHandle(nullptr);
    // Calling the fixture's steps by hand swaps the machine root in the middle of a test. The
    // framework calls TearDown once more at the end, for the second root.
    TearDown();
    SetUp();
    HINSTANCE h = LoadLibrary("TINYMOD");
    ASSERT_GT(h, 32);
    // With values handed out afresh, the library could receive the number the program already
    // holds; LoadString could then not tell the two string tables apart.
    EXPECT_NE(h, program);
    EXPECT_EQ(GetModuleHandle(nullptr), program);
    char buf[64];
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 1, buf, sizeof buf), 0)
        << "the program's table stays its own";
    FreeLibrary(h);
}

class ModuleFileName : public w16test::MachineTest {};

TEST_F(ModuleFileName, DosFormWithUpperCaseModuleName) {
    char buf[260];
    int n = GetModuleFileName(0, buf, sizeof buf);
    ASSERT_GT(n, 0);
    std::string program(buf, static_cast<std::size_t>(n));
    EXPECT_TRUE(program.starts_with("Z:\\")) << program;
    EXPECT_TRUE(program.ends_with("\\WIN_KERNEL_TESTS.EXE")) << program;

    HINSTANCE h = LoadLibrary("tinymod");
    ASSERT_GT(h, 32);
    n = GetModuleFileName(h, buf, sizeof buf);
    std::string library(buf, static_cast<std::size_t>(n));
    // Everything before the last backslash is the directory, so Z:\DIR\WIN_KERNEL_TESTS.EXE would
    // lead to Z:\DIR\TINYMOD.DLL.
    EXPECT_EQ(library, program.substr(0, program.rfind('\\')) + "\\TINYMOD.DLL");
    // Four bytes hold three characters and the terminator, and the result counts the characters
    // copied.
    EXPECT_EQ(GetModuleFileName(h, buf, 4), 3);
    EXPECT_STREQ(buf, "Z:\\");
    FreeLibrary(h);
    EXPECT_EQ(GetModuleFileName(h, buf, sizeof buf), 0);
}

TEST_F(ModuleFileName, WindowsDirectoryAndMulDiv) {
    char buf[32];
    // On success the terminator is not counted, giving 10. The size needed, reported for a short
    // buffer, includes it, giving 11.
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_EQ(GetWindowsDirectory(buf, 5), 11u); // too small: the size needed
    EXPECT_EQ(GetSystemDirectory(buf, sizeof buf), 17u);
    EXPECT_STREQ(buf, "C:\\WINDOWS\\SYSTEM");

    struct Case {
        int n, num, den, expected;
    };
    // Halves round away from zero: 10*3/4 is 7.5 and gives 8, -10/4 is -2.5 and gives -3. A zero
    // divisor or a result beyond 32 bits, such as 2^30*4/2 = 2^31, gives -1. In the last row only
    // the product overflows, so it has to be formed in a wider type.
    const Case cases[] = {
        { 10, 3, 4, 8 },   { 10, 1, 4, 3 },          { -10, 1, 4, -3 },  { 5, 1, 2, 3 },
        { -5, 1, 2, -3 },  { 1 << 30, 4, 2, -1 },    { 7, 7, 0, -1 },    { 100000, 100000, 100000, 100000 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

} // namespace
