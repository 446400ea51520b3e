// Handle tables of the library.
#include "registry.h"

namespace librane {

// Hands out handles from one counter and keeps the object behind each in a map that owns it.
// Lookups of sessions and documents pass through a one-entry cache of a raw pointer, so removal
// must clear that entry before the object is freed. Removal cascades downwards: a session takes
// its documents with it, and a document its result sets.
Registry Registry::s_instance;

std::uint32_t Registry::next() {
    // The first handle given is 0x00010001. After 0xFFFFFFFF the counter restarts at 0x00010000,
    // so 0, the empty cache's handle, is never given out.
    if (++m_next == 0)
        m_next = 0x00010000;
    return m_next;
}

LBRSESSION Registry::add_session(std::unique_ptr<Session> session) {
    std::uint32_t h = next();
    m_sessions.emplace(h, std::move(session));
    return h;
}

// A lookup through a one-entry cache: record-by-record reading and the
// conversions of every line ask for the same handle again and again.
template <class T>
static T* find_cached(const std::map<std::uint32_t, std::unique_ptr<T>>& table, std::uint32_t handle,
                      std::uint32_t& cached_handle, T*& cached) {
    if (handle == cached_handle && cached)
        return cached;
    auto it = table.find(handle);
    if (it == table.end())
        return nullptr;
    // Reached only on a hit: a failed lookup leaves the cached entry as it was.
    cached_handle = handle;
    cached = it->second.get();
    return cached;
}

template <class T>
static void forget_cached(std::uint32_t handle, std::uint32_t& cached_handle, T*& cached) {
    if (cached_handle == handle) {
        cached_handle = 0;
        cached = nullptr;
    }
}

Session* Registry::session(LBRSESSION handle) {
    return find_cached(m_sessions, handle, m_cached_session_handle, m_cached_session);
}

bool Registry::remove_session(LBRSESSION handle) {
    auto it = m_sessions.find(handle);
    if (it == m_sessions.end())
        return false;
    // The handles are gathered first because remove_document erases from m_documents, which would
    // break the loop walking it.
    std::vector<LBRDOC> docs;
    for (auto& [h, doc] : m_documents)
        if (doc->session_handle() == handle)
            docs.push_back(h);
    for (LBRDOC d : docs)
        remove_document(d);
    forget_cached(handle, m_cached_session_handle, m_cached_session);
    m_sessions.erase(it);
    return true;
}

LBRDOC Registry::add_document(std::unique_ptr<Document> doc) {
    std::uint32_t h = next();
    m_documents.emplace(h, std::move(doc));
    return h;
}

Document* Registry::find_document(LBRDOC handle) {
    return find_cached(m_documents, handle, m_cached_handle, m_cached);
}

bool Registry::remove_document(LBRDOC handle) {
    auto it = m_documents.find(handle);
    if (it == m_documents.end())
        return false;
    // Erasing ends only the iterator erased, so the walk goes on from the one erase returns.
    for (auto r = m_results.begin(); r != m_results.end();)
        r = r->second->document() == handle ? m_results.erase(r) : std::next(r);
    forget_cached(handle, m_cached_handle, m_cached);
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
    // A result set asked for under another document's handle counts as not found.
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
