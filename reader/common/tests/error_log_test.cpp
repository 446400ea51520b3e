// Failure reports: the box shown and the error log's bytes before and after.
#include "common/error_report.h"
#include "common/message_box.h"
#include "common/message_text.h"

#include "machine_fixture.h"
#include "win/testdriver.h"

#include <win/dos.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <string>

namespace {

// Monday, December 21, 2026, 21:05:09 UTC.
std::time_t fixed_clock() { return 1797887109; }

// The time of fixed_clock as the log writes it, which holds only while the time zone is UTC.
const std::string STAMP = "Monday, December 21, 21:05:09, 2026";
// Begins with a line end because a blank line separates the stamp from the description.
const std::string BOOK_HEADER = "\r\nFileDescription-\tLexaret for Windows Book Window\r\nFileVersion-    \t1.0.001\r\n";

// Runs each test in C:\WORK with a fixed clock and the book window's identity, so that log entries
// can be compared byte for byte.
class ErrorLog : public w16test::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        setenv("TZ", "UTC", 1);
        // The C library takes up the changed TZ here; without UTC the hour in STAMP would depend
        // on the host.
        tzset();
        SetReportClock(fixed_clock);
        SetReportIdentity(BOOK_WINDOW_REPORTS);
        ASSERT_EQ(dos::make_dir("C:\\WORK"), dos::ERR_OK);
        // The reports name no directory for the log, and the tests look for it here, in the
        // current one.
        ASSERT_EQ(dos::change_dir("C:\\WORK"), dos::ERR_OK);
    }
    void TearDown() override
    {
        // The clock was set through a free function, not in this object, so it has to be taken
        // back by hand.
        SetReportClock(nullptr);
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    // The result of the read is not looked at; a failed read shows up in the text the caller
    // compares.
    static std::string log()
    {
        std::string bytes;
        dos::read_binary_file("C:\\WORK\\VQXERROR.LOG", bytes);
        return bytes;
    }
    // The name is in lower case and log() uses upper case; DOS file names do not distinguish the
    // two.
    static void set_log(const std::string& bytes) { ASSERT_EQ(dos::write_binary_file("C:\\WORK\\vqxerror.log", bytes), dos::ERR_OK); }

    // One old entry as the log holds it, CR LF.
    static std::string old_entry(int n)
    {
        // The number appears in two places, so a comparison shows which entries were kept and in
        // what order.
        return "***Begin New Entry***\r\nold stamp\r\n\r\nFileDescription-\tx\r\nFileVersion-    \t1\r\nSubSystemRC     \t"
            + std::to_string(n) + "\r\nSourceFile-     \tvqxold\r\nLine number-    \t1\r\nBookFile-       \tb\r\nold message "
            + std::to_string(n) + "\r\n";
    }
    // Entry 1 comes first, and the log puts the newest first, so a higher number means an older
    // entry: old_log(9) is old_log(12) without its three oldest.
    static std::string old_log(int entries)
    {
        std::string text;
        for (int i = 1; i <= entries; ++i)
            text += old_entry(i);
        return text;
    }
    // Making the two objects is the whole report; no further call is needed for the box and the
    // log entry.
    static void report(const char* parameter = "c:\\books\\guide.boo")
    {
        CBookErrorReport r(26006, "vqxwmdoc", 412, parameter, -5);
        CMessageText text(r, "PIC1");
    }
};

// Repeats the values that report() passes, such as 412 and -5, so the two must be changed
// together.
const std::string NEW_ENTRY = "***Begin New Entry***\r\n" + STAMP + "\r\n" + BOOK_HEADER
    + "SubSystemRC     \t-5\r\nSourceFile-     \tvqxwmdoc\r\nLine number-    \t412\r\n"
      "BookFile-       \tc:\\books\\guide.boo\r\nThe picture PIC1 could not be shown.\r\n";

TEST_F(ErrorLog, NoLogGetsOneEntryAndTheBoxIsShown)
{
    report();
    EXPECT_EQ(log(), NEW_ENTRY);
    // Fatal, since the next line takes the first element.
    ASSERT_EQ(w16drive::shown().size(), 1u);
    const w16drive::Shown& box = w16drive::shown()[0];
    EXPECT_EQ(box.text, "The picture PIC1 could not be shown.");
    EXPECT_EQ(box.style, BOX_OK | BOX_ICONSTOP);
    // The help context is the message number given to the report.
    EXPECT_EQ(box.help_context, 26006u);
    EXPECT_EQ(box.caption, "Error") << "without the application's caption, the system's";
}

// The new entry goes in front and at most nine old ones stay, ten in total. Lines before the first
// marker belong to no entry: they are kept and do not count towards the nine. Bare LF line ends
// come back as CR LF, and a last line without an end gets one.
TEST_F(ErrorLog, KeepsTheNineNewestOldEntries)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after_new_entry;
    };
    const std::string foreign = "a line before any marker\r\n\r\n";
    const std::string long_line = std::string(1000, 'L') + "\r\n";
    const Case cases[] = {
        { "nine", old_log(9), old_log(9) },
        { "twelve", old_log(12), old_log(9) },
        { "foreign_lines_first", foreign + old_log(10), foreign + old_log(9) },
        { "no_marker", foreign + long_line, foreign + long_line },
        { "long_line_inside", old_entry(1) + long_line + std::string(300, 'x') + "\r\n", old_entry(1) + long_line + std::string(300, 'x') + "\r\n" },
        { "lf_only_and_no_last_line_end", "***Begin New Entry***\nold\nlast", "***Begin New Entry***\r\nold\r\nlast" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole log, including what the previous row's report left in it.
        set_log(c.before);
        report();
        EXPECT_EQ(log(), NEW_ENTRY + c.after_new_entry);
    }
}

