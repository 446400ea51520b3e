// Reading a text/uri-list: file://host/path and file:/path, the host empty,
// "localhost" or this machine's name, escapes decoded with every one checked.
#include "display/uri_list.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace display {
namespace {

// The list is cut into lines, and host_path_of checks each one's scheme and host before decoded
// turns its escapes into bytes. A failure at any step yields nothing, which drops that line and
// lets the rest of the list go on. The resulting paths begin with a slash; whether such files
// exist is not asked.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folding just A to Z keeps the result independent of the locale; other bytes must match
        // exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool is_this_host(std::string_view host) {
    if (host.empty() || same_ignoring_case(host, "localhost"))
        return true;
    // The last byte is held back from gethostname and stays zero, so even a cut-off name is
    // terminated.
    char name[256] = "";
    return ::gethostname(name, sizeof name - 1) == 0 && same_ignoring_case(host, name);
}

// The path with its escapes decoded; nothing for a broken escape or one
// that gives a NUL, which would end the name early.
std::optional<std::string> decoded(std::string_view path) {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            out += path[i];
            continue;
        }
        unsigned value = 0;
        const char* first = path.data() + i + 1;
        // The end is capped at the text's, so a trailing "%4" offers one digit and fails the check
        // for two.
        const char* last = path.data() + std::min(path.size(), i + 3);
        auto [end, error] = std::from_chars(first, last, value, 16);
        // "%2F" gives 47 after two digits; "%4G" stops after one and is refused.
        if (error != std::errc() || end != first + 2 || value == 0)
            return std::nullopt;
        out += static_cast<char>(value);
        // This skips the two digits, and the loop's own step passes the percent sign.
        i += 2;
    }
    return out;
}

std::optional<std::string> host_path_of(std::string_view uri) {
    constexpr std::string_view scheme = "file:";
    if (uri.size() < scheme.size() || !same_ignoring_case(uri.substr(0, scheme.size()), scheme))
        return std::nullopt;
    std::string_view rest = uri.substr(scheme.size());
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !is_this_host(rest.substr(0, slash)))
            return std::nullopt;
        // The slash that ends the host also begins the path: "//localhost/tmp/a" leaves "/tmp/a".
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/'))
        return std::nullopt;
    return decoded(rest);
}

} // namespace

std::vector<std::string> host_paths_of_uri_list(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        std::size_t end = list.find('\n');
        std::string_view line = list.substr(0, end);
        // The list moves on before the line is looked at, so the skips below cannot repeat a line.
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (auto path = host_path_of(line))
            paths.push_back(std::move(*path));
    }
    return paths;
}

} // namespace display
