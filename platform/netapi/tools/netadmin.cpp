// netadmin: makes domains and users of the network-accounts provider and
// sets passwords, read from standard input (never from the arguments).
// Usage and exit statuses: platform/netapi/README.md.
#include "domain_store.h"
#include "netapi.h"
#include "password_hash.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns one command line into one operation on the domain store: main picks the handler by the
// first word, and the handler checks its options before it turns to the store. Changes are made in
// a callback given to netapi::change_domain, while list only loads a domain and prints it. For a
// user the password is read after the options have passed, hashed, and wiped before the store is
// changed, so the callback works with the hash alone. Refused input ends with status 1, a failure
// of the store or of hashing with 2.
constexpr int USAGE = 1;
constexpr int FAILED = 2;

int usage() {
    std::fputs("usage: netadmin domain DOMAIN CONTROLLER [--max-age=DAYS|never] [--min-age=DAYS]\n"
               "                       [--min-length=N] [--history=N] [--available=yes|no]\n"
               "       netadmin user DOMAIN USER [--age=DAYS] [--expired=yes|no]   (password on standard input)\n"
               "       netadmin list DOMAIN\n",
               stderr);
    return USAGE;
}

// Also used for counts, not only days. The whole text must be a number from 0 to `high`:
// from_chars stops at the first character that does not belong, so "30d" leaves `end` short of the
// text's end and is refused, as are "soon" and a number too large for a long.
std::optional<long> days(const std::string& v, long high) {
    long n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < 0 || n > high)
        return std::nullopt;
    return n;
}

// "--key=value" options after the positional words; nothing when one is
// not of that form or not among `known`.
std::optional<std::map<std::string, std::string>> options(const std::vector<std::string>& args, std::size_t from,
                                                          const std::vector<std::string>& known) {
    std::map<std::string, std::string> out;
    for (std::size_t i = from; i < args.size(); ++i) {
        std::size_t eq = args[i].find('=');
        if (!args[i].starts_with("--") || eq == std::string::npos)
            return std::nullopt;
        // In "--max-age=30" the "=" is at 9, so the key is the 7 characters from 2 on. The "--"
        // test above keeps `eq` at 2 or more, so the length cannot wrap below zero.
        std::string key = args[i].substr(2, eq - 2);
        if (std::find(known.begin(), known.end(), key) == known.end())
            return std::nullopt;
        // An option given twice keeps its last value.
        out[key] = args[i].substr(eq + 1);
    }
    return out;
}

// One line of standard input without echo on a terminal; the line end is
// not part of the password.
std::string read_password() {
    termios saved {};
    // `saved` holds usable settings only when this is true; with a pipe or a file there is neither
    // a prompt nor a change of terminal mode.
    const bool tty = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        std::fputs("Password: ", stderr);
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the cursor is still on the prompt's line.
        std::fputs("\n", stderr);
    }
    // getline drops only the newline, so "BRAVO22\r\n" still ends in a carriage return here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

int report(WORD status, const std::string& what) {
    if (status == NETAPI_OK)
        return 0;
    std::fprintf(stderr, "netadmin: %s: status %u\n", what.c_str(), static_cast<unsigned>(status));
    return FAILED;
}

int make_domain(const std::vector<std::string>& args) {
    if (args.size() < 4 || !netapi::valid_name(args[2], NETAPI_DOMAIN_MAX) ||
        !netapi::valid_name(args[3], NETAPI_DOMAIN_MAX))
        return usage();
    auto opts = options(args, 4, { "max-age", "min-age", "min-length", "history", "available" });
    if (!opts)
        return usage();
    // Holds the parsed values until all options are known to be good; only those that were given
    // are copied into the domain below.
    netapi::Domain rules;
    for (const auto& [key, value] : *opts) {
        // "yes", "no" and "never" give no number, so the branches for these words come before the
        // one that refuses a missing number. An `available` with any other value is refused there
        // too, even a numeric one.
        std::optional<long> n = days(value, key == "max-age" || key == "min-age" ? 49710 : NETAPI_PASSWORD_MAX);
        if (key == "available" && (value == "yes" || value == "no"))
            rules.available = value == "yes";
        else if (key == "max-age" && value == "never")
            rules.max_age_days.reset();
        else if (!n || key == "available")
            return usage();
        else if (key == "max-age")
            rules.max_age_days = *n;
        else if (key == "min-age")
            rules.min_age_days = *n;
        else if (key == "min-length")
            rules.min_length = *n;
        else
            rules.history = *n;
    }
    // `true` lets the domain be created. The controller is a required word and is replaced on each
    // call, but an option left out keeps the domain's value: "--history=5" alone does not touch
    // the maximum age.
    WORD r = netapi::change_domain(args[2], true, [&](netapi::Domain& d) -> WORD {
        d.controller = args[3];
        for (char& c : d.controller)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Whether the option was given must come from `opts`: an empty max_age_days is itself a
        // value, meaning "never".
        if (opts->contains("max-age"))
            d.max_age_days = rules.max_age_days;
        if (opts->contains("min-age"))
            d.min_age_days = rules.min_age_days;
        if (opts->contains("min-length"))
            d.min_length = rules.min_length;
        if (opts->contains("history"))
            d.history = rules.history;
        if (opts->contains("available"))
            d.available = rules.available;
        return NETAPI_OK;
    });
    if (r == NETAPI_OK)
        std::printf("domain %s made or changed\n", args[2].c_str());
    return report(r, args[2]);
}

