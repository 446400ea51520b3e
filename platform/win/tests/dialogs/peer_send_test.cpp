// A modal dialog open in this program while another program sends to it:
// the send is served by the modal loop and its answer is the dialog
// procedure's DWL_MSGRESULT.
#include "dialog_ids.h"
#include "peer_fixture.h"

namespace w16test {
namespace {

HWND g_peer = 0;
BOOL g_in_send = FALSE;

BOOL serving_procedure(HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        // The peer is asked to send PEER_RELAY to this dialog from its own loop.
        PostMessage(g_peer, PEER_SEND_LATER, dialog, 7);
        SetTimer(dialog, 1, 5000, nullptr); // never reached when the send is served
        return TRUE;
    case PEER_RELAY:
        g_in_send = InSendMessage();
        SetWindowLong(dialog, DWL_MSGRESULT, 4200 + LOWORD(static_cast<DWORD>(lParam)));
        EndDialog(dialog, 77);
        return TRUE;
    case WM_TIMER: EndDialog(dialog, -2); return TRUE;
    default: return FALSE;
    }
}

TEST_F(DesktopTest, ModalDialogServesASendFromAnotherProgram) {
    Peer peer = start("Sender");
    g_peer = peer.hwnd;
    g_in_send = FALSE;
    HWND owner = own_window("Owner");
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(IDD_SMALL), owner, serving_procedure), 77);
    EXPECT_TRUE(g_in_send) << "the message came from the other program";
    EXPECT_TRUE(w16drive::wait_idle(peer.hwnd));
    EXPECT_EQ(SendMessage(peer.hwnd, PEER_GET_STORED, 0, 0), 4207) << "the peer got DWL_MSGRESULT as the answer";
    EXPECT_TRUE(IsWindowEnabled(owner));
}

} // namespace
} // namespace w16test
