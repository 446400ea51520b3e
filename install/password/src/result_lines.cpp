// The texts of the network statuses and the result lines built from them,
// from the library's string resources.
#include "result_lines.h"

#include "kelvanw.h"
#include "library_texts.h"

namespace kelvan {

namespace {

// The string resources of the status texts.
enum : WORD {
    TXT_DAYS_OLD = 269,
    TXT_ACCESS_DENIED = 287,
    TXT_REQUESTER = 288,
    TXT_NOT_AVAILABLE = 289,
    TXT_OLD_WRONG = 290,
    TXT_DOMAIN_END = 291,
    TXT_NEW_WRONG = 292,
    TXT_NO_USER = 293,
    TXT_USER_EXPIRED = 294,
    TXT_CANNOT_USE = 295,
    TXT_RECENTLY_USED = 296,
    TXT_TOO_SHORT = 297,
    TXT_TOO_RECENT = 298,
    TXT_UNEXPECTED = 299,
    TXT_OCCURRED_ON = 300,
    TXT_NO_NETAPI = 308,
    TXT_BUSY = 309,
    TXT_NO_PATH = 310,
    TXT_EXPIRED = 311,
    TXT_NO_CONTROLLER = 312,
};

// A text before the domain and the end after it.
struct Framed {
    WORD status;
    WORD before;
    WORD after;
};

constexpr Framed FRAMED[] = {
    { 5, TXT_ACCESS_DENIED, TXT_DOMAIN_END },      { 86, TXT_OLD_WRONG, TXT_DOMAIN_END },
    { 2138, TXT_REQUESTER, TXT_DOMAIN_END },       { 2203, TXT_NEW_WRONG, TXT_DOMAIN_END },
    { 2221, TXT_NO_USER, TXT_DOMAIN_END },         { 2239, TXT_USER_EXPIRED, TXT_DOMAIN_END },
    { 2242, TXT_EXPIRED, TXT_DOMAIN_END },         { 2244, TXT_CANNOT_USE, TXT_RECENTLY_USED },
    { 2245, TXT_TOO_SHORT, TXT_DOMAIN_END },       { 2246, TXT_TOO_RECENT, TXT_DOMAIN_END },
    { 2453, TXT_NO_CONTROLLER, TXT_DOMAIN_END },
};

} // namespace

void append_error_message(WORD status, const String& domain, String& message) {
    switch (status) {
    case KELVAN_NO_NETAPI: message += library_text(TXT_NO_NETAPI); return;
    case 4: return;
    case 51:
    case 59: message += domain + library_text(TXT_NOT_AVAILABLE); return;
    case 53: message += library_text(TXT_NO_PATH); return;
    case 54: message += library_text(TXT_BUSY); return;
    default: break;
    }
    for (const Framed& f : FRAMED)
        if (f.status == status) {
            message += library_text(f.before) + domain + library_text(f.after);
            return;
        }
    message += library_text(TXT_UNEXPECTED) + String(status) + library_text(TXT_OCCURRED_ON) + domain +
               library_text(TXT_DOMAIN_END);
}

WORD shown_age_status(WORD status, DWORD days_left) {
    return status == 0 && days_left == 0 ? STATUS_PASSWORD_EXPIRED : status;
}

String padded_domain(const String& domain, std::size_t width) {
    String padded = domain;
    while (padded.Len() < width)
        padded += '.';
    return padded;
}

String age_line(const String& domain, std::size_t width, WORD status, DWORD age_days, DWORD days_left) {
    String line = padded_domain(domain, width);
    const WORD shown = shown_age_status(status, days_left);
    if (shown == 0)
        line += String(age_days) + library_text(TXT_DAYS_OLD);
    else
        append_error_message(shown, domain, line);
    return line;
}

String change_line(const String& domain, WORD status) {
    if (status == 0)
        return String("Password has been successfully changed on ") + domain + "\r\n";
    String line;
    append_error_message(status, domain, line);
    return line;
}

} // namespace kelvan
