// w16drive menu run as a program of its own against the test peer: the
// owner initialises its menus and gets the command; a path that does not
// exist and a greyed item choose nothing and give exit 1 with one line.
#include "peer_fixture.h"
#include "run_program.h"

#include "win/testdriver_menus.h"

#include <cstdio>

namespace {

class MenuDriveTest : public w16test::DesktopTest {
protected:
    w16test::ProgramRun drive(const std::vector<std::string>& args) {
        return w16test::run_program(w16test::built_program("w16drive"), args, root());
    }
    static std::string hex(HWND h) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(h));
        return text;
    }
    // The menu messages the peer got so far.
    static std::string log_of(HWND peer) {
        SendMessage(peer, PEER_MENU_LOG, 0, 0);
        char title[256] = {};
        GetWindowText(peer, title, sizeof title);
        return title;
    }
};

} // namespace

TEST_F(MenuDriveTest, ChoosesAnItemByItsTextsAsTheUserWould) {
    Peer peer = start("Menu peer");
    ASSERT_EQ(SendMessage(peer.hwnd, PEER_SET_MENU, 0, 0), 1);
    // Found by its title; "E&xit" matches without its '&'.
    auto run = drive({ "menu", "Menu peer", "File/Exit" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    run = drive({ "menu", hex(peer.hwnd), "file/OPEN..." }); // any case, without the accelerator text
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(log_of(peer.hwnd), "I P0 C503 I P0 C501");
}

TEST_F(MenuDriveTest, AMissingPathOrAGreyedItemChoosesNothing) {
    Peer peer = start("Menu peer");
    ASSERT_EQ(SendMessage(peer.hwnd, PEER_SET_MENU, 0, 0), 1);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        { "File/Close", "w16drive: no menu item \"File/Close\"\n" },
        { "Edit/Copy", "w16drive: no menu item \"Edit/Copy\"\n" },
        { "File", "w16drive: no menu item \"File\"\n" }, // a popup is no command
        { "File/Open.../More", "w16drive: no menu item \"File/Open.../More\"\n" },
        { "File/Print", "w16drive: the menu item \"File/Print\" is greyed or disabled\n" },
        { "File//Open...", "w16drive: bad menu path: \"File//Open...\"\n" },
    };
    for (const Case& c : cases) {
        auto run = drive({ "menu", hex(peer.hwnd), c.path });
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_EQ(run.err, c.error);
    }
    EXPECT_EQ(log_of(peer.hwnd).find('C'), std::string::npos) << "no command: " << log_of(peer.hwnd);
    EXPECT_EQ(drive({ "menu", "No such window", "File/Open..." }).status, 2);
    EXPECT_EQ(drive({ "menu", hex(peer.hwnd) }).status, 1) << "no path";
}

TEST_F(MenuDriveTest, TheSystemMenuGivesItsSystemCommand) {
    Peer peer = start("Menu peer");
    EXPECT_EQ(w16drive::choose_menu(peer.hwnd, "System/Maximize"), w16drive::MenuChoice::chosen);
    EXPECT_TRUE(w16drive::wait_idle(peer.hwnd));
    EXPECT_EQ(log_of(peer.hwnd), "I P0 S61488"); // SC_MAXIMIZE
    EXPECT_EQ(w16drive::choose_menu(peer.hwnd, "System/Maximize"), w16drive::MenuChoice::greyed) << "maximised now";
    EXPECT_EQ(w16drive::choose_menu(peer.hwnd, "Nothing/Here"), w16drive::MenuChoice::no_such_item) << "no bar at all";
    auto run = drive({ "menu", hex(peer.hwnd), "system/close" });
    EXPECT_EQ(run.status, 0) << run.err;
    for (int i = 0; i < 200 && IsWindow(peer.hwnd); ++i)
        w16drive::wait_idle(peer.hwnd, 10);
    EXPECT_FALSE(IsWindow(peer.hwnd));
}
