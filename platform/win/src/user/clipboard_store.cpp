// The clipboard file "clipboard" of the desktop directory: field-by-field
// encoded, read and replaced whole under an exclusive lock on
// "clipboard.lock". A record that does not decode counts as empty.
#include "user/clipboard_store.h"

#include "desktop/byte_codec.h"
#include "desktop/desktop.h"
#include "desktop/desktop_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace user {
namespace {

constexpr std::uint32_t k_magic = 0x32504C43; // "CLP2"

// The order and widths here are the file's format: decode must read the same fields in the same
// order, so a change to one needs the same change in the other.
std::string encode(const ClipboardRecord& r) {
    desktop::Writer w;
    w.u32(k_magic);
    w.i32(r.open_pid);
    w.u64(r.open_start);
    w.u16(r.open_hwnd);
    w.i32(r.owner_pid);
    w.u64(r.owner_start);
    w.u16(r.owner);
    w.u32(static_cast<std::uint32_t>(r.formats.size()));
    for (const auto& [format, bytes] : r.formats) {
        w.u32(format);
        w.str(bytes);
    }
    return w.take();
}

ClipboardRecord decode(const std::string& bytes) {
    desktop::Reader in(bytes);
    ClipboardRecord r;
    if (bytes.empty() || in.u32() != k_magic)
        return {};
    r.open_pid = in.i32();
    r.open_start = in.u64();
    r.open_hwnd = in.u16();
    r.owner_pid = in.i32();
    r.owner_start = in.u64();
    r.owner = in.u16();
    std::uint32_t n = in.u32();
    // The count comes from the file and may be far too large; the loop ends once a read has
    // failed.
    for (std::uint32_t i = 0; i < n && in.ok(); ++i) {
        UINT format = in.u32();
        r.formats[format] = in.str(64u << 20);
    }
    // Bytes left over spoil the record as much as missing ones do, so a half-read record never
    // reaches a caller.
    return in.ok() && in.at_end() ? r : ClipboardRecord {};
}

} // namespace

// f must not call with_clipboard itself: flock treats the second descriptor as a rival, and the
// program would wait for itself.
bool with_clipboard(const std::function<bool(ClipboardRecord&)>& f) {
    const std::string path = desktop::directory() + "/clipboard";
    int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // A signal can end the wait early, in which case the lock is asked for again.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Read only after the wait for the lock, so that f works on what the previous holder wrote.
    ClipboardRecord r = decode(desktop::read_whole(path));
    if (!desktop::process_alive(r.open_pid, r.open_start)) {
        r.open_pid = 0;
        r.open_hwnd = 0;
    }
    // The formats stay: data outlives the program that put it there.
    if (!desktop::process_alive(r.owner_pid, r.owner_start)) {
        r.owner_pid = 0;
        r.owner = 0;
    }
    if (f(r))
        desktop::replace_whole(path, encode(r));
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return true;
}

} // namespace user
