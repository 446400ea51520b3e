// bookc as a user meets it: what it refuses before writing anything, and
// the plain messages it gives for files and records it cannot take.
#include "book_fixture.h"
#include "run_program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace librane_test {
namespace {

namespace fs = std::filesystem;

// Runs the built bookc program on small files in a scratch directory and checks its exit status,
// its messages and what is on disk afterwards. A test writes its inputs with write(), starts the
// program through bookc() and compares the returned ProgramRun, building the expected text from
// the same path() it passed in. In these tests a refused file or record gives status 1, and a bad
// build time or an output that names an input gives status 2. GOOD is a small source that
// compiles, so a refusal that follows comes from what the test changed.
const char* const GOOD = ".title T\n.docnum D1\n.topic 1 A\ntext\n";

class Bookc : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_dir = root() + "/work";
        fs::create_directories(m_dir);
    }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before bookc reads it. Binary mode keeps the bytes as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    w16test::ProgramRun bookc(const std::vector<std::string>& args) const {
        return w16test::run_program(LIBRANE_BOOKC, args, m_dir);
    }
    std::string m_dir;
};

TEST_F(Bookc, RecordsTheFormatCannotHoldAreRefusedByLine) {
    struct Case {
        std::string source;
        std::string message; // after "SOURCE:"
    } cases[] = {
        { ".title T\n.docnum D\n.topic 1 A\n.tsecurity " + std::string(245, 'S') + "\ntext\n",
          "3: .tsecurity is longer than 244 characters\n" },
        { ".title T\n.docnum D\n.topic " + std::string(300, '1') + " A\ntext\n",
          "3: the heading number is longer than 252 characters\n" },
        { ".docnum D\n.topic 1 A\ntext\n", " the book has no .title\n" },
        { "\xEF\xBB\xBF" + std::string(GOOD), "1: the source starts with a UTF-8 byte-order mark; save it without one\n" },
    };
    for (const Case& c : cases) {
        write("S.SRC", c.source);
        // Without -o the book goes beside the source as .BOO. Clearing that name first means a
        // book found below was written by this run; removing a file that is not there is no error.
        fs::remove(path("S.BOO"));
        const w16test::ProgramRun run = bookc({ path("S.SRC") });
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, path("S.SRC") + ":" + c.message);
        EXPECT_FALSE(fs::exists(path("S.BOO"))) << c.message;
    }
}

TEST_F(Bookc, AnIndexTitleTooLongForItsRecordIsRefused) {
    write("B.SRC", GOOD);
    ASSERT_EQ(bookc({ path("B.SRC") }).status, 0);
    // 248 is the first length refused; the run with 247 below shows that the limit itself is
    // accepted.
    for (std::size_t length : { 248u, 1000u }) {
        const w16test::ProgramRun run =
            bookc({ "--index", "-o", path("I.BKI"), "--title", std::string(length, 'T'), path("B.BOO") });
        EXPECT_EQ(run.status, 1) << length;
        EXPECT_EQ(run.err, "bookc: the title is longer than 247 characters\n");
        EXPECT_FALSE(fs::exists(path("I.BKI")));
    }
    ASSERT_EQ(bookc({ "--index", "-o", path("I.BKI"), "--title", std::string(247, 'T'), path("B.BOO") }).status, 0);
    const w16test::ProgramRun again = bookc({ "--index", "-o", path("J.BKI"), path("I.BKI") });
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "bookc: " + path("I.BKI") + ": a search index, not a book\n");

    // A book whose path does not fit its "BKPATH=" record.
    const std::string deep = path(std::string(240, 'd'));
    // The path is the root plus 5 for /work, 1 for a slash, 240 for this directory and 6 for
    // /B.BOO: over 247 wherever the root lies. The longest path allowed makes 7 + 247 = 254 units
    // with "BKPATH=" in front.
    fs::create_directories(deep);
    fs::copy_file(path("B.BOO"), deep + "/B.BOO");
    const w16test::ProgramRun long_path = bookc({ "--index", "-o", path("K.BKI"), deep + "/B.BOO" });
    EXPECT_EQ(long_path.status, 1);
    EXPECT_EQ(long_path.err, "bookc: " + deep + "/B.BOO: the path is longer than 247 characters\n");
    EXPECT_FALSE(fs::exists(path("K.BKI")));
}

