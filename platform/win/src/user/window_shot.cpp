// Saving a top-level window's framebuffer as PNG: the file is made fresh
// (O_EXCL, no link followed), readable only by the desktop's user.
#include "user/window_shot.h"

#include "gdi/png.h"
#include "user/surfaces.h"

#include <fcntl.h>
#include <unistd.h>

namespace user {

bool save_window_shot(HWND top, const std::string& host_path) {
    const gdi::Framebuffer* pixels = surface_of(top);
    if (!pixels)
        return false;
    std::string png = gdi::encode_png(*pixels, pixels->bounds());
    if (png.empty())
        return false;
    int fd = ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = ::write(fd, png.data(), png.size()) == static_cast<ssize_t>(png.size());
    written = ::close(fd) == 0 && written;
    if (!written)
        ::unlink(host_path.c_str());
    return written;
}

} // namespace user
