// The program's one command request, and the default extension of its name.
#include "common/command_request.h"

CCmdRequest& CommandRequest()
{
    static CCmdRequest request;
    return request;
}

CCmdRequest* ParseCommandRequest(std::string_view text)
{
    CCmdRequest& request = CommandRequest();
    request = CCmdRequest {};
    SetCommandInput(text);
    ParseCommandLine();
    if (!request.m_bSyntaxError)
        request.AddDefaultExtension();
    return &request;
}

// The name splits into drive, directory, base name and extension; only a
// name without an extension whose kind is known gets "boo" or "bks".
void CCmdRequest::AddDefaultExtension()
{
    const std::size_t name_start = m_strName.find_last_of("\\/:") == std::string::npos ? 0 : m_strName.find_last_of("\\/:") + 1;
    const bool has_extension = m_strName.find('.', name_start) != std::string::npos;
    if (has_extension || m_bNoKind || m_bWildcard)
        return;
    if (m_bBook)
        m_strName += ".boo";
    else if (m_bShelf)
        m_strName += ".bks";
}
