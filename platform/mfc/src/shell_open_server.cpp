// The shell-open DDE server: the conversation's initiate, execute and
// terminate posts with their atoms and shared memory, and the open command.
#include "shell_open_server.h"

#include "mfc/message_map.h"
#include "mfc/win_app.h"
#include "mfc/wnd.h"

#include "win/kernel.h"

#include <cstring>

namespace {

// The DDE window messages.
constexpr UINT WM_DDE_INITIATE = 0x03E0;
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ACK = 0x03E4;
constexpr UINT WM_DDE_EXECUTE = 0x03E8;
// The top bit of the answer's status word; a status of 0 refuses the command.
constexpr WORD DDE_ACK_POSITIVE = 0x8000;

// The hidden window that holds the server's end of the conversation. A client's initiate is
// answered when its names match, each execute is answered and then carried out, and a terminate is
// returned. No state is kept per client: the client's window comes in wParam with every message.
class CShellOpenWnd : public CWnd {
public:
    explicit CShellOpenWnd(LPCSTR lpszAppName) : m_strApp(lpszAppName) {}

protected:
    LRESULT OnInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnTerminate(WPARAM wParam, LPARAM lParam);

    CString m_strApp;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CShellOpenWnd, CWnd)
    ON_MESSAGE(WM_DDE_INITIATE, OnInitiate)
    ON_MESSAGE(WM_DDE_EXECUTE, OnExecute)
    ON_MESSAGE(WM_DDE_TERMINATE, OnTerminate)
END_MESSAGE_MAP()

CString atom_text(ATOM atom) {
    // Starts out empty, so atom 0 or a failed lookup gives an empty text.
    char name[256] = "";
    if (atom)
        ::GlobalGetAtomName(atom, name, sizeof name);
    return CString(name);
}

// An empty name (atom 0) asks for any application or topic.
LRESULT CShellOpenWnd::OnInitiate(WPARAM wParam, LPARAM lParam) {
    // The application's atom is in the low word and the topic's in the high word.
    const ATOM app = LOWORD(static_cast<DWORD>(lParam));
    const ATOM topic = HIWORD(static_cast<DWORD>(lParam));
    if (app && atom_text(app).CompareNoCase(m_strApp) != 0)
        return 0;
    if (topic && atom_text(topic).CompareNoCase("system") != 0)
        return 0;
    // The acknowledgement carries atoms of its own, naming the real application and topic even if
    // the client asked for any. It is sent, not posted, so a client still inside its own
    // SendMessage of the initiate already has the answer when that call returns.
    const ATOM replyApp = ::GlobalAddAtom(m_strApp);
    const ATOM replyTopic = ::GlobalAddAtom("system");
    ::SendMessage(static_cast<HWND>(wParam), WM_DDE_ACK, m_hWnd, MAKELPARAM(replyApp, replyTopic));
    return 0;
}

LRESULT CShellOpenWnd::OnExecute(WPARAM wParam, LPARAM lParam) {
    // The memory handle travels in the high word and goes back in the same place with the answer.
    const HGLOBAL hCommands = HIWORD(static_cast<DWORD>(lParam));
    CString path;
    if (const char* text = static_cast<const char*>(::GlobalLock(hCommands))) {
        // The block may lack its NUL: read no further than its size.
        const std::size_t length = ::strnlen(text, ::GlobalSize(hCommands));
        path = mfc::detail::shell_open_path(CString(text, static_cast<int>(length)));
        ::GlobalUnlock(hCommands);
    }
    // The commands' memory goes back to the client with the answer.
    const WORD status = path.IsEmpty() ? WORD(0) : DDE_ACK_POSITIVE;
    ::PostMessage(static_cast<HWND>(wParam), WM_DDE_ACK, m_hWnd, MAKELPARAM(status, hCommands));
    // The file is opened only after the answer is posted, so a slow load doesn't hold the answer
    // up. By then the path is a copy and no longer needs the client's memory.
    if (!path.IsEmpty()) {
        CWinApp* pApp = AfxGetApp();
        // The main window comes forward only if the document opened.
        if (pApp->OpenDocumentFile(path) && pApp->m_pMainWnd) {
            pApp->m_pMainWnd->ShowWindow(SW_RESTORE);
            pApp->m_pMainWnd->BringWindowToTop();
        }
    }
    return 0;
}

// Ends the conversation by giving the client its terminate back.
LRESULT CShellOpenWnd::OnTerminate(WPARAM wParam, LPARAM) {
    ::PostMessage(static_cast<HWND>(wParam), WM_DDE_TERMINATE, m_hWnd, 0);
    return 0;
}

} // namespace

namespace mfc::detail {

CString shell_open_path(LPCSTR lpszCommands) {
    // [open("path")], blanks allowed around the parts.
    CString text = lpszCommands;
    const CString prefix = "[open(\"";
    const CString suffix = "\")]";
    while (!text.IsEmpty() && text[0] == ' ')
        text = text.Mid(1);
    while (!text.IsEmpty() && text[text.GetLength() - 1] == ' ')
        text = text.Left(text.GetLength() - 1);
    // The prefix has 7 characters and the suffix 3, so 10 or fewer leave no path; the test also
    // keeps the two from overlapping in a short text. [open("C:\a.txt")] has 18, and the 8 from
    // position 7 are the path.
    if (text.GetLength() <= prefix.GetLength() + suffix.GetLength())
        return CString();
    if (text.Left(prefix.GetLength()).CompareNoCase(prefix) != 0 || text.Right(suffix.GetLength()) != suffix)
        return CString();
    CString path = text.Mid(prefix.GetLength(), text.GetLength() - prefix.GetLength() - suffix.GetLength());
    // A quote inside means more than one command: [open("a")][open("b")] passes the tests of both
    // ends, but its middle still holds quotes, so it is refused.
    return path.Find('"') >= 0 ? CString() : path;
}

ShellOpenServer::ShellOpenServer(LPCSTR lpszAppName) : m_window(std::make_unique<CShellOpenWnd>(lpszAppName)) {
    // Without WS_VISIBLE and with no size the window is not seen, but having no parent makes it
    // top-level, where a broadcast initiate can reach it.
    m_window->CreateEx(0, CWnd::RegisterWndClass(0), lpszAppName, WS_OVERLAPPED, 0, 0, 0, 0, 0, 0);
}

// Defined here because the header only declares CWnd, and unique_ptr needs the whole class to
// delete the window.
ShellOpenServer::~ShellOpenServer() = default;

} // namespace mfc::detail
