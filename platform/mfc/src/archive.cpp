// CArchive: the buffer between values and the file, and the tags that keep
// an object's class and identity in the archive.
#include "mfc/archive.h"

#include "mfc/file.h"

#include <algorithm>
#include <cstring>

// Object tags: 0 the null object, 1..0x7FFE an object stored before,
// 0x8000 | n a class stored before, NEW_CLASS_TAG a class named here.
static constexpr WORD NULL_TAG = 0;
// The high bit marks a class, so an index must fit in the low 15 bits: class 3 is written as
// 0x8003.
static constexpr WORD CLASS_TAG = 0x8000;
static constexpr WORD NEW_CLASS_TAG = 0xFFFF;
// One below 0x7FFF, because 0x8000 | 0x7FFF would equal NEW_CLASS_TAG.
static constexpr WORD MAX_INDEX = 0x7FFE;

// The buffer has at least 16 bytes; with an empty one, Write would loop without ever copying a
// byte.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<std::size_t>(std::max(nBufSize, 16))) {}

CArchive::~CArchive() {
    if (!m_pFile)
        return;
    // Abort drops the file pointer without flushing, so bytes still buffered never reach the file.
    if (m_nMode & bNoFlushOnDelete) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        delete e; // the destructor cannot report it
    }
}

void CArchive::RequireLoading() const {
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

// Flushes only when the buffer is full and bytes remain. With a 16-byte buffer holding 14, a
// 4-byte write copies 2, flushes, then copies the other 2; a buffer filled exactly waits for the
// next write or Flush.
void CArchive::Write(const void* lpBuf, UINT nMax) {
    RequireStoring();
    const auto* in = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        if (m_nBufEnd == m_buffer.size())
            Flush();
        std::size_t n = std::min<std::size_t>(nMax, m_buffer.size() - m_nBufEnd);
        std::memcpy(m_buffer.data() + m_nBufEnd, in, n);
        m_nBufEnd += n;
        in += n;
        nMax -= static_cast<UINT>(n);
    }
}

// Moves the unread bytes to the front, then reads until nNeeded are held, the buffer is full or
// the file gives 0 bytes. Each read asks for all the free room, so more than nNeeded may arrive.
void CArchive::FillBuffer(UINT nNeeded) {
    std::size_t held = m_nBufEnd - m_nBufStart;
    std::memmove(m_buffer.data(), m_buffer.data() + m_nBufStart, held);
    m_nBufStart = 0;
    m_nBufEnd = held;
    while (m_nBufEnd < nNeeded && m_nBufEnd < m_buffer.size()) {
        UINT got = m_pFile->Read(m_buffer.data() + m_nBufEnd, static_cast<UINT>(m_buffer.size() - m_nBufEnd));
        if (got == 0)
            break;
        m_nBufEnd += got;
    }
}

// Returns the count copied, which falls short of nMax when the file runs out; the caller must
// compare the two.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    RequireLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufStart == m_nBufEnd) {
            FillBuffer(1);
            if (m_nBufStart == m_nBufEnd)
                break;
        }
        std::size_t n = std::min<std::size_t>(nMax - done, m_nBufEnd - m_nBufStart);
        std::memcpy(out + done, m_buffer.data() + m_nBufStart, n);
        m_nBufStart += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::Flush() {
    if (IsStoring()) {
        if (m_nBufEnd)
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_nBufEnd));
        m_nBufEnd = 0;
        m_pFile->Flush();
        return;
    }
    // When loading, the file stands ahead of the caller. With 100 bytes buffered and 30 consumed,
    // it seeks back 70, so the file position matches what was really read.
    if (std::size_t unread = m_nBufEnd - m_nBufStart)
        m_pFile->Seek(-static_cast<LONG>(unread), CFile::current);
    m_nBufStart = m_nBufEnd = 0;
}

void CArchive::Close() {
    if (m_pFile)
        Flush();
    // With the pointer cleared, a second Close or the destructor does nothing more; the CFile
    // itself is neither closed nor deleted here.
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_nBufStart = m_nBufEnd = 0;
    m_pFile = nullptr;
}

// Shifting fixes the byte order whatever the machine's own: WORD 0x1234 is stored as 34 12, and
// LONG -2 as FE FF FF FF.
template <class T>
static void store_little_endian(CArchive& ar, T value) {
    BYTE bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
    ar.Write(bytes, sizeof bytes);
}

template <class T>
static T load_little_endian(const BYTE (&bytes)[sizeof(T)]) {
    DWORD value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<DWORD>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}

