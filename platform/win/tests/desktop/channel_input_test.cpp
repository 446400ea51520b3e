// Bad input on the channel between programs: broken frames, forged
// windows, unknown requests and peers of another user are refused, and the
// program goes on serving.
#include "peer_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>

using w16test::DesktopTest;

namespace {

std::string frame(std::uint32_t length, std::uint8_t kind, std::uint32_t id, const std::string& body) {
    std::string f;
    for (int i = 0; i < 4; ++i)
        f.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    f.push_back(static_cast<char>(kind));
    for (int i = 0; i < 4; ++i)
        f.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
    return f + body;
}

std::string frame(std::uint8_t kind, std::uint32_t id, const std::string& body) {
    return frame(static_cast<std::uint32_t>(5 + body.size()), kind, id, body);
}

std::string send_body(HWND hwnd, UINT msg, WPARAM w, std::uint32_t l) {
    std::string b;
    b.push_back(static_cast<char>(hwnd & 0xFF));
    b.push_back(static_cast<char>(hwnd >> 8));
    b.push_back(static_cast<char>(msg & 0xFF));
    b.push_back(static_cast<char>((msg >> 8) & 0xFF));
    b.push_back(static_cast<char>(w & 0xFF));
    b.push_back(static_cast<char>(w >> 8));
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((l >> (8 * i)) & 0xFF));
    return b;
}

// The socket of the one other program on the desktop.
std::string peer_socket(const std::string& root) {
    std::string dir = root + "/.desktop/" + std::to_string(::geteuid());
    std::string own = "p" + std::to_string(::getpid()) + ".sock";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("p") && name.ends_with(".sock") && name != own)
            return e.path().string();
    }
    return {};
}

int connect_raw(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a {};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What comes back within a second: the bytes, or nothing when the peer
// closed the connection.
std::optional<std::string> answer(int fd, std::size_t want) {
    std::string got;
    while (got.size() < want) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 1000) <= 0)
            return got;
        char buf[256];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return got.empty() ? std::nullopt : std::optional<std::string>(got);
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

} // namespace

TEST_F(DesktopTest, BrokenFramesEndTheConnectionAndNothingElse) {
    Peer a = start("Alpha");
    std::string path = peer_socket(root());
    ASSERT_FALSE(path.empty());
    struct Case {
        std::string bytes;
        bool close_after;
    };
    const Case cases[] = {
        { frame(0xFFFFFFFFu, 1, 1, ""), false },                    // oversized length
        { frame(3, 1, 1, ""), false },                              // shorter than a frame head
        { frame(100, 1, 1, send_body(a.hwnd, PEER_ECHO, 1, 0)), true }, // truncated, then closed
    };
    int index = 0;
    for (const auto& [bytes, close_after] : cases) {
        SCOPED_TRACE(index++);
        int fd = connect_raw(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        if (close_after)
            ::shutdown(fd, SHUT_WR);
        EXPECT_FALSE(answer(fd, 1).has_value()) << "the peer closes the connection";
        ::close(fd);
        EXPECT_EQ(SendMessage(a.hwnd, PEER_ECHO, 4, 0), 9) << "and goes on serving";
    }
}

TEST_F(DesktopTest, UnknownWindowsAndRequestsAreAnsweredZero) {
    Peer a = start("Alpha");
    int fd = connect_raw(peer_socket(root()));
    ASSERT_GE(fd, 0);
    struct Case {
        std::string frame;
        std::string reply; // status, then result
    };
    const std::string zero_reply = frame(1 + 4 + 5, 3, 0, std::string(5, '\0')).substr(4);
    const Case cases[] = {
        { frame(1, 7, send_body(0x4FF3, PEER_ECHO, 1, 0)), "" }, // no such window
        { frame(1, 8, send_body(a.hwnd, PEER_ECHO, 1, 0).substr(0, 5)), "" }, // fields missing
        { frame(99, 9, "what"), "" }, // unknown request
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::write(fd, c.frame.data(), c.frame.size()), static_cast<ssize_t>(c.frame.size()));
        auto got = answer(fd, 14);
        ASSERT_TRUE(got.has_value());
        ASSERT_EQ(got->size(), 14u);
        EXPECT_EQ(static_cast<unsigned char>((*got)[4]), 3) << "a reply";
        EXPECT_EQ(got->substr(9), std::string(5, '\0')) << "not delivered, result 0";
    }
    std::string good = frame(1, 10, send_body(a.hwnd, PEER_ECHO, 6, 0));
    ASSERT_EQ(::write(fd, good.data(), good.size()), static_cast<ssize_t>(good.size()));
    auto got = answer(fd, 14);
    ASSERT_TRUE(got && got->size() == 14u);
    EXPECT_EQ(static_cast<unsigned char>((*got)[9]), 1) << "delivered";
    EXPECT_EQ(static_cast<unsigned char>((*got)[10]), 13) << "6 * 2 + 1";
    ::close(fd);
}

