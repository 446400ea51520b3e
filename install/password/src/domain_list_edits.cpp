// The domain editor's additions and deletions, and the saved domain text:
// kept whole, however long the list is.
#include "domain_list_edits.h"

#include <algorithm>

namespace kelvan {

WORD DomainListEdits::Add(const String& typed) {
    String domain = typed;
    // Cleaning comes before both checks: " sales " is compared and stored as SALES, and the search
    // for blanks below meets only those inside the name.
    domain.ToUpper().EraseTrailingChars().EraseLeadingChars();
    if (std::find(m_domains.begin(), m_domains.end(), domain) != m_domains.end())
        return MSG_DOMAIN_IN_LIST;
    if (domain.View().find_first_of(" |") != std::string_view::npos)
        return MSG_DOMAIN_NAME_SPLITS;
    m_domains.push_back(domain);
    m_updated = true;
    return 0;
}

WORD DomainListEdits::Delete(std::optional<std::size_t> selected) {
    // The range check also protects the erase below, which needs an iterator to an existing
    // element.
    if (!selected || *selected >= m_domains.size())
        return MSG_NO_DOMAIN_SELECTED;
    m_domains.erase(m_domains.begin() + static_cast<std::ptrdiff_t>(*selected));
    m_updated = true;
    return 0;
}

std::optional<String> DomainListEdits::TakeSavedText() {
    if (!m_updated)
        return std::nullopt;
    String text;
    for (const String& domain : m_domains)
        text += domain + "|";
    // Once the text is handed over the changes count as saved, so a second call yields nothing
    // until another addition or deletion.
    m_updated = false;
    return text;
}

} // namespace kelvan
