// The compiler run as the build runs it: reports on faulty scripts
// ("file(line): message", a failed exit, no output left behind) and the
// dependency file that makes a changed header or bitmap recompile.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the compiler through the shell on small scripts and checks its exit status, its messages
// and the files it leaves. A test calls compile(), which writes the script and its two inputs, and
// gets back a Compiled holding the exit code and the merged output; output_exists() then tells
// whether out.cpp was written. SetUp() and TearDown() create and remove the directory around each
// test, but several compile() calls within one test share it.
struct Compiled {
    int status;
    std::string output;
};

class CompilerRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_dir = fs::temp_directory_path() / ("w16rc-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    Compiled compile(const std::string& script, const std::string& options = "") {
        // Each stream is a temporary, closed at the end of its statement, so the contents are on
        // disk before the command starts.
        std::ofstream(m_dir / "BAD.RC", std::ios::binary) << script;
        std::ofstream(m_dir / "IDS.H", std::ios::binary) << "#define IDS_ONE 1\n#define NESTED (IDS_ONE + 1)\n";
        std::ofstream(m_dir / "PIC.BMP", std::ios::binary) << "BM";
        // Paths are quoted against spaces, while options go in as given, so callers quote their
        // own. Messages on stderr are merged in because popen reads only stdout.
        std::string cmd = std::string(W16RC_PATH) + " " + options + " -o '" + (m_dir / "out.cpp").string() + "' '" +
                          (m_dir / "BAD.RC").string() + "' 2>&1";
        Compiled r { -1, "" };
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p)
            return r;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            r.output += buf;
        int status = ::pclose(p);
        // A compiler ended by a signal gives -1, which matches neither the 0 nor the 1 that the
        // tests expect.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    std::string name() const { return (m_dir / "BAD.RC").string(); }
    const fs::path& dir() const { return m_dir; }
    bool output_exists() const { return fs::exists(m_dir / "out.cpp"); }

private:
    fs::path m_dir;
};

TEST_F(CompilerRuns, EachFaultNamesItsLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        { "STRINGTABLE\nBEGIN\n  1, \"one\"\n  2 missing\nEND\n", 4, "expected the string in double quotes at 'missing'" },
        { "STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", 4, "duplicate string id 1" },
        { "1 MENU\nBEGIN\n  MENUITEM \"&Open\" 5\nEND\n", 3, "expected ',' at '5'" },
        { "\n\n7 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\", 1, 0, 0, 5, 5\n  WIDGET 2\nEND\n", 6, "unknown control at 'WIDGET'" },
        { "1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", 2, "undefined name at 'WS_NOSUCH'" },
        { "1 BITMAP \"missing.bmp\"\n", 1, "cannot find the file" },
        { "#include \"IDS.H\"\n1 RCDATA\n", 2, "unknown resource type at 'RCDATA'" },
        { "STRINGTABLE\nBEGIN\n 1 \"open\n", 3, "unterminated string" },
        { "#include \"nosuch.h\"\n", 1, "cannot find include file 'nosuch.h'" },
        { "#ifdef X\n", 0, "#if without #endif" },
        { "STRINGTABLE\nBEGIN\n 70000 \"big\"\nEND\n", 3, "value does not fit in 16 bits" },
        { "1 ACCELERATORS\nBEGIN\n \"ab\", 1\nEND\n", 3, "an accelerator key is one character" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Compiled r = compile(c.script);
        EXPECT_EQ(r.status, 1);
        std::string want = name() + "(" + std::to_string(c.line) + "): " + c.message;
        // Only the start of the output is compared, so a message may go on after the expected
        // words.
        EXPECT_EQ(r.output.substr(0, want.size()), want) << r.output;
        EXPECT_FALSE(output_exists());
    }
}

TEST_F(CompilerRuns, DefinesFromAHeaderAndCommentsCompile) {
    // The lone quote inside the line comment must not open a string, and the // inside the url
    // must not start a comment. NESTED is 1 + 1, so the id is 2 | 4, which is 6.
    Compiled r = compile("#include \"IDS.H\"\n// a comment \"with quotes\n/* spanning\n lines */\n"
                    "STRINGTABLE\nBEGIN\n NESTED | 4, \"url http://x\" // trailing\nEND\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(output_exists());
}

TEST_F(CompilerRuns, DependencyFileNamesEveryInput) {
    std::string dep = (dir() / "out.d").string();
    Compiled r = compile("#include \"IDS.H\"\n1 BITMAP \"PIC.BMP\"\n", "-d '" + dep + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dep);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file has to open as a make rule does, with the output path as target and a colon.
    EXPECT_TRUE(text.starts_with((dir() / "out.cpp").string() + ":")) << text;
    // The three inputs arrive by different routes: the script from the command line, the header by
    // #include and the bitmap from a resource statement.
    for (const char* input : { "BAD.RC", "IDS.H", "PIC.BMP" })
        EXPECT_NE(text.find((dir() / input).string()), std::string::npos) << input << " in " << text;
}

} // namespace