TEST_F(DesktopTest, PeerOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a second user: run as root to test the credential check";
    Peer a = start("Alpha");
    std::string path = peer_socket(root());
    std::string dir = std::filesystem::path(path).parent_path().string();
    // Open the way through the file system, so only the credential check
    // stands between the other user and the program.
    ASSERT_EQ(::chmod(root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGPIPE, SIG_IGN); // the refusal may come before the write
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(10);
        int fd = connect_raw(path);
        if (fd < 0)
            ::_exit(11);
        std::string f = frame(1, 1, send_body(a.hwnd, PEER_ECHO, 1, 0));
        if (::write(fd, f.data(), f.size()) < 0)
            ::_exit(0); // refused at once
        ::_exit(answer(fd, 1).has_value() ? 12 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(dir.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        GTEST_SKIP() << "this machine does not let the test become a second user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: could not connect, 12: it was answered";
    EXPECT_EQ(SendMessage(a.hwnd, PEER_ECHO, 1, 0), 3);
}

// A peer of the same user posts WM_SETTEXT carrying a token it guessed;
// the program takes it the way every Run and dialog loop does: GetMessage,
// a PeekMessage with another filter, then DispatchMessage.
TEST_F(DesktopTest, PostedPointerFromAPeerIsNeverFollowed) {
    HWND target = own_window("kept");
    ASSERT_NE(target, 0);
    static const char forged[] = "forged";
    const std::uint32_t token = static_cast<std::uint32_t>(FarPtr(forged));
    std::string own = root() + "/.desktop/" + std::to_string(::geteuid()) + "/p" + std::to_string(::getpid()) + ".sock";
    int fd = connect_raw(own);
    ASSERT_GE(fd, 0);
    std::string post = frame(2, 0, send_body(target, WM_SETTEXT, 0, token));
    ASSERT_EQ(::write(fd, post.data(), post.size()), static_cast<ssize_t>(post.size()));
    MSG m {};
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    ASSERT_EQ(m.message, static_cast<UINT>(WM_SETTEXT));
    MSG other {};
    EXPECT_FALSE(PeekMessage(&other, 0, WM_USER + 100, WM_USER + 100, PM_NOREMOVE));
    EXPECT_EQ(DispatchMessage(&m), 0) << "the pointer is refused";
    char text[16] = {};
    GetWindowText(target, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    ::close(fd);

    // A local message with the same token still works, and tokens of
    // neighbouring addresses are not neighbours that a peer could guess.
    MSG local { target, WM_SETTEXT, 0, static_cast<LPARAM>(token), 0, {} };
    EXPECT_EQ(DispatchMessage(&local), TRUE);
    GetWindowText(target, text, sizeof text);
    EXPECT_STREQ(text, "forged");
    static const char pair[2] = { 'a', 'b' };
    auto first = static_cast<std::uint32_t>(FarPtr(&pair[0]));
    auto second = static_cast<std::uint32_t>(FarPtr(&pair[1]));
    EXPECT_GT(first > second ? first - second : second - first, 0x10000u);
}

// InSendMessage is TRUE only while a message another program sent is
// handled: not for its posts, nor for this program's own sends.
TEST_F(DesktopTest, InSendMessageTellsASendOfAnotherProgram) {
    static std::vector<BOOL> seen;
    seen.clear();
    WNDCLASS wc {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_USER + 7)
            return DefWindowProc(h, m, w, l);
        seen.push_back(InSendMessage());
        return 5;
    };
    wc.lpszClassName = "Asked";
    RegisterClass(&wc);
    HWND asked = CreateWindow("Asked", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(asked, 0);
    std::string own = root() + "/.desktop/" + std::to_string(::geteuid()) + "/p" + std::to_string(::getpid()) + ".sock";
    int fd = connect_raw(own);
    ASSERT_GE(fd, 0);
    std::string send = frame(1, 1, send_body(asked, WM_USER + 7, 0, 0));
    std::string post = frame(2, 0, send_body(asked, WM_USER + 7, 0, 0));
    ASSERT_EQ(::write(fd, send.data(), send.size()), static_cast<ssize_t>(send.size()));
    ASSERT_EQ(::write(fd, post.data(), post.size()), static_cast<ssize_t>(post.size()));
    MSG m {};
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0)); // serves the send, then takes the post
    DispatchMessage(&m);
    SendMessage(asked, WM_USER + 7, 0, 0);
    EXPECT_EQ(seen, (std::vector<BOOL> { TRUE, FALSE, FALSE }));
    ::close(fd);
}
