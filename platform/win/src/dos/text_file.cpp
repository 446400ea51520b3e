// Whole DOS files: text (CR LF on disk, LF in memory, Ctrl-Z ends a read)
// and binary.
#include "dos/machine_state.h"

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
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != CTRL_Z; ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    text = std::move(out);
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
