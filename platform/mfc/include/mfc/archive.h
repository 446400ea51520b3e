// CArchive: a buffered stream of values and objects over a CFile, stored or
// loaded; numbers are little-endian, objects carry their class by name.
#pragma once

#include "mfc/exceptions.h"
#include "mfc/object.h"

#include <map>
#include <vector>

class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 512);
    // Closes (a storing archive writes what it holds) unless
    // bNoFlushOnDelete; failures are not reported here: call Close.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Raw bytes; Read answers fewer than nMax at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes the buffer to the file. Loading: puts the file back
    // at the first byte not yet taken, so it can be read directly.
    void Flush();
    void Close();
    void Abort();

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(const CObject* pOb) {
        WriteObject(pOb);
        return *this;
    }
    // A read past the end throws CArchiveException::endOfFile.
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(CObject*& pOb) {
        pOb = ReadObject(nullptr);
        return *this;
    }

    // An object once per archive: its class (name and schema) the first
    // time the class is met, then its Serialize; later stores of the same
    // object refer back to it. A null pointer is stored too.
    void WriteObject(const CObject* pOb);
    // The object stored, made through its class; a class that is unknown,
    // not creatable or not derived from pClassRefRequested (when given)
    // throws badClass, another schema badSchema, a bad reference badIndex.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);

private:
    void FillBuffer(UINT nNeeded);
    void RequireLoading() const;
    void RequireStoring() const;
    WORD NextIndex();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    std::size_t m_nBufStart { 0 }; // loading: first byte not yet taken
    std::size_t m_nBufEnd { 0 };   // loading: end of the bytes read; storing: bytes held

    // Storing: what has an index. Loading: what each index names.
    std::map<const void*, WORD> m_stored;
    struct Loaded {
        const CRuntimeClass* pClass { nullptr };
        CObject* pObject { nullptr };
    };
    std::vector<Loaded> m_loaded { Loaded {} }; // index 0 is the null object
    WORD m_nextIndex { 1 };
};
