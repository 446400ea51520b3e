// The five network entries over the domain files: the workstation's own
// settings, controller lookup, password age and rules, password change.
#include "netapi.h"

#include "domain_store.h"
#include "password_hash.h"

#include "win/dos.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using netapi::Domain;

std::string setting(std::string_view key, std::string_view def) { return dos::machine_setting("netapi", key, def); }

// The workstation's network state: its software stopped, the network down
// or busy. NETAPI_OK when every call may go on.
WORD network_state(bool remote) {
    // Checked first and for local calls too; a network that is down or busy stops only calls that
    // need a controller.
    if (setting("Requester", "started") == "stopped")
        return NETAPI_REQUESTER_STOPPED;
    std::string network = setting("Network", "up");
    if (remote && network == "down")
        return NETAPI_BAD_NETPATH;
    if (remote && network == "busy")
        return NETAPI_NETWORK_BUSY;
    return NETAPI_OK;
}

bool local(const char* server) { return !server || !*server; }

// The domain whose controller `server` names, answering as that controller.
WORD reach_controller(const char* server, Domain& d) {
    // NETAPI_OK is 0, so the if is taken for a refusal only. The network is checked before the
    // server name, so a stopped requester is reported even for a bad name.
    if (WORD r = network_state(true))
        return r;
    if (local(server))
        return NETAPI_BAD_NETPATH;
    if (WORD r = netapi::load_by_controller(server, d))
        return r;
    // Checked after the lookup: an unknown controller is a bad path, a known one marked as not
    // available gives a status of its own.
    return d.available ? WORD { NETAPI_OK } : WORD { NETAPI_NOT_AVAILABLE };
}

// Stores the size needed before looking at the buffer, so a caller can pass a null buffer and size
// 0, allocate what is asked for and call again. The copy is bytewise, so the buffer needs no
// alignment, but a record must be plain data without pointers.
template <typename Record>
WORD hand_out(const Record& record, char* buffer, WORD size, WORD* available) {
    if (available)
        *available = sizeof(Record);
    if (!buffer || size < sizeof(Record))
        return NERR_BufTooSmall;
    std::memcpy(buffer, &record, sizeof(Record));
    return NETAPI_OK;
}

// The field's size comes from its array type. Longer text is cut to N - 1 characters and always
// ended with a zero: a 21-byte field holds 20.
template <std::size_t N>
void copy_name(char (&field)[N], const std::string& text) {
    std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// The host's login name, upper-cased and cut to a user name's length.
std::string login_name() {
    const passwd* pw = ::getpwuid(::getuid());
    // getpwuid gives null for a user id without an account entry; the fixed name stands in then.
    std::string name = pw && pw->pw_name ? pw->pw_name : "USER";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.substr(0, NETAPI_USER_MAX);
}

// parse_domain lets at most 49710 days through, so the product cannot wrap; 30 days give 2592000.
DWORD seconds(long days) { return static_cast<DWORD>(days) * 86400u; }

// An empty password passes; whether it is long enough is for the domain's MinLength to say.
bool valid_password(const char* pw) {
    if (!pw || std::strlen(pw) > NETAPI_PASSWORD_MAX)
        return false;
    for (const char* p = pw; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20)
            return false;
    return true;
}

} // namespace

WORD netwkstagetinfo(const char* server, WORD level, char* buffer, WORD size, WORD* available) {
    if (WORD r = network_state(false))
        return r;
    if (!local(server))
        return NETAPI_BAD_NETPATH;
    if (level != 10)
        return NETAPI_INVALID_LEVEL;
    // Zeroed first, so the bytes behind each name's end hold no leftovers when the whole record is
    // copied out.
    wksta_info_10 info {};
    copy_name(info.wki10_username, setting("User", login_name()));
    copy_name(info.wki10_logon_domain, setting("LogonDomain", ""));
    return hand_out(info, buffer, size, available);
}

WORD netgetdcname(const char* server, const char* domain, char* buffer, WORD size) {
    if (WORD r = network_state(true))
        return r;
    if (!local(server))
        return NETAPI_BAD_NETPATH;
    Domain d;
    // A null domain becomes an empty name, which load_domain answers with NETAPI_DC_NOT_FOUND.
    if (WORD r = netapi::load_domain(domain ? domain : "", d))
        return r;
    std::string name = "\\\\" + d.controller;
    // Equal is too small as well, because of the ending zero: "\\SALESDC" has 9 characters and
    // needs 10 bytes.
    if (!buffer || size <= name.size())
        return NERR_BufTooSmall;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return NETAPI_OK;
}