// /dev/zero has no end, so reading it before checking the kind of file would not finish. That case
// names its output with -o, which gives the test a known place to look for a book at the end.
TEST_F(Bookc, WhatIsNotASourceIsRefusedWithTheReason) {
    fs::create_directories(path("DIR"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        { { "-o", path("Z.BOO"), "/dev/zero" }, "bookc: /dev/zero is not a regular file\n" },
        { { path("DIR") }, "bookc: " + path("DIR") + " is a directory; give the book's source file\n" },
        { { path("NONE.SRC") }, "bookc: cannot read " + path("NONE.SRC") + ": No such file or directory\n" },
    };
    for (const Case& c : cases) {
        const w16test::ProgramRun run = bookc(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, c.message);
    }
    write("HUGE.SRC", "");
    // 256 * 1024 * 1024 is 268435456, so the file is one byte over the limit. Resizing the empty
    // file saves writing that many bytes from here.
    fs::resize_file(path("HUGE.SRC"), 256u * 1024 * 1024 + 1);
    EXPECT_EQ(bookc({ path("HUGE.SRC") }).err,
              "bookc: " + path("HUGE.SRC") + " is larger than 268435456 bytes, the most a source may hold\n");
    EXPECT_FALSE(fs::exists(path("Z.BOO")));
}

TEST_F(Bookc, AnOutputNamingAnInputIsRefused) {
    write("SAME.SRC", GOOD);
    w16test::ProgramRun run = bookc({ "-o", path("SAME.SRC"), path("SAME.SRC") });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "bookc: the output " + path("SAME.SRC") + " is one of the inputs; name another with -o\n");
    EXPECT_EQ(file_text(path("SAME.SRC")), GOOD);

    ASSERT_EQ(bookc({ path("SAME.SRC") }).status, 0);
    const std::string book = file_text(path("SAME.BOO"));
    // The link has another name than the input but leads to the same file, so comparing path
    // strings would not find the clash. The bytes saved above show whether the book was
    // overwritten through the link.
    fs::create_symlink(path("SAME.BOO"), path("OTHER.BOO"));
    run = bookc({ "--index", "-o", path("OTHER.BOO"), path("SAME.BOO") });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(file_text(path("SAME.BOO")), book);
}

TEST_F(Bookc, TheBuildTimeIsValidated) {
    write("B.SRC", GOOD);
    // A case sets the option or the variable, not both. The number of twenty nines does not fit in
    // 64 bits, so it checks that an overflow is refused and not wrapped; 0, the start of 1970, is
    // accepted.
    struct Case {
        const char* built;    // --built, or nullptr for none
        const char* epoch;    // SOURCE_DATE_EPOCH, or nullptr for unset
        const char* message;  // "" when the book is written
    } cases[] = {
        { "garbage", nullptr, "bookc: --built takes MM/DD/YY HH:MM:SS, not \"garbage\"\n" },
        { "13/01/99 00:00:00", nullptr, "bookc: --built takes MM/DD/YY HH:MM:SS, not \"13/01/99 00:00:00\"\n" },
        { "12/31/99 23:59:59", nullptr, "" },
        { nullptr, "abc", "bookc: SOURCE_DATE_EPOCH is not a number of seconds since 1970 up to 2099: \"abc\"\n" },
        { nullptr, "-5", "bookc: SOURCE_DATE_EPOCH is not a number of seconds since 1970 up to 2099: \"-5\"\n" },
        { nullptr, "99999999999999999999", "bookc: SOURCE_DATE_EPOCH is not a number of seconds since 1970 up to "
                                           "2099: \"99999999999999999999\"\n" },
        { nullptr, "0", "" },
    };
    for (const Case& c : cases) {
        if (c.epoch)
            ::setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
        std::vector<std::string> args { "-o", path("B.BOO"), path("B.SRC") };
        if (c.built)
            args.insert(args.begin(), { "--built", c.built });
        // The 12/31/99 case leaves a book behind, which the "abc" case after it would otherwise
        // find and fail on.
        fs::remove(path("B.BOO"));
        const w16test::ProgramRun run = bookc(args);
        ::unsetenv("SOURCE_DATE_EPOCH");
        EXPECT_EQ(run.err, c.message);
        // An empty message stands for success, so its first character decides both the status and
        // whether the book must exist.
        EXPECT_EQ(run.status, *c.message ? 2 : 0) << c.message;
        EXPECT_EQ(fs::exists(path("B.BOO")), !*c.message) << c.message;
    }
}

} // namespace
} // namespace librane_test
