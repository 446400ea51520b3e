// The change-password dialog in the kelvan program, driven from outside
// with w16drive over two domains made by netadmin: the checks in their
// order, a change typed into the masked edits on both domains, password
// age, the domain editor, and no password left in a file or an output.
#include "driven_dialog.h"
#include "kelvanw_fixture.h"
#include "xvfb_server.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <tuple>

#include <set>

using namespace kelvanw_test;

namespace {

class DrivenDialog : public KelvanTest {
protected:
    // NORTH (30 days, at least 6 characters) and SOUTH (never expires), ALICE
    // with the same password on both, the domains of the install group.
    void TwoDomainsOfOnePassword() {
        Setting("User", "ALICE");
        ASSERT_EQ(Admin({ "domain", "NORTH", "NORTHDC", "--max-age=30", "--min-length=6", "--history=2" }).status, 0);
        ASSERT_EQ(Admin({ "domain", "SOUTH", "SOUTHDC", "--max-age=never" }).status, 0);
        ASSERT_EQ(Admin({ "user", "NORTH", "ALICE", "--age=10" }, "OLDPASS1\n").status, 0);
        ASSERT_EQ(Admin({ "user", "SOUTH", "ALICE" }, "OLDPASS1\n").status, 0);
        Profile("KORVEX", "LDomains", "NORTH SOUTH");
    }
    static void Set(const DrivenKelvan& k, const char* id, const std::string& text) {
        EXPECT_EQ(k.Drive({ "set", k.main, id, text }).status, 0) << id;
    }
    // The status bar's text, which names the field that has the focus.
    static std::string Hint(const DrivenKelvan& k) { return k.Controls(k.main)["SVSTATUSBAR 0"]; }
    // Waits for the box of that title, expects `message` among its texts
    // and answers it with `button`.
    static void AnswerBox(const DrivenKelvan& k, const char* title, const char* message, const char* button) {
        ASSERT_EQ(k.Drive({ "wait", title, "5" }).status, 0) << message;
        bool shown = false;
        for (const auto& [id, text] : k.Controls(k.Window(title)))
            shown |= text == message;
        EXPECT_TRUE(shown) << message;
        ASSERT_EQ(k.Drive({ "answer", title, button }).status, 0) << message;
    }
    // The picture of a window under docs/screens, with W16_WRITE_SCREENS=1.
    static void KeepScreen(const DrivenKelvan& k, const std::string& window, const char* name) {
        if (const char* write = std::getenv("W16_WRITE_SCREENS"); write && std::string(write) == "1") {
            EXPECT_EQ(k.Drive({ "shot", window, std::string(W16_SCREENS_DIR) + "/" + name }).status, 0);
        }
    }
    // The result window of that title once its work is done (its OK
    // enabled: the work loop enables it last), and its text; the loop may
    // take a while when hashing is slow.
    static std::pair<std::string, std::string> Result(const DrivenKelvan& k, const char* title) {
        for (int i = 0; i < 600; ++i) {
            if (const std::string window = k.Window(title); !window.empty()) {
                std::stringstream in(k.Drive({ "controls", window }).out);
                for (std::string line; std::getline(in, line);)
                    if (line.rfind("80\tBUTTON\t", 0) == 0 && line.find("\tenabled\t") != std::string::npos)
                        return { window, k.Controls(window)["EDIT 11"] };
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << title << " did not finish";
        return {};
    }
    static std::string SavedDomains() {
        char text[256] = {};
        ZELQUERYPROFILESTRING(0, "Kelvan", "Domains", "(none)", text, sizeof text - 1);
        return text;
    }
};

TEST_F(DrivenDialog, ChecksInTheirOrderWithTheirMessageAndFocus) {
    TwoDomainsOfOnePassword();
    DrivenKelvan k(root());
    ASSERT_FALSE(k.main.empty());
    EXPECT_EQ(k.Controls(k.main)["EDIT 80"], "ALICE");
    struct Case {
        const char* user;
        const char* old_pw;
        const char* new_pw;
        const char* again;
        bool deselect;
        const char* button;
        const char* message;
        const char* focus_hint;
    } cases[] = {
        { "  ", "a1", "a1", "b2", true, "120", "Please type your user id.", "Enter user id here." },
        { "alice", "same1", "SAME1", "x", true, "120", "The new password must differ from the old one.",
          "Enter the new password here." },
        { "alice", "old1", "new22", "NEW23", true, "120", "The new password and its confirmation differ.",
          "Enter the new password here again." },
        { "alice", "old1", "new22", "NEW22", true, "120", "Please select at least one domain.",
          "Select one or more domains by highlighting them." },
        { "", "", "", "", false, "30", "Please type your user id.", "Enter user id here." },
        { "bob", "x", "x", "y", true, "30", "Please select at least one domain.",
          "Select one or more domains by highlighting them." },
    };
    for (const Case& c : cases) {
        Set(k, "80", c.user);
        Set(k, "90", c.old_pw);
        Set(k, "100", c.new_pw);
        Set(k, "110", c.again);
        ASSERT_EQ(k.Drive({ "press", k.main, c.deselect ? "Deselect all" : "Select all" }).status, 0);
        // The focus leaves the fields first (to a button), so that the
        // field a check names is the one that gets it.
        ASSERT_EQ(k.Drive({ "key", k.main, "Tab", "Tab" }).status, 0);
        ASSERT_NE(Hint(k), c.focus_hint);
        ASSERT_EQ(k.Drive({ "press", k.main, c.button }).status, 0);
        AnswerBox(k, "Change Password Error", c.message, "OK");
        EXPECT_EQ(Hint(k), c.focus_hint) << c.message;
        EXPECT_TRUE(k.Window("Change Password").empty()) << "the action stopped: " << c.message;
    }
}

TEST_F(DrivenDialog, PasswordChangedOnBothDomainsNoPasswordLeftAnywhere) {
    TwoDomainsOfOnePassword();
    w16test::ProgramRun run;
    std::string result, drive_output;
    {
        DrivenKelvan k(root());
        ASSERT_FALSE(k.main.empty());
        // Typed into the masked edits: w16drive sees only the mask.
        Set(k, "90", "oldpass1");
        Set(k, "100", "newpass2");
        Set(k, "110", "NEWPASS2");
        const std::map<std::string, std::string> controls = k.Controls(k.main);
        EXPECT_EQ(controls.at("EDIT 90"), "********");
        EXPECT_EQ(controls.at("EDIT 100"), "********");
        ASSERT_EQ(k.Drive({ "press", k.main, "120" }).status, 0);
        std::string window;
        std::tie(window, result) = Result(k, "Change Password");
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(k.Controls(k.main)["SVSTATUSBAR 0"], "Done!");
        ASSERT_EQ(k.Drive({ "press", window, "OK" }).status, 0);
        EXPECT_TRUE(k.Window("Change Password").empty()) << "OK hides the result window";
        // A second change from the old password is refused on both domains.
        ASSERT_EQ(k.Drive({ "press", k.main, "120" }).status, 0);
        const std::string again = Result(k, "Change Password").second;
        EXPECT_EQ(again, "Old password is not correct on NORTH domain.\\r\\n"
                         "Old password is not correct on SOUTH domain.\\r\\n");
        ASSERT_EQ(k.Drive({ "press", window, "OK" }).status, 0);
        run = k.Finish();
    }
    EXPECT_EQ(result, "Password has been successfully changed on NORTH\\r\\n"
                      "Password has been successfully changed on SOUTH\\r\\n");
    EXPECT_EQ(run.status, 0);
    // The provider took the new password in capitals and refuses the old one.
    for (const char* dc : { "\\\\NORTHDC", "\\\\SOUTHDC" }) {
        EXPECT_EQ(passwordset(dc, "ALICE", "OLDPASS1", "OTHER33"), NETAPI_WRONG_PASSWORD) << dc;
        EXPECT_EQ(passwordset(dc, "ALICE", "newpass2", "OTHER33"), NETAPI_WRONG_PASSWORD) << dc;
        EXPECT_EQ(passwordset(dc, "ALICE", "NEWPASS2", "OTHER33"), NETAPI_OK) << dc;
    }
    const std::set<std::string> passwords { "OLDPASS1", "oldpass1", "NEWPASS2", "newpass2", "OTHER33" };
    for (const std::string& pw : passwords) {
        EXPECT_EQ(run.out.find(pw), std::string::npos) << "stdout";
        EXPECT_EQ(run.err.find(pw), std::string::npos) << "stderr";
    }
    EXPECT_GE(ExpectNoPasswordInFiles(passwords), 4);
}

TEST_F(DrivenDialog, PasswordAgeOfEachSelectedDomain) {
    TwoDomainsOfOnePassword();
    ASSERT_EQ(Admin({ "domain", "OLD", "OLDDC", "--max-age=30" }).status, 0);
    ASSERT_EQ(Admin({ "user", "OLD", "ALICE", "--age=31" }, "OLDPASS1\n").status, 0);
    Profile("KORVEX", "LDomains", "NORTH SOUTH OLD HQ");
    DrivenKelvan k(root());
    ASSERT_FALSE(k.main.empty());
    KeepScreen(k, k.main, "kelvan-dialog.png");
    ASSERT_EQ(k.Drive({ "press", k.main, "30" }).status, 0);
    const auto [window, lines] = Result(k, "Check Password Age");
    ASSERT_FALSE(window.empty());
    // 10 of 30 days, never expires, 31 of 30 days, no controller: padded to
    // the longest domain and 8 more.
    EXPECT_EQ(lines, "NORTH........10  day(s) old.\\r\\n"
                     "SOUTH........0  day(s) old.\\r\\n"
                     "OLD..........The password has expired on OLD domain.\\r\\n"
                     "HQ...........The domain controller cannot be found for HQ domain.\\r\\n");
    EXPECT_EQ(Hint(k), "Done!");
    KeepScreen(k, window, "kelvan-age.png");
    ASSERT_EQ(k.Drive({ "press", window, "OK" }).status, 0);
    EXPECT_TRUE(k.Window("Check Password Age").empty());
}

TEST_F(DrivenDialog, DomainEditorAddDeleteOkAndCancel) {
    TwoDomainsOfOnePassword();
    DrivenKelvan k(root());
    ASSERT_FALSE(k.main.empty());
    ASSERT_EQ(k.Drive({ "press", k.main, "160" }).status, 0);
    std::string editor = k.Window("Edit");
    ASSERT_FALSE(editor.empty());
    ASSERT_EQ(k.Drive({ "set", editor, "70", " hq " }).status, 0);
    ASSERT_EQ(k.Drive({ "press", editor, "Add" }).status, 0);
    EXPECT_EQ(k.Controls(editor)["EDIT 70"], "");
    ASSERT_EQ(k.Drive({ "set", editor, "70", "HQ" }).status, 0);
    ASSERT_EQ(k.Drive({ "press", editor, "Add" }).status, 0);
    AnswerBox(k, "Change Password Error", "This domain is already in the list.", "OK");
    EXPECT_EQ(k.Controls(editor)["EDIT 70"], "HQ") << "the typed text stays";
    ASSERT_EQ(k.Drive({ "press", editor, "Delete" }).status, 0);
    AnswerBox(k, "Change Password Error", "Please select at least one domain.", "OK");
    ASSERT_EQ(k.Drive({ "select", editor, "20", "NORTH" }).status, 0);
    EXPECT_EQ(k.Controls(editor)["STATIC 50"], "NORTH");
    KeepScreen(k, editor, "kelvan-domains.png");
    ASSERT_EQ(k.Drive({ "press", editor, "Delete" }).status, 0);
    EXPECT_EQ(k.Controls(editor)["STATIC 50"], "");
    EXPECT_EQ(SavedDomains(), "(none)") << "nothing saved before OK";
    ASSERT_EQ(k.Drive({ "press", editor, "OK" }).status, 0);
    EXPECT_TRUE(k.Window("Edit").empty());
    EXPECT_EQ(SavedDomains(), "SOUTH|HQ|");

    // Cancel after a change: No closes without saving, Yes stays open.
    ASSERT_EQ(k.Drive({ "press", k.main, "160" }).status, 0);
    editor = k.Window("Edit");
    ASSERT_EQ(k.Drive({ "set", editor, "70", "x1" }).status, 0);
    ASSERT_EQ(k.Drive({ "press", editor, "Add" }).status, 0);
    ASSERT_EQ(k.Drive({ "press", editor, "Cancel" }).status, 0);
    AnswerBox(k, "Save changes?", "Changes have been made. \\r\\nWould you like to save them?", "Yes");
    EXPECT_FALSE(k.Window("Edit").empty()) << "Yes keeps the editor open";
    ASSERT_EQ(k.Drive({ "press", editor, "Cancel" }).status, 0);
    AnswerBox(k, "Save changes?", "Changes have been made. \\r\\nWould you like to save them?", "No");
    EXPECT_TRUE(k.Window("Edit").empty());
    EXPECT_EQ(SavedDomains(), "SOUTH|HQ|");
    // OK without changes writes nothing.
    ZELWRITEPROFILESTRING(0, "Kelvan", "Domains", "KEPT|");
    ASSERT_EQ(k.Drive({ "press", k.main, "160" }).status, 0);
    ASSERT_EQ(k.Drive({ "press", k.Window("Edit"), "OK" }).status, 0);
    EXPECT_EQ(SavedDomains(), "KEPT|");
}

TEST_F(DrivenDialog, APasswordChangeOnAnXServer) {
    w16test::XvfbServer xvfb;
    if (!w16test::XvfbServer::installed("Xvfb") || !xvfb.start())
        GTEST_SKIP() << "no Xvfb";
    xvfb.use_for_windows();
    TwoDomainsOfOnePassword();
    DrivenKelvan k(root());
    ASSERT_FALSE(k.main.empty());
    Set(k, "90", "oldpass1");
    Set(k, "100", "newpass2");
    Set(k, "110", "newpass2");
    ASSERT_EQ(k.Drive({ "press", k.main, "120" }).status, 0);
    EXPECT_EQ(Result(k, "Change Password").second,
              "Password has been successfully changed on NORTH\\r\\n"
              "Password has been successfully changed on SOUTH\\r\\n");
    k.Finish();
    EXPECT_EQ(passwordset("\\\\NORTHDC", "ALICE", "NEWPASS2", "OTHER33"), NETAPI_OK);
}

TEST_F(DrivenDialog, KelvanPrintsThePasswordAgeAnswer) {
    TwoDomainsOfOnePassword(); // NORTH: 10 of 30 days, so 19 or 20 left; SOUTH never expires
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        { { "/AGE", "90", "25" }, 0, "0\n" },
        { { "/age", "5", "0" }, 0, "2\n" },
        { { "/AGE", "90", "0" }, 0, "1\n" },
        { { "/AGE", "90" }, 1, "" },
        { { "/AGE", "90", "-1" }, 1, "" },
        { { "/AGE", "65536", "1" }, 1, "" },
        { { "/WHAT", "1", "1" }, 1, "" },
    };
    for (const Case& c : cases) {
        const w16test::ProgramRun run = w16test::run_program(w16test::built_program("kelvan"), c.args, root());
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1];
        if (c.status != 0) {
            EXPECT_EQ(run.err, "usage: kelvan [/AGE MAXAGE ALERTDAYS]\n");
        }
    }
}

} // namespace
