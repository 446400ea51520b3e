// CDumpContext: where CObject::Dump writes, a file or the debugging output
// (standard error).
#pragma once

#include "win/types.h"

class CFile;
class CObject;

class CDumpContext {
public:
    explicit CDumpContext(CFile* pFile = nullptr) : m_pFile(pFile) {}
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;

    CDumpContext& operator<<(LPCSTR lpsz);
    CDumpContext& operator<<(const void* lp);   // "$" and hexadecimal
    CDumpContext& operator<<(const CObject* pOb); // the object's Dump
    CDumpContext& operator<<(int n);      // also LONG
    CDumpContext& operator<<(DWORD dw);   // also UINT
    CDumpContext& operator<<(WORD w);
    void Flush();

private:
    void OutputString(LPCSTR lpsz);

    CFile* m_pFile { nullptr };
};
