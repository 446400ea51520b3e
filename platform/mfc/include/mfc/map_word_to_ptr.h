// CMapWordToPtr: a hash map from 16-bit keys to untyped pointers (not
// owned), its associations taken in blocks.
#pragma once

#include "mfc/node_pool.h"
#include "mfc/object.h"
#include "mfc/position.h"

#include <vector>

class CMapWordToPtr : public CObject {
    DECLARE_DYNAMIC(CMapWordToPtr)
    struct Assoc {
        Assoc* next { nullptr };
        WORD key { 0 };
        void* value { nullptr };
    };

public:
    explicit CMapWordToPtr(int nBlockSize = 10);
    ~CMapWordToPtr() override;

    int GetCount() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    BOOL Lookup(WORD key, void*& rValue) const;
    // The value stored under key, made (nullptr) when missing.
    void*& operator[](WORD key);
    void SetAt(WORD key, void* newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(WORD key);
    void RemoveAll();

    // Iteration: GetNextAssoc gives the association at rNextPosition and
    // moves on (nullptr after the last), so the one just given may be
    // removed before the next call.
    POSITION GetStartPosition() const { return m_count ? BEFORE_START_POSITION : nullptr; }
    void GetNextAssoc(POSITION& rNextPosition, WORD& rKey, void*& rValue) const;

    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
    // Sets the number of buckets; only while the map is empty.
    void InitHashTable(UINT hashSize);

    static constexpr UINT DEFAULT_HASH_SIZE = 17;

private:
    std::size_t bucket_of(WORD key) const { return key % m_buckets.size(); }
    Assoc* find(WORD key) const;
    Assoc* first_from(std::size_t bucket) const;

    mfc::detail::NodePool<Assoc> m_pool;
    std::vector<Assoc*> m_buckets;
    int m_count { 0 };
};
