// The library session and document of one data-layer operation, and text
// conversions bounded by the texts' own lengths.
#include "library_session.h"

#include <windows.h>

#include <vector>

namespace {

constexpr uint16_t BOOKSHELF_VERSION = 200;

} // namespace

LibrarySession::LibrarySession(const std::string& table_path)
{
    LBRSESSION session = 0;
    // The handle is kept only on success. Otherwise m_session stays 0, started() is false and the
    // destructor ends nothing.
    if (LbrInit(BOOKSHELF_VERSION, static_cast<uint16_t>(GetKBCodePage()), table_path.c_str(), 0, 0, &session) == LBR_OK)
        m_session = session;
}

LibrarySession::~LibrarySession()
{
    if (m_session != 0)
        LbrTerminate(m_session);
}

void LibraryDocument::Close()
{
    if (m_doc != 0)
        LbrCloseBook(m_doc);
    // Zeroing the handle makes Close repeatable: out() and the destructor both call it, and a
    // document must not be closed twice.
    m_doc = 0;
}

std::u16string ToBookText(LBRSESSION session, const std::string& text)
{
    std::vector<uint16_t> units(text.size() + 1, 0);
    // A failed conversion gives an empty text, which callers cannot tell from the result for an
    // empty input.
    if (LbrToBookText(session, units.data(), text.c_str()) != LBR_OK)
        return {};
    std::u16string out;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i)
        out.push_back(static_cast<char16_t>(units[i]));
    return out;
}

std::string FromBookText(LBRSESSION session, const uint16_t* units)
{
    std::size_t length = 0;
    while (units[length] != 0)
        ++length;
    std::string text(length + 1, '\0');
    if (LbrFromBookText(session, text.data(), units) != LBR_OK)
        return {};
    // Drops the unused end of the buffer, so the length is that of the converted text.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

LBRRC OpenIndex(LBRSESSION session, const std::string& path, char mode, LibraryDocument& doc)
{
    // out() closes whatever doc held before, so a failed open also loses the earlier document.
    LBRDOC* out = doc.out();
    const LBRRC rc = LbrOpenIndex(session, path.c_str(), static_cast<uint16_t>(mode), out);
    // The three index results named here come with an open document that still needs closing. For
    // others the handle is zeroed so that the destructor does not close something that never
    // opened.
    if (rc != LBR_OK && rc != LBR_INDEX_STALE && rc != LBR_INDEX_MISSING && rc != LBR_INDEX_CHANGED)
        *out = 0;
    return rc;
}
