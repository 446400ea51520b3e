// The four network operations over NETAPI.DLL: the workstation's user and
// logon domain, a domain's controller, a password change and password age.
#include "network_info.h"

#include "kelvanw.h"
#include "netapi.h"
#include "netapi_library.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace kelvan {
namespace {

constexpr std::size_t WKSTA_BUFFER_SIZE = 155;
constexpr WORD DC_NAME_SIZE = 20;
constexpr WORD MODALS_BUFFER_SIZE = 18;
constexpr std::int64_t SECONDS_PER_DAY = 86400;
// The records are copied whole out of these buffers, so a buffer smaller than its record would be
// read past its end.
static_assert(sizeof(wksta_info_10) <= WKSTA_BUFFER_SIZE && sizeof(user_modals_info_0) <= MODALS_BUFFER_SIZE);

// The text of a record's field, never past the field's end.
template <std::size_t N> String field_text(const char (&field)[N]) { return String(field, ::strnlen(field, N)); }

// "\\SALES" names the domain SALES.
const char* without_leading_backslashes(const char* domain) {
    // Both backslashes must be there: "\SALES" is returned unchanged, and so is null.
    return domain && domain[0] == '\\' && domain[1] == '\\' ? domain + 2 : domain;
}

// Cuts a long text to fit and always terminates it. The size must be at least 1, because size - 1
// would wrap at 0.
void copy_out(const String& text, char* out, std::size_t size) {
    const std::size_t n = std::min(text.Len(), size - 1);
    std::memcpy(out, text.GetStr(), n);
    out[n] = '\0';
}

} // namespace

// With a maximum of 3628800 seconds and an age of 864000, 2764800 are left, which is 32 days. A
// rest of 86399 seconds gives 0.
DWORD days_left(DWORD max_seconds, DWORD age_seconds) {
    const std::int64_t days = (std::int64_t { max_seconds } - std::int64_t { age_seconds }) / SECONDS_PER_DAY;
    return days > 0 ? static_cast<DWORD>(days) : 0;
}

WORD find_network_info(String& user, String& domain) {
    NetApiLibrary netapi;
    auto wksta = netapi.Entry<NETWKSTAGETINFOPROC>(NETAPI_WKSTAGETINFO);
    if (!wksta)
        return KELVAN_NO_NETAPI;
    std::array<char, WKSTA_BUFFER_SIZE> buffer {};
    WORD available = 0;
    // A failure returns before either output is touched.
    if (WORD status = wksta(nullptr, 10, buffer.data(), buffer.size(), &available); status != 0)
        return status;
    wksta_info_10 info {};
    // Copied into a real record because a char array need not be aligned for one.
    std::memcpy(&info, buffer.data(), sizeof info);
    if (String name = field_text(info.wki10_username); name.Len() > 0)
        user = name;
    if (String logon = field_text(info.wki10_logon_domain); logon.Len() > 0)
        domain = logon;
    return 0;
}

} // namespace kelvan

// The buffers must hold NETAPI_USER_MAX + 1 and NETAPI_DOMAIN_MAX + 1 characters. They keep their
// contents on failure or when the network gave no name, and either may be null.
WORD FINDNETWORKINFO(char* user, char* domain) {
    String u, d;
    const WORD status = kelvan::find_network_info(u, d);
    if (status == 0 && u.Len() > 0 && user)
        kelvan::copy_out(u, user, NETAPI_USER_MAX + 1);
    if (status == 0 && d.Len() > 0 && domain)
        kelvan::copy_out(d, domain, NETAPI_DOMAIN_MAX + 1);
    return status;
}

WORD GETDCNAME(const char* domain, char* dcname, unsigned size) {
    kelvan::NetApiLibrary netapi;
    auto getdcname = netapi.Entry<NETGETDCNAMEPROC>(NETAPI_GETDCNAME);
    if (!getdcname)
        return KELVAN_NO_NETAPI;
    // The size is capped before it is narrowed: 70000 becomes 65535, where a bare cast would give
    // 4464.
    return getdcname("", kelvan::without_leading_backslashes(domain), dcname, static_cast<WORD>(std::min(size, 0xFFFFu)));
}

