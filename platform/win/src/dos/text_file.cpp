// Whole DOS files: text (CR LF on disk, LF in memory, Ctrl-Z ends a read)
// and binary.
#include "dos/machine_state.h"

#include <algorithm>
#include <cstring>

namespace dos {

using namespace detail;

static constexpr char CTRL_Z = 0x1A;

static WORD read_file(std::string_view path, std::string& bytes) {
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    return read_host_file(r.host, bytes);
}

static WORD write_file(std::string_view path, std::string_view bytes) {
    Resolved r = resolve(path);
    if (r.error)
        return r.error;
    if (r.host == "/dev/null")
        return ERR_OK;
    if (WORD err = check_writable(r))
        return err;
    return replace_file(creation_host(r), bytes);
}

WORD read_text_file(std::string_view path, std::string& text) {
    std::string bytes;
    if (WORD err = read_file(path, bytes))
        return err;
    if (const std::size_t eof = bytes.find(CTRL_Z); eof != std::string::npos)
        bytes.resize(eof);
    // Each CR LF becomes LF, in place: the text between two CRs moves down
    // in one step rather than a character at a time (scripts and profiles
    // of a megabyte are read this way). A lone CR stays.
    std::size_t out = bytes.find('\r');
    if (out != std::string::npos) {
        std::size_t in = out;
        while (in < bytes.size()) {
            if (in + 1 < bytes.size() && bytes[in + 1] == '\n')
                ++in;
            const std::size_t next = std::min(bytes.find('\r', in + 1), bytes.size());
            std::memmove(bytes.data() + out, bytes.data() + in, next - in);
            out += next - in;
            in = next;
        }
        bytes.resize(out);
    }
    text = std::move(bytes);
    return ERR_OK;
}

WORD write_text_file(std::string_view path, std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return write_file(path, bytes);
}

WORD read_binary_file(std::string_view path, std::string& bytes) { return read_file(path, bytes); }

WORD write_binary_file(std::string_view path, std::string_view bytes) { return write_file(path, bytes); }

} // namespace dos