// Programs reporting at the same moment each add their entry; none is lost.
TEST_F(ErrorLog, ConcurrentReportersLoseNoEntry)
{
    // Must stay at ten or below, since a report keeps only nine older entries and the expected
    // text holds them all.
    constexpr int REPORTERS = 8;
    std::vector<pid_t> children;
    for (int i = 0; i < REPORTERS; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            report();
            // Leaves the child at once, so it runs neither the fixture's teardown nor the
            // remaining tests.
            _exit(0);
        }
        children.push_back(pid);
    }
    // The log is complete only when each child has ended, so they are all waited for before it is
    // read.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The entries are identical, so the order in which the children got to the log does not
    // matter.
    std::string expected;
    for (int i = 0; i < REPORTERS; ++i)
        expected += NEW_ENTRY;
    EXPECT_EQ(log(), expected);
}

// A log that cannot be written must not keep the user from seeing the box.
TEST_F(ErrorLog, ReadOnlyLogStaysUnchanged)
{
    set_log(old_log(2));
    ASSERT_EQ(dos::set_attributes("C:\\WORK\\VQXERROR.LOG", dos::A_RDONLY), dos::ERR_OK);
    report();
    EXPECT_EQ(log(), old_log(2));
    EXPECT_EQ(w16drive::shown().size(), 1u);
}

// Checks the text in the box and in the log for messages with no, one and two inserts, both with
// and without a string in the resources.
TEST_F(ErrorLog, MessageTextForms)
{
    struct Case {
        const char* name;
        // Builds the report and the message; their constructors differ from row to row, so a row
        // carries code instead of arguments.
        std::function<void()> run;
        std::string text;
        std::uint16_t help;
    };
    const Case cases[] = {
        { "missing_string_with_parameter",
            [] { CBookErrorReport r(9999, "vqxwmdoc", 1, "c:\\b.boo", 0); CMessageText t(r, std::string("c:\\b.boo")); },
            "Unable to load Vellorin Message Text.\nPARM1           \tc:\\b.boo", 9999 },
        { "missing_string_alone",
            [] { CBookErrorReport r(9998, "vqxwmdoc", 1, "", 0); CMessageText t(r); },
            "Unable to load Vellorin Message Text.", 9998 },
        { "first_form_keeps_insert",
            [] { CBookErrorReport r(101, "vqxwmdoc", 1, "", 0); CMessageText t(r); },
            "Plain message with %1 left as it is.", 101 },
        { "insert_is_not_scanned_again",
            [] { CBookErrorReport r(100, "vqxwmvue", 1, "", 0); CMessageText t(r, "%2 50%", "s"); },
            "Book %2 50% and shelf s do not match.", 100 },
        { "two_inserts_missing_string",
            [] { CBookErrorReport r(9997, "vqxwmvue", 1, "", 0); CMessageText t(r, "one", "two"); },
            "Unable to load Vellorin Message Text.\nMessage Parm1:  \tone\nMessage Parm2:  \ttwo", 9997 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the boxes of earlier rows, so that exactly one is expected below.
        w16drive::reset_answerer();
        // Without this, an entry of an earlier row could satisfy the search at the end.
        dos::remove_file("C:\\WORK\\VQXERROR.LOG");
        c.run();
        ASSERT_EQ(w16drive::shown().size(), 1u);
        EXPECT_EQ(w16drive::shown()[0].text, c.text);
        EXPECT_EQ(w16drive::shown()[0].help_context, c.help);
        std::string logged = c.text;
        // The log has CR LF where the box has LF. The step of 2 passes the pair just written; a
        // smaller one would find its LF again and never end.
        for (std::size_t at = 0; (at = logged.find('\n', at)) != std::string::npos; at += 2)
            logged.replace(at, 1, "\r\n");
        EXPECT_NE(log().find(logged + "\r\n"), std::string::npos);
    }
}

// The two kinds of report differ in one line: the plain one leaves it blank, while the other names
// its parameter, after "Path-" under the bookshelf's identity.
TEST_F(ErrorLog, PlainReportAndTheBookshelfsIdentity)
{
    {
        CErrorReport r(40422, "vqxwmapp", -3, 20001, 7);
        CMessageText t(r);
    }
    EXPECT_EQ(log(), "***Begin New Entry***\r\n" + STAMP + "\r\n" + BOOK_HEADER
            + "SubSystemRC     \t7\r\nSourceFile-     \tvqxwmapp\r\nLine number-    \t-3\r\n\r\nYou must first specify a book.\r\n");
    dos::remove_file("C:\\WORK\\VQXERROR.LOG");
    // Needs no undoing, because SetUp sets the book window's identity before each test.
    SetReportIdentity(BOOKSHELF_REPORTS);
    {
        CBookErrorReport r(40421, "vqxsmapp", 9, "c:\\shelf.bks", 0);
        CMessageText t(r, "x y");
    }
    EXPECT_EQ(log(), "***Begin New Entry***\r\n" + STAMP
            + "\r\n\r\nFileDescription-\tLexaret for Windows Bookshelf\r\nFileVersion-    \t1.0.001\r\n"
              "SubSystemRC     \t0\r\nSourceFile-     \tvqxsmapp\r\nLine number-    \t9\r\n"
              "Path-           \tc:\\shelf.bks\r\nSyntax error in command line 'x y'\r\n");
}

} // namespace