WORD CHANGEPASSWORD(const char* domain, const char* user, const char* oldpassword, const char* newpassword) {
    char dc[kelvan::DC_NAME_SIZE] = {};
    // Any failed look-up but a missing library is reported as KELVAN_NO_CONTROLLER, whereas
    // QUERYPASSWORDAGE passes the code on unchanged.
    if (WORD status = GETDCNAME(domain, dc, sizeof dc); status != 0)
        return status == KELVAN_NO_NETAPI ? KELVAN_NO_NETAPI : KELVAN_NO_CONTROLLER;
    kelvan::NetApiLibrary netapi;
    auto passwordset = netapi.Entry<NETUSERPASSWORDSETPROC>(NETAPI_USERPASSWORDSET);
    if (!passwordset)
        return KELVAN_NO_NETAPI;
    return passwordset(dc, user, oldpassword, newpassword);
}

WORD QUERYPASSWORDAGE(const char* domain, const char* user, DWORD* age, DWORD* daysleft) {
    // What the caller receives if a step fails before the account is read: age 0 and
    // TIMEQ_FOREVER.
    DWORD age_out = 0, left = TIMEQ_FOREVER;
    // Every return goes through here, so the outputs are set on failure too. The values are
    // captured by reference and are those of the moment of the return; null outputs are skipped.
    const auto answer = [&](WORD status) {
        if (age)
            *age = age_out;
        if (daysleft)
            *daysleft = left;
        return status;
    };
    char dc[kelvan::DC_NAME_SIZE] = {};
    if (WORD status = GETDCNAME(domain, dc, sizeof dc); status != 0)
        return answer(status);
    kelvan::NetApiLibrary netapi;
    auto getinfo = netapi.Entry<NETUSERGETINFOPROC>(NETAPI_USERGETINFO);
    auto modalsget = netapi.Entry<NETUSERMODALSGETPROC>(NETAPI_USERMODALSGET);
    if (!getinfo || !modalsget)
        return answer(KELVAN_NO_NETAPI);

    WORD needed = 0;
    // Asks only for the size: with no buffer, NERR_BufTooSmall is the expected answer and needed
    // holds the bytes to allocate. Any other status ends the query.
    if (WORD status = getinfo(dc, user, 11, nullptr, 0, &needed); status != NERR_BufTooSmall)
        return answer(status);
    // The size answered is at most 64 K by its type; one too small for a
    // whole record could not be read.
    if (needed < sizeof(user_info_11))
        return answer(NERR_BufTooSmall);
    std::vector<char> buffer;
    try {
        buffer.assign(needed, '\0');
    } catch (const std::bad_alloc&) {
        return answer(NERR_BufTooSmall);
    }
    if (WORD status = getinfo(dc, user, 11, buffer.data(), needed, &needed); status != 0)
        return answer(status);
    user_info_11 info {};
    std::memcpy(&info, buffer.data(), sizeof info);
    // Still in seconds, as days_left needs it; it becomes days only after that call.
    age_out = info.usri11_password_age;

    std::array<char, kelvan::MODALS_BUFFER_SIZE> modals {};
    WORD available = 0;
    const WORD status = modalsget(dc, 0, modals.data(), modals.size(), &available);
    user_modals_info_0 rules {};
    std::memcpy(&rules, modals.data(), sizeof rules);
    // If the domain's rules cannot be read, the days left are 0 and the failure is returned, but
    // the age already found is still given.
    left = status == 0 ? rules.usrmod0_max_passwd_age : 0;
    if (left != TIMEQ_FOREVER)
        left = kelvan::days_left(left, age_out);
    if (age_out > 0)
        age_out /= kelvan::SECONDS_PER_DAY;
    return answer(status);
}
