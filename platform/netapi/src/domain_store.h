// The domain files: one DOS text file a domain in the domain directory,
// parsed whole or refused as damaged, changed only under the domain's lock
// and replaced atomically.
#pragma once

#include "win/types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netapi {

struct User {
    std::string name;
    std::int64_t set_time { 0 }; // seconds since 1970 when the password was set
    bool expired { false };      // the account has expired
    std::string hash;            // the current password's salted hash
    std::vector<std::string> old_hashes; // newest first
};

struct Domain {
    std::string name;
    std::string controller;
    bool available { true };
    std::optional<long> max_age_days { 42 }; // nothing: passwords never expire
    long min_age_days { 0 };
    long min_length { 0 };
    long history { 0 }; // how many passwords, the current one included, may not be used again
    std::vector<User> users;

    User* find_user(std::string_view user);
};

// A name of a domain, controller or user: 1 to `max` characters out of
// letters, digits and "_-$".
bool valid_name(std::string_view name, std::size_t max);

// Parses a domain file's text (LF line ends); nothing when it is damaged.
std::optional<Domain> parse_domain(std::string_view text);
std::string format_domain(const Domain& domain);

// Loads the file of a domain: NETAPI_OK, NETAPI_DC_NOT_FOUND (no such file
// or an invalid name) or NETAPI_UNEXPECTED_ERROR (damaged).
WORD load_domain(std::string_view name, Domain& out);
// The domain whose controller is `controller` (leading "\\" skipped):
// NETAPI_OK, NETAPI_BAD_NETPATH when none has it, NETAPI_UNEXPECTED_ERROR
// when its file is damaged.
WORD load_by_controller(std::string_view controller, Domain& out);

// Changes a domain under its lock: re-reads the file, lets `change` edit it
// (its non-zero status ends the change, nothing written) and writes it back
// atomically. `create` allows a domain that has no file yet. NETAPI_NETWORK_BUSY
// when the lock stays taken, NETAPI_ACCESS_DENIED when it cannot be written.
WORD change_domain(std::string_view name, bool create, const std::function<WORD(Domain&)>& change);

std::string domain_directory(); // [netapi] Domains, default C:\LANMAN\DOMAINS

} // namespace netapi