int set_user(const std::vector<std::string>& args) {
    if (args.size() < 4 || !netapi::valid_name(args[3], NETAPI_USER_MAX))
        return usage();
    auto opts = options(args, 4, { "age", "expired" });
    if (!opts)
        return usage();
    // Without the option the password counts as set now; a malformed age gives an empty value,
    // refused below.
    std::optional<long> age = opts->contains("age") ? days(opts->at("age"), 49710) : std::optional<long>(0);
    const std::string expired = opts->contains("expired") ? opts->at("expired") : "no";
    if (!age || (expired != "yes" && expired != "no"))
        return usage();
    std::string password = read_password();
    if (password.size() > NETAPI_PASSWORD_MAX) {
        netapi::wipe(password);
        std::fprintf(stderr, "netadmin: a password has at most %d characters\n", NETAPI_PASSWORD_MAX);
        return USAGE;
    }
    std::string hash = netapi::hash_password(password);
    // Wiped before the hash is looked at, so that the failure return below comes after it too.
    netapi::wipe(password);
    if (hash.empty())
        return report(NETAPI_UNEXPECTED_ERROR, "hashing");
    WORD r = netapi::change_domain(args[2], false, [&](netapi::Domain& d) -> WORD {
        netapi::User* u = d.find_user(args[3]);
        if (!u) {
            d.users.push_back({});
            // The pointer is taken after push_back, which may move the users to new memory.
            u = &d.users.back();
            u->name = args[3];
            for (char& c : u->name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            // The replaced hash goes to the front, which keeps the list ordered from newest to
            // oldest.
            u->old_hashes.insert(u->old_hashes.begin(), u->hash);
            // The current hash counts as one of the `history` passwords, so history - 1 old ones
            // stay. With history 3, current C and old B, A, setting D gives C, B, A, cut to C, B.
            // The max keeps a history of 0 from becoming a huge unsigned size, and the min keeps
            // resize from adding empty hashes to a short list.
            u->old_hashes.resize(std::min<std::size_t>(u->old_hashes.size(),
                                                       static_cast<std::size_t>(std::max(0L, d.history - 1))));
        }
        u->hash = hash;
        // Widened before multiplying: 49710 days in seconds exceeds the range of a 32-bit long.
        u->set_time = std::time(nullptr) - static_cast<std::int64_t>(*age) * 86400;
        u->expired = expired == "yes";
        return NETAPI_OK;
    });
    if (r == NETAPI_OK)
        std::printf("user %s of %s set\n", args[3].c_str(), args[2].c_str());
    return report(r, args[2] + " " + args[3]);
}

int list(const std::vector<std::string>& args) {
    if (args.size() != 3)
        return usage();
    netapi::Domain d;
    if (WORD r = netapi::load_domain(args[2], d))
        return report(r, args[2]);
    // The temporary string with the days lives until the printf call has ended, so its c_str() may
    // be passed here.
    std::printf("%s controller %s %s, maximum age %s, minimum age %ld, minimum length %ld, history %ld\n",
                d.name.c_str(), d.controller.c_str(), d.available ? "available" : "not available",
                d.max_age_days ? (std::to_string(*d.max_age_days) + " days").c_str() : "never", d.min_age_days,
                d.min_length, d.history);
    for (const netapi::User& u : d.users)
        std::printf("%s password %lld days old%s\n", u.name.c_str(),
                    static_cast<long long>((std::time(nullptr) - u.set_time) / 86400), u.expired ? ", expired" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (args.size() < 2)
        return usage();
    if (args[1] == "domain")
        return make_domain(args);
    if (args[1] == "user")
        return set_user(args);
    if (args[1] == "list")
        return list(args);
    return usage();
}
