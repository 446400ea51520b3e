// Handle tables of the library.
#include "registry.h"

namespace librane {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

std::uint32_t Registry::next() {
    if (++m_next == 0)
        m_next = 0x00010000;
    return m_next;
}

LBRSESSION Registry::add_session(std::unique_ptr<Session> session) {
    std::uint32_t h = next();
    m_sessions.emplace(h, std::move(session));
    return h;
}

Session* Registry::session(LBRSESSION handle) {
    auto it = m_sessions.find(handle);
    return it == m_sessions.end() ? nullptr : it->second.get();
}

bool Registry::remove_session(LBRSESSION handle) {
    auto it = m_sessions.find(handle);
    if (it == m_sessions.end())
        return false;
    std::vector<LBRDOC> docs;
    for (auto& [h, doc] : m_documents)
        if (doc->session_handle() == handle)
            docs.push_back(h);
    for (LBRDOC d : docs)
        remove_document(d);
    m_sessions.erase(it);
    return true;
}

LBRDOC Registry::add_document(std::unique_ptr<Document> doc) {
    std::uint32_t h = next();
    m_documents.emplace(h, std::move(doc));
    return h;
}

Document* Registry::document(LBRDOC handle) {
    if (handle == m_cached_handle && m_cached)
        return m_cached;
    auto it = m_documents.find(handle);
    if (it == m_documents.end())
        return nullptr;
    m_cached_handle = handle;
    m_cached = it->second.get();
    return m_cached;
}

bool Registry::remove_document(LBRDOC handle) {
    auto it = m_documents.find(handle);
    if (it == m_documents.end())
        return false;
    for (auto r = m_results.begin(); r != m_results.end();)
        r = r->second->document() == handle ? m_results.erase(r) : std::next(r);
    if (m_cached_handle == handle) {
        m_cached_handle = 0;
        m_cached = nullptr;
    }
    m_documents.erase(it);
    return true;
}

LBRRESULTS Registry::add_results(std::unique_ptr<ResultSet> results) {
    std::uint32_t h = next();
    m_results.emplace(h, std::move(results));
    return h;
}

ResultSet* Registry::results(LBRDOC doc, LBRRESULTS handle) {
    auto it = m_results.find(handle);
    if (it == m_results.end() || it->second->document() != doc)
        return nullptr;
    return it->second.get();
}

bool Registry::remove_results(LBRDOC doc, LBRRESULTS handle) {
    auto it = m_results.find(handle);
    if (it == m_results.end() || it->second->document() != doc)
        return false;
    m_results.erase(it);
    return true;
}

} // namespace librane
