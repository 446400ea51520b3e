// CMapWordToPtr: buckets of chained associations, walked bucket by bucket
// when the map is iterated.
#include "mfc/map_word_to_ptr.h"

#include <algorithm>

// Maps WORD keys to pointers with a hash table: each bucket heads a linked chain of associations,
// whose storage comes from a pool. Lookup and operator[] share one chain search, and removal
// unlinks an association before returning it to the pool. Iteration uses the address of the next
// association as its position, so that association must not be removed between two steps.
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

CMapWordToPtr::CMapWordToPtr(int nBlockSize) : m_pool(nBlockSize), m_buckets(DEFAULT_HASH_SIZE, nullptr) {}

CMapWordToPtr::~CMapWordToPtr() = default;

CMapWordToPtr::Assoc* CMapWordToPtr::find(WORD key) const {
    for (Assoc* assoc = m_buckets[bucket_of(key)]; assoc; assoc = assoc->next)
        if (assoc->key == key)
            return assoc;
    return nullptr;
}

// When the key is absent rValue keeps whatever the caller had in it.
BOOL CMapWordToPtr::Lookup(WORD key, void*& rValue) const {
    Assoc* assoc = find(key);
    if (!assoc)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

// Even a read through this operator adds a missing key, so use Lookup to test for one. The
// reference points into the association and ends with RemoveKey for that key or with RemoveAll.
void*& CMapWordToPtr::operator[](WORD key) {
    if (Assoc* assoc = find(key))
        return assoc->value;
    Assoc* assoc = m_pool.take();
    assoc->key = key;
    Assoc*& head = m_buckets[bucket_of(key)];
    assoc->next = head;
    head = assoc;
    ++m_count;
    return assoc->value;
}

BOOL CMapWordToPtr::RemoveKey(WORD key) {
    // link is the address of the pointer that leads to the current association, either the bucket
    // head or a predecessor's next, so one assignment unlinks both cases.
    for (Assoc** link = &m_buckets[bucket_of(key)]; *link; link = &(*link)->next) {
        Assoc* assoc = *link;
        if (assoc->key != key)
            continue;
        *link = assoc->next;
        --m_count;
        m_pool.give_back(assoc);
        return TRUE;
    }
    return FALSE;
}

void CMapWordToPtr::RemoveAll() {
    m_pool.clear();
    // The heads still point at associations the pool has just dropped, so they must be cleared
    // too. The number of buckets stays as it was.
    std::fill(m_buckets.begin(), m_buckets.end(), nullptr);
    m_count = 0;
}

void CMapWordToPtr::InitHashTable(UINT hashSize) {
    if (m_count != 0)
        mfc::detail::collection_fault("hash table size set on a filled map");
    // Replacing the heads would lose every stored chain, hence the check for an empty map. A size
    // of 0 becomes 1, because find reads a bucket head without checking that there is one.
    m_buckets.assign(hashSize ? hashSize : 1, nullptr);
}

CMapWordToPtr::Assoc* CMapWordToPtr::first_from(std::size_t bucket) const {
    for (; bucket < m_buckets.size(); ++bucket)
        if (m_buckets[bucket])
            return m_buckets[bucket];
    return nullptr;
}

void CMapWordToPtr::GetNextAssoc(POSITION& rNextPosition, WORD& rKey, void*& rValue) const {
    if (!rNextPosition)
        mfc::detail::collection_fault("map position is null");
    Assoc* assoc = rNextPosition == BEFORE_START_POSITION ? first_from(0) : reinterpret_cast<Assoc*>(rNextPosition);
    if (!assoc)
        mfc::detail::collection_fault("map is empty");
    rKey = assoc->key;
    rValue = assoc->value;
    // With A and B chained in bucket 3 and C in bucket 9, A leads to B by its next pointer, B
    // leads to C by a search from bucket 4, and C finds nothing from bucket 10, so the position
    // becomes null and ends the loop.
    Assoc* next = assoc->next ? assoc->next : first_from(bucket_of(assoc->key) + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
}