CArchive& CArchive::operator<<(BYTE by) {
    store_little_endian(*this, by);
    return *this;
}
CArchive& CArchive::operator<<(WORD w) {
    store_little_endian(*this, w);
    return *this;
}
CArchive& CArchive::operator<<(LONG l) {
    store_little_endian(*this, l);
    return *this;
}
CArchive& CArchive::operator<<(DWORD dw) {
    store_little_endian(*this, dw);
    return *this;
}

template <class T>
static void load_value(CArchive& ar, T& value) {
    BYTE bytes[sizeof(T)];
    // A short read throws before the assignment, so the caller's variable keeps its old value.
    if (ar.Read(bytes, sizeof bytes) != sizeof bytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    value = load_little_endian<T>(bytes);
}

CArchive& CArchive::operator>>(BYTE& by) {
    load_value(*this, by);
    return *this;
}
CArchive& CArchive::operator>>(WORD& w) {
    load_value(*this, w);
    return *this;
}
CArchive& CArchive::operator>>(LONG& l) {
    load_value(*this, l);
    return *this;
}
CArchive& CArchive::operator>>(DWORD& dw) {
    load_value(*this, dw);
    return *this;
}

// Classes and objects draw from this one sequence, and loading must draw in the same order as
// storing or the tags would point at the wrong entries.
WORD CArchive::NextIndex() {
    if (m_nextIndex > MAX_INDEX)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return m_nextIndex++;
}

// If numbering stands at 1, the first object of a class writes 0xFFFF and the class, which takes
// 1, and itself takes 2. A second object of that class writes 0x8001 and takes 3; the first one
// again writes just 2. Identity is the address, so stored objects must stay alive while the
// archive is in use.
void CArchive::WriteObject(const CObject* pOb) {
    RequireStoring();
    if (!pOb) {
        *this << NULL_TAG;
        return;
    }
    if (auto seen = m_stored.find(pOb); seen != m_stored.end()) {
        *this << seen->second;
        return;
    }
    const CRuntimeClass* pClass = pOb->GetRuntimeClass();
    if (pClass->m_wSchema == CRuntimeClass::NOT_SERIAL)
        AfxThrowArchiveException(CArchiveException::badClass);
    if (auto known = m_stored.find(pClass); known != m_stored.end()) {
        *this << static_cast<WORD>(CLASS_TAG | known->second);
    } else {
        *this << NEW_CLASS_TAG;
        pClass->Store(*this);
        m_stored[pClass] = NextIndex();
    }
    // Numbered before Serialize, so an object that refers back to itself is written as a tag
    // instead of recursing without end.
    m_stored[pOb] = NextIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    RequireLoading();
    WORD tag = 0;
    *this >> tag;
    if (tag == NULL_TAG)
        return nullptr;
    const CRuntimeClass* pClass = nullptr;
    if (tag == NEW_CLASS_TAG) {
        UINT schema = 0;
        pClass = CRuntimeClass::Load(*this, &schema);
        if (!pClass || pClass->m_wSchema == CRuntimeClass::NOT_SERIAL)
            AfxThrowArchiveException(CArchiveException::badClass);
        if (pClass->m_wSchema != schema)
            AfxThrowArchiveException(CArchiveException::badSchema);
        // The number is not needed here, but the call keeps the count and its limit in step with
        // storing.
        NextIndex();
        m_loaded.push_back({ pClass, nullptr });
    } else if (tag & CLASS_TAG) {
        WORD index = static_cast<WORD>(tag & ~CLASS_TAG);
        if (index >= m_loaded.size() || !m_loaded[index].pClass)
            AfxThrowArchiveException(CArchiveException::badIndex);
        pClass = m_loaded[index].pClass;
    } else {
        // A tag that names a class entry fails too, since such entries hold no object.
        if (tag >= m_loaded.size() || !m_loaded[tag].pObject)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CObject* pOb = m_loaded[tag].pObject;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass);
        // The same pointer as before, not a new object, so it must not be deleted twice.
        return pOb;
    }
    // Checked before CreateObject, so a class of the wrong kind leaves nothing to free.
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass);
    CObject* pOb = pClass->CreateObject();
    if (!pOb)
        AfxThrowArchiveException(CArchiveException::badClass);
    NextIndex();
    std::size_t slot = m_loaded.size();
    // Entered before Serialize so that nested references to this object resolve; they may see it
    // only partly loaded.
    m_loaded.push_back({ nullptr, pOb });
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The slot is emptied first, so a later tag for it throws badIndex instead of returning a
        // deleted object.
        m_loaded[slot].pObject = nullptr;
        delete pOb;
        throw;
    }
    return pOb;
}
