// The domain editor's list and what it does to it: adding, deleting,
// whether there are unsaved changes and the text OK saves.
#pragma once

#include "starview/string.h"
#include "win/types.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kelvan {

// Messages of the editor's refusals.
constexpr WORD MSG_DOMAIN_IN_LIST = 4903;
constexpr WORD MSG_NO_DOMAIN_SELECTED = 4904;
constexpr WORD MSG_DOMAIN_NAME_SPLITS = 4913;

class DomainListEdits {
public:
    explicit DomainListEdits(std::vector<String> domains) : m_domains(std::move(domains)) {}

    const std::vector<String>& Domains() const { return m_domains; }
    bool Updated() const { return m_updated; }

    // Adds the typed text upper-cased, without trailing and leading blanks
    // (an empty text too). A domain already in the list (exact comparison)
    // is refused with 4903; one holding a blank or "|", which the list
    // would read back as two domains, with 4913. 0 when it was added.
    WORD Add(const String& typed);
    // Deletes the entry at `selected`; none selected is refused with 4904.
    WORD Delete(std::optional<std::size_t> selected);

    // The text OK saves when there are changes, each domain followed by
    // "|" ("" for an empty list); none without changes. Clears the changes.
    std::optional<String> TakeSavedText();
    // Cancel's "No": the changes are dropped.
    void Discard() { m_updated = false; }

private:
    std::vector<String> m_domains;
    bool m_updated { false };
};

} // namespace kelvan
