// The library's handles: sessions, documents and result sets, each a 32-bit
// value from one counter, so that no two live objects of any kind share a
// value and a closed one's value does not come back.
#pragma once

#include "document.h"
#include "librane.h"
#include "result_set.h"
#include "session.h"

#include <cstdint>
#include <map>
#include <memory>

namespace librane {

class Registry {
public:
    // Every call of the library looks its handles up here: no guard on the
    // way in.
    static Registry& instance() { return s_instance; }

    LBRSESSION add_session(std::unique_ptr<Session> session);
    Session* session(LBRSESSION handle);
    // Ends the session and closes its documents.
    bool remove_session(LBRSESSION handle);

    LBRDOC add_document(std::unique_ptr<Document> doc);
    // Asked for on every call of the library, nearly always for the document
    // asked for last: that one is kept at hand.
    Document* document(LBRDOC handle) {
        Document* d = cached_document(handle);
        return d ? d : find_document(handle);
    }
    // The document when it is the one kept at hand, else null.
    Document* cached_document(LBRDOC handle) const { return handle == m_cached_handle ? m_cached : nullptr; }
    // Closes the document and frees its result sets.
    bool remove_document(LBRDOC handle);
    std::size_t document_count() const { return m_documents.size(); }

    LBRRESULTS add_results(std::unique_ptr<ResultSet> results);
    // The result set, when it exists and belongs to doc.
    ResultSet* results(LBRDOC doc, LBRRESULTS handle);
    bool remove_results(LBRDOC doc, LBRRESULTS handle);

private:
    static Registry s_instance;
    std::uint32_t next();
    Document* find_document(LBRDOC handle);

    std::uint32_t m_next { 0x00010000 };
    std::map<std::uint32_t, std::unique_ptr<Session>> m_sessions;
    std::map<std::uint32_t, std::unique_ptr<Document>> m_documents;
    std::map<std::uint32_t, std::unique_ptr<ResultSet>> m_results;
    // The last session and document looked up.
    std::uint32_t m_cached_session_handle { 0 };
    Session* m_cached_session { nullptr };
    std::uint32_t m_cached_handle { 0 };
    Document* m_cached { nullptr };
};

} // namespace librane
