// The clipboard between two programs of one desktop: text copied by one
// is pasted by the other, CF_TEXT and CF_OEMTEXT are converted both ways,
// and only one program at a time has it open.
#include "clipboard_text.h"
#include "peer_fixture.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using w16test::DesktopTest;

namespace {

void copy_text(HWND owner, UINT format, const std::string& text) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(format, mem), mem);
    EXPECT_TRUE(CloseClipboard());
}

std::string title_of(HWND hwnd) {
    char title[256] = {};
    GetWindowText(hwnd, title, sizeof title);
    return title;
}

} // namespace

TEST_F(DesktopTest, TextCopiedInOneProgramIsPastedInAnotherInEitherCodePage) {
    Peer peer = start("Paster");
    HWND own = own_window("Copier");
    copy_text(own, CF_TEXT, "Gr\xFC\xDF" "e"); // code page 1252
    EXPECT_EQ(GetClipboardOwner(), own);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(SendMessage(peer.hwnd, PEER_PASTE_TITLE, CF_OEMTEXT, 0), 6);
    EXPECT_EQ(title_of(peer.hwnd), "Gr\x81\xE1" "e") << "code page 437";
    EXPECT_EQ(SendMessage(peer.hwnd, PEER_PASTE_TITLE, CF_TEXT, 0), 6);
    EXPECT_EQ(title_of(peer.hwnd), "Gr\xFC\xDF" "e");

    // The other way: a peer copies OEM text, this program pastes ANSI.
    Peer oem = start("Caf\x82"); // 437: e acute
    EXPECT_EQ(SendMessage(oem.hwnd, PEER_COPY_TITLE, CF_OEMTEXT, 0), 1);
    EXPECT_EQ(GetClipboardOwner(), oem.hwnd);
    EXPECT_EQ(w16test::clipboard_text(own, CF_TEXT), "Caf\xE9");
    EXPECT_EQ(w16test::clipboard_text(own, CF_OEMTEXT), "Caf\x82");
    EXPECT_EQ(w16test::clipboard_text(own, CF_BITMAP), "(none)");
}

TEST_F(DesktopTest, OnlyOneProgramHasTheClipboardOpenUntilItClosesOrEnds) {
    Peer peer = start("Holder");
    HWND own = own_window("Waiter");
    EXPECT_EQ(SendMessage(peer.hwnd, PEER_HOLD_CLIPBOARD, 0, 0), TRUE);
    EXPECT_FALSE(OpenClipboard(own));
    EXPECT_FALSE(EmptyClipboard()) << "not open here";
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 2);
    EXPECT_EQ(SetClipboardData(CF_TEXT, mem), 0);
    GlobalFree(mem);
    PostMessage(peer.hwnd, PEER_QUIT, 0, 0);
    bool opened = false;
    for (int i = 0; i < 300 && !opened; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opened = GetModuleUsage(peer.instance) == 0 && OpenClipboard(own);
    }
    EXPECT_TRUE(opened) << "a program that ended lets go";
    EXPECT_TRUE(CloseClipboard());
}