WORD netusermodalsget(const char* server, WORD level, char* buffer, WORD size, WORD* available) {
    Domain d;
    if (WORD r = reach_controller(server, d))
        return r;
    if (level != 0)
        return NETAPI_INVALID_LEVEL;
    user_modals_info_0 info {};
    info.usrmod0_max_passwd_age = d.max_age_days ? seconds(*d.max_age_days) : TIMEQ_FOREVER;
    info.usrmod0_min_passwd_age = seconds(d.min_age_days);
    info.usrmod0_min_passwd_len = static_cast<WORD>(d.min_length);
    info.usrmod0_password_hist_len = static_cast<WORD>(d.history);
    return hand_out(info, buffer, size, available);
}

WORD netusergetinfo(const char* server, const char* user, WORD level, char* buffer, WORD size, WORD* available) {
    Domain d;
    if (WORD r = reach_controller(server, d))
        return r;
    const netapi::User* u = user ? d.find_user(user) : nullptr;
    if (!u)
        return NETAPI_USER_NOT_FOUND;
    if (level != 11)
        return NETAPI_INVALID_LEVEL;
    user_info_11 info {};
    copy_name(info.usri11_name, u->name);
    // A clock set back could make the age negative; it counts as 0 then.
    const std::int64_t age = std::max<std::int64_t>(0, std::time(nullptr) - u->set_time);
    // The cap stays one below TIMEQ_FOREVER, so an age is never taken for that value.
    info.usri11_password_age = static_cast<DWORD>(std::min<std::int64_t>(age, 0xFFFFFFFE));
    return hand_out(info, buffer, size, available);
}

WORD netuserpasswordset(const char* server, const char* user, const char* oldPassword, const char* newPassword) {
    Domain reached;
    if (WORD r = reach_controller(server, reached))
        return r;
    if (!user || !netapi::valid_name(user, NETAPI_USER_MAX))
        return NETAPI_USER_NOT_FOUND;
    // Only the name is used from the first load. The checks below run on the copy read again under
    // the lock, so of two changes at once the second sees the first one's password. False keeps a
    // vanished domain from being made anew.
    return netapi::change_domain(reached.name, false, [&](Domain& d) -> WORD {
        netapi::User* u = d.find_user(user);
        if (!u)
            return NETAPI_USER_NOT_FOUND;
        if (u->expired)
            return NETAPI_ACCOUNT_EXPIRED;
        // valid_password comes first because it refuses null, which must not reach
        // password_matches.
        if (!valid_password(oldPassword) || !netapi::password_matches(oldPassword, u->hash))
            return NETAPI_WRONG_PASSWORD;
        if (!valid_password(newPassword))
            return NETAPI_BAD_NEW_PASSWORD;
        const std::int64_t now = std::time(nullptr);
        // With a minimum age of 1 day, 86399 seconds are refused and 86400 are enough.
        if (now - u->set_time < static_cast<std::int64_t>(d.min_age_days) * 86400)
            return NETAPI_PASSWORD_TOO_RECENT;
        if (static_cast<long>(std::strlen(newPassword)) < d.min_length)
            return NETAPI_PASSWORD_TOO_SHORT;
        // With a history of 0 even the current password may be set again.
        if (d.history > 0) {
            if (netapi::password_matches(newPassword, u->hash))
                return NETAPI_PASSWORD_IN_HISTORY;
            for (const std::string& old : u->old_hashes)
                if (netapi::password_matches(newPassword, old))
                    return NETAPI_PASSWORD_IN_HISTORY;
        }
        std::string hash = netapi::hash_password(newPassword);
        // Comes before u is touched; the non-zero status means nothing is written.
        if (hash.empty())
            return NETAPI_UNEXPECTED_ERROR;
        u->old_hashes.insert(u->old_hashes.begin(), u->hash);
        // The current password counts as one of the history, so history - 1 older ones stay: a
        // history of 2 keeps one. For a history of 0 the max gives 0, where a cast of -1 would
        // give a huge size. The min keeps resize from adding empty hashes.
        u->old_hashes.resize(std::min<std::size_t>(u->old_hashes.size(), static_cast<std::size_t>(std::max(0L, d.history - 1))));
        u->hash = hash;
        u->set_time = now;
        return NETAPI_OK;
    });
}
