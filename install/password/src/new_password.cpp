// NewPassword: at its making, the logged-on user and the domains to work on
// (the install group's, else the logon domain, then the library's own),
// each domain once, with the error boxes of what could not be found.
#include "error_box.h"
#include "kelvanw.h"
#include "network_info.h"
#include "piece_splitter.h"

#include "netapi.h"

namespace {

// The error box of a failed look-up of the user, 0 for none.
WORD user_error_message(WORD status) {
    switch (status) {
    case 2: return 4900;
    case 8: return 4902;
    case NETAPI_REQUESTER_STOPPED: return 4908;
    default: return 0;
    }
}

// The error box of a failed read of the domain list, 0 for none.
WORD domain_error_message(WORD result) {
    switch (result) {
    case 1: return 4909;
    case 2: return 4910;
    case 3: return 4911;
    default: return 0;
    }
}

bool holds(const TList<String>& list, std::string_view text) {
    for (std::size_t i = 0; i < list.Count(); ++i)
        if (list.GetObject(i)->View() == text)
            return true;
    return false;
}

void append_copies(const TList<String>& from, TList<String>& to) {
    for (std::size_t i = 0; i < from.Count(); ++i)
        to.Insert(new String(*from.GetObject(i)));
}

} // namespace

NewPassword::NewPassword() {
    String user, logon_domain;
    if (const WORD status = kelvan::find_network_info(user, logon_domain); status != 0) {
        if (const WORD message = user_error_message(status))
            kelvan::show_error_box(message);
        bValid = 0;
    }
    UserId = user;

    String domains;
    if (const WORD result = kelvan::query_core_domain(domains, logon_domain); result != 0) {
        if (const WORD message = domain_error_message(result))
            kelvan::show_error_box(message);
        bValid = 0;
    }
    kelvan::PieceSplitter parts(domains.View(), "|");
    while (std::optional<std::string_view> part = parts.Next()) {
        kelvan::PieceSplitter words(*part, " ");
        while (std::optional<std::string_view> word = words.Next())
            if (!word->empty() && !holds(tlistCoreDomain, *word))
                tlistCoreDomain.Insert(new String(word->data(), word->size()));
    }
}

void NewPassword::GetDomainList(TList<String>& list) const { append_copies(tlistCoreDomain, list); }

void NewPassword::SetDomainList(const TList<String>& list) {
    if (&list == &tlistCoreDomain)
        return;
    tlistCoreDomain.Clear();
    append_copies(list, tlistCoreDomain);
}
