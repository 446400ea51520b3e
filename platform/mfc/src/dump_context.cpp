// CDumpContext: text to a file, or to standard error as the debugging
// output.
#include "mfc/dump_context.h"

#include "mfc/file.h"
#include "mfc/object.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Every overload turns its value into text and ends in this one output routine, which writes to
// m_pFile when it is set and to standard error otherwise. The length comes from strlen, so a null
// pointer must not get here; the string overload swaps it for "(NULL)" first.
void CDumpContext::OutputString(LPCSTR lpsz) {
    if (m_pFile)
        m_pFile->Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
    else
        std::fputs(lpsz, stderr);
}

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz) {
    OutputString(lpsz ? lpsz : "(NULL)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
    char text[32];
    // An address of 255 prints as "$FF"; even 16 hex digits with the dollar sign and terminator
    // fit in 32 bytes.
    std::snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(lp)));
    OutputString(text);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
    // The object writes itself back through this same context.
    if (pOb)
        pOb->Dump(*this);
    else
        OutputString("NULL");
    return *this;
}

CDumpContext& CDumpContext::operator<<(int n) {
    OutputString(std::to_string(n).c_str());
    return *this;
}

CDumpContext& CDumpContext::operator<<(DWORD dw) {
    OutputString(std::to_string(dw).c_str());
    return *this;
}

CDumpContext& CDumpContext::operator<<(WORD w) { return *this << static_cast<DWORD>(w); }

void CDumpContext::Flush() {
    if (m_pFile)
        m_pFile->Flush();
    else
        std::fflush(stderr);
}
