// Making, marking and reading a drop's block, every read kept inside the
// block's size.
#include "shell/drop_block.h"

#include "win/kernel.h"

#include <cstdint>
#include <cstring>

namespace shell {
namespace {

// The header: where the names start, flags (1: outside the client area),
// then the point, all little-endian as the machine stores them.
struct Header {
    std::uint16_t names_at;
    std::uint16_t flags;
    std::int32_t x;
    std::int32_t y;
};
constexpr std::uint16_t k_non_client = 1;

// A locked block, unlocked when it goes.
class Locked {
public:
    explicit Locked(HGLOBAL mem) : m_mem(mem), m_bytes(static_cast<char*>(mem ? GlobalLock(mem) : nullptr)) {}
    ~Locked() {
        if (m_bytes)
            GlobalUnlock(m_mem);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    char* bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes ? GlobalSize(m_mem) : 0; }

private:
    HGLOBAL m_mem;
    char* m_bytes;
};

} // namespace

// The first pass refuses bad names and adds up the size, the second copies. Names of 4 and 5
// characters need 12 for the header, 5 and 6 with their NULs, and 1 for the list's end: 24 bytes.
HDROP make_drop_block(const std::vector<std::string>& dos_paths, UINT flags) {
    if (dos_paths.empty())
        return 0;
    std::size_t size = sizeof(Header) + 1;
    for (const std::string& p : dos_paths) {
        // An empty name would read back as the end of the list and hide the names after it; a NUL
        // inside one would split it in two.
        if (p.empty() || p.find('\0') != std::string::npos)
            return 0;
        size += p.size() + 1;
    }
    // Zeroed memory supplies the NUL after each name and the one ending the list, since the
    // copying below writes only the characters.
    HGLOBAL mem = GlobalAlloc(flags | GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    Locked block(mem);
    // The caller gets just a 0 on failure, so a block that was allocated but could not be locked
    // has to be freed here.
    if (!block.bytes()) {
        if (mem)
            GlobalFree(mem);
        return 0;
    }
    Header h { sizeof(Header), 0, 0, 0 };
    std::memcpy(block.bytes(), &h, sizeof h);
    char* at = block.bytes() + sizeof h;
    for (const std::string& p : dos_paths) {
        std::memcpy(at, p.data(), p.size());
        at += p.size() + 1;
    }
    return mem;
}

bool set_drop_point(HDROP drop, POINT client, bool non_client) {
    Locked block(drop);
    // A handle that is null or cannot be locked has size 0, so this one test covers it too.
    if (block.size() < sizeof(Header))
        return false;
    Header h {};
    std::memcpy(&h, block.bytes(), sizeof h);
    h.x = client.x;
    h.y = client.y;
    // Only the one flag bit changes; the other bits and the start of the names go back as they
    // were read.
    h.flags = static_cast<std::uint16_t>(non_client ? (h.flags | k_non_client) : (h.flags & ~k_non_client));
    std::memcpy(block.bytes(), &h, sizeof h);
    return true;
}

std::optional<DropContents> read_drop_block(HDROP drop) {
    Locked block(drop);
    const std::size_t size = block.size();
    if (size < sizeof(Header))
        return std::nullopt;
    Header h {};
    std::memcpy(&h, block.bytes(), sizeof h);
    // A start equal to the size passes: the block then holds a point and no names.
    if (h.names_at < sizeof(Header) || h.names_at > size)
        return std::nullopt;
    DropContents out;
    out.point = { h.x, h.y };
    out.non_client = (h.flags & k_non_client) != 0;
    const char* bytes = block.bytes();
    // The bound is tested before the byte, so a list that lacks its final NUL ends at the block's
    // edge.
    for (std::size_t at = h.names_at; at < size && bytes[at];) {
        const void* end = std::memchr(bytes + at, '\0', size - at);
        if (!end)
            break;
        const std::size_t length = static_cast<const char*>(end) - (bytes + at);
        out.names.emplace_back(bytes + at, length);
        at += length + 1;
    }
    return out;
}

} // namespace shell
