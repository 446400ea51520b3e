// The domain file format and its store: "Key=Value" lines ending in an End
// line, so a truncated file is told from a whole one; a lock file a domain.
#include "domain_store.h"

#include "netapi.h"
#include "password_hash.h"

#include "win/dos.h"
#include "win/kernel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <thread>

namespace netapi {

namespace {

// How long a change waits for another change of the same domain.
constexpr auto LOCK_WAIT = std::chrono::seconds(5);

// Passes the length along, so the view needs no terminating zero. Names are stored and compared in
// this form.
std::string upper(std::string_view s) {
    std::string out(s);
    AnsiUpperBuff(out.data(), static_cast<UINT>(out.size()));
    return out;
}

bool same_name(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

// Takes the text only when all of it is one decimal number from low to high, both included.
// from_chars skips no blanks and takes no plus sign, so "12x", " 12" and "+12" give nothing, as
// does a number too large for 64 bits.
std::optional<std::int64_t> number(std::string_view v, std::int64_t low, std::int64_t high) {
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

// Splits at blanks; a run of blanks makes no empty word, so "A  B" gives "A" and "B".
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string_view::npos) {
        std::size_t end = text.find(' ', start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // After the last word this is npos, from which find_first_not_of finds nothing, and the
        // loop ends.
        start = end;
    }
    return out;
}

// The words are name, time set, "-" or "E", current hash, then older hashes, in the order
// format_domain writes them. Fewer than four words mean there is no current hash, and the line is
// refused.
std::optional<User> parse_user(std::string_view value) {
    std::vector<std::string_view> w = words(value);
    if (w.size() < 4 || !valid_name(w[0], NETAPI_USER_MAX) || (w[2] != "-" && w[2] != "E"))
        return std::nullopt;
    auto set = number(w[1], 0, INT64_MAX / 2);
    if (!set)
        return std::nullopt;
    User u { upper(w[0]), *set, w[2] == "E", std::string(w[3]), {} };
    // Starts at the current hash so that it is checked too, although it is already in u; only the
    // words after it go to old_hashes.
    for (std::size_t i = 3; i < w.size(); ++i) {
        if (!looks_like_hash(w[i]))
            return std::nullopt;
        if (i > 3)
            u.old_hashes.emplace_back(w[i]);
    }
    return u;
}

// Upper-casing leads "sales" and "SALES" to one file and one lock. Callers check the name with
// valid_name first: it lets no backslash or dot through, which keeps the path inside the domain
// directory.
std::string file_of(std::string_view name) {
    std::string dir = domain_directory();
    if (!dir.ends_with('\\'))
        dir += '\\';
    return dir + upper(name) + ".DOM";
}

// The domain's lock, held while the object lives.
class DomainLock {
public:
    explicit DomainLock(std::string_view name) {
        // Cuts the four characters of ".DOM" off, so SALES.DOM is guarded by SALES.LCK. The lock
        // needs a file of its own because the domain file is replaced on a change, and a lock on
        // the replaced file would not hold back a process that opens the new one.
        dos::Resolved r = dos::resolve(file_of(name).substr(0, file_of(name).size() - 4) + ".LCK");
        if (r.error != dos::ERR_OK)
            return;
        m_fd = ::open(r.host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        m_opened = true;
        // Tries at least once, then about every 10 ms until LOCK_WAIT has passed. LOCK_NB keeps
        // flock from blocking, which would leave no way to give up.
        for (auto until = std::chrono::steady_clock::now() + LOCK_WAIT;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                m_held = true;
                return;
            }
            if (std::chrono::steady_clock::now() >= until)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Closing the descriptor gives the lock up; the lock file itself stays for the next change.
    ~DomainLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DomainLock(const DomainLock&) = delete;
    DomainLock& operator=(const DomainLock&) = delete;
    bool opened() const { return m_opened; }
    bool held() const { return m_held; }

private:
    int m_fd { -1 };
    // Kept apart from m_held because change_domain answers differently for a lock file that cannot
    // be opened and for a lock that stays taken.
    bool m_opened { false };
    bool m_held { false };
};

// Makes every missing directory of a DOS path.
void make_directories(const std::string& dir) {
    // The search starts behind the root, at index 3. For C:\LANMAN\DOMAINS the first backslash
    // found is at 9, so C:\LANMAN is made, then npos makes substr give the whole path. Results are
    // ignored since a directory may exist already; a real failure shows when the lock file cannot
    // be opened.
    for (std::size_t at = dir.find('\\', 3); ; at = dir.find('\\', at + 1)) {
        dos::make_dir(dir.substr(0, at));
        if (at == std::string::npos)
            return;
    }
}

} // namespace

// The pointer leads into users, so adding or removing users makes it invalid.
User* Domain::find_user(std::string_view user) {
    for (User& u : users)
        if (same_name(u.name, user))
            return &u;
    return nullptr;
}

bool valid_name(std::string_view name, std::size_t max) {
    if (name.empty() || name.size() > max)
        return false;
    // Blanks, line ends, "=" and path characters are all refused, so a valid name can stand as a
    // word in a User line and as a file name.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '$'))
            return false;
    return true;
}

std::string domain_directory() { return dos::machine_setting("netapi", "Domains", "C:\\LANMAN\\DOMAINS"); }

std::optional<Domain> parse_domain(std::string_view text) {
    Domain d;
    bool have_name = false, have_controller = false, ended = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (line.empty() || line.front() == ';')
            continue;
        if (ended)
            return std::nullopt; // something after the end line
        if (line == "End") {
            ended = true;
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        // A second Domain line, or one with an invalid name, matches no branch and ends in the
        // last else, which refuses the file. Controller works the same way.
        if (key == "Domain" && !have_name && valid_name(value, NETAPI_DOMAIN_MAX)) {
            d.name = upper(value);
            have_name = true;
        } else if (key == "Controller" && !have_controller && valid_name(value, NETAPI_DOMAIN_MAX)) {
            d.controller = upper(value);
            have_controller = true;
        } else if (key == "Available" && (value == "yes" || value == "no")) {
            d.available = value == "yes";
        } else if (key == "MaxAge") {
            // 49710 days are 4294944000 seconds, just under the 32-bit limit of 4294967295; one
            // day more would pass it.
            auto n = number(value, 0, 49710); // days that fit in 32-bit seconds
            if (value != "never" && !n)
                return std::nullopt;
            // n is empty for "never", so it may be read only on the other side of this choice.
            d.max_age_days = value == "never" ? std::nullopt : std::optional<long>(*n);
        } else if (key == "MinAge" || key == "MinLength" || key == "History") {
            auto n = number(value, 0, key == "MinAge" ? 49710 : NETAPI_PASSWORD_MAX);
            if (!n)
                return std::nullopt;
            (key == "MinAge" ? d.min_age_days : key == "MinLength" ? d.min_length : d.history) = static_cast<long>(*n);
        } else if (key == "User") {
            std::optional<User> u = parse_user(value);
            // find_user ignores case, so "alice" after "ALICE" is a duplicate and refuses the
            // file.
            if (!u || d.find_user(u->name))
                return std::nullopt;
            d.users.push_back(std::move(*u));
        } else {
            return std::nullopt;
        }
    }
    if (!ended || !have_name || !have_controller)
        return std::nullopt;
    return d;
}

// Writes what parse_domain reads back; a change to the keys or to the order of a User line has to
// be made in both.
std::string format_domain(const Domain& d) {
    std::string text = "; Domain file of the network-accounts provider (written by netadmin and password changes)\n";
    text += "Domain=" + d.name + "\nController=" + d.controller + "\nAvailable=" + (d.available ? "yes" : "no") + "\n";
    text += "MaxAge=" + (d.max_age_days ? std::to_string(*d.max_age_days) : std::string("never")) + "\n";
    text += "MinAge=" + std::to_string(d.min_age_days) + "\nMinLength=" + std::to_string(d.min_length) +
            "\nHistory=" + std::to_string(d.history) + "\n";
    for (const User& u : d.users) {
        text += "User=" + u.name + " " + std::to_string(u.set_time) + " " + (u.expired ? "E" : "-") + " " + u.hash;
        for (const std::string& old : u.old_hashes)
            text += " " + old;
        text += "\n";
    }
    return text + "End\n";
}

WORD load_domain(std::string_view name, Domain& out) {
    if (!valid_name(name, NETAPI_DOMAIN_MAX))
        return NETAPI_DC_NOT_FOUND;
    std::string text;
    WORD r = dos::read_text_file(file_of(name), text);
    if (r == dos::ERR_FILE_NOT_FOUND || r == dos::ERR_PATH_NOT_FOUND)
        return NETAPI_DC_NOT_FOUND;
    std::optional<Domain> d = r == dos::ERR_OK ? parse_domain(text) : std::nullopt;
    // The name inside must match too, so a domain file copied to another domain's file name is
    // refused. A read error other than a missing file also ends here, as d is empty then.
    if (!d || !same_name(d->name, name))
        return NETAPI_UNEXPECTED_ERROR;
    // Reached only on success; on a failure the caller's domain is left as it was.
    out = std::move(*d);
    return NETAPI_OK;
}

WORD load_by_controller(std::string_view controller, Domain& out) {
    if (controller.starts_with("\\\\"))
        controller.remove_prefix(2);
    if (!valid_name(controller, NETAPI_DOMAIN_MAX))
        return NETAPI_BAD_NETPATH;
    std::string dir = domain_directory();
    if (!dir.ends_with('\\'))
        dir += '\\';
    dos::FindData found;
    for (WORD r = dos::find_first(dir + "*.DOM", dos::A_RDONLY | dos::A_ARCH, found); r == dos::ERR_OK;
         r = dos::find_next(found)) {
        std::string text;
        if (dos::read_text_file(dir + found.name, text) != dos::ERR_OK)
            continue;
        // A damaged file that does not name this controller is passed over, so one bad domain does
        // not stop the search for the others.
        std::optional<Domain> d = parse_domain(text);
        if (d && same_name(d->controller, controller)) {
            out = std::move(*d);
            return NETAPI_OK;
        }
        // A damaged file still names its controller on a line of its own.
        if (!d && text.find("\nController=" + upper(controller) + "\n") != std::string::npos)
            return NETAPI_UNEXPECTED_ERROR;
    }
    return NETAPI_BAD_NETPATH;
}

WORD change_domain(std::string_view name, bool create, const std::function<WORD(Domain&)>& change) {
    if (!valid_name(name, NETAPI_DOMAIN_MAX))
        return NETAPI_DC_NOT_FOUND;
    if (create)
        make_directories(domain_directory());
    Domain d;
    DomainLock lock(name);
    if (!lock.opened()) { // no domain directory, or one that cannot be written
        // Loading tells the two cases apart: a missing or damaged domain gives its own status, and
        // one that reads well but cannot be locked is reported as not writable.
        WORD r = load_domain(name, d);
        return r == NETAPI_OK ? WORD { NETAPI_ACCESS_DENIED } : r;
    }
    if (!lock.held())
        return NETAPI_NETWORK_BUSY;
    // Read only once the lock is held, so that the change builds on the last one written; a copy
    // loaded earlier could undo another process's change.
    WORD r = load_domain(name, d);
    // A new domain starts with the default rules and no controller. The change has to set one,
    // because parse_domain refuses a file without it.
    if (r == NETAPI_DC_NOT_FOUND && create)
        d.name = upper(name);
    else if (r != NETAPI_OK)
        return r;
    // The change edits a copy in memory, so leaving here keeps the file untouched even if d was
    // partly edited.
    if ((r = change(d)) != NETAPI_OK)
        return r;
    // The lock is still held during the write and is given up when lock goes out of scope.
    return dos::write_text_file(file_of(name), format_domain(d)) == dos::ERR_OK ? WORD { NETAPI_OK }
                                                                                : WORD { NETAPI_ACCESS_DENIED };
}

} // namespace netapi
