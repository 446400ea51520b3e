// The in-process global heap: blocks by 16-bit handle with lock counts.
#include "kernel/global_memory.h"
#include "kernel/handle_range.h"
#include "win/kernel.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kernel {

namespace {

// Keeps memory blocks in a map from handle to bytes, flags and lock count, while a HandleRange
// supplies the handle values. A handle is in use exactly as long as its map entry exists, so
// alloc() and free() change both together. A block of zero bytes is a live handle without memory:
// lock() gives null for it and flags() reports it as discarded.
struct Block {
    std::vector<std::byte> bytes;
    UINT flags { 0 };
    UINT locks { 0 };
};

class LocalHeap final : public GlobalHeap {
public:
    LocalHeap(WORD first, WORD last) : m_handles(first, last) {}

    bool owns(HGLOBAL mem) const override { return m_handles.contains(mem); }

    HGLOBAL alloc(UINT flags, DWORD bytes) override {
        if (bytes > GLOBAL_BLOCK_LIMIT)
            return 0;
        HGLOBAL h = m_handles.allocate();
        if (!h)
            return 0;
        Block& b = m_blocks[h];
        b.bytes.assign(bytes, std::byte { 0 });
        b.flags = flags & (GMEM_DISCARDABLE | GMEM_SHARE | GMEM_MOVEABLE);
        return h;
    }

    HGLOBAL realloc(HGLOBAL mem, DWORD bytes, UINT flags) override {
        Block* b = find(mem);
        if (!b)
            return 0;
        // With GMEM_MODIFY only the discardable flag is replaced; the size argument is ignored and
        // the bytes stay as they are.
        if (flags & GMEM_MODIFY) {
            b->flags = (b->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
            return mem;
        }
        // Checked before the resize, so a refused request leaves the block intact. A successful
        // resize may move the bytes, so a pointer from an earlier lock() has to be fetched again.
        if (bytes > GLOBAL_BLOCK_LIMIT)
            return 0;
        // Growing zero-fills whether or not GMEM_ZEROINIT is asked for:
        // never hand out old bytes.
        b->bytes.resize(bytes, std::byte { 0 });
        return mem;
    }

    void* lock(HGLOBAL mem) override {
        Block* b = find(mem);
        if (!b || b->bytes.empty())
            return nullptr;
        // flags() reports the count inside the GMEM_LOCKCOUNT bits, so it stops at that maximum
        // instead of spilling into the flag bits.
        b->locks = std::min<UINT>(b->locks + 1, GMEM_LOCKCOUNT);
        return b->bytes.data();
    }

    bool unlock(HGLOBAL mem) override {
        Block* b = find(mem);
        if (!b)
            return false;
        // Unlocking a block that is not locked leaves the count at 0 rather than wrapping the
        // unsigned value round.
        if (b->locks)
            --b->locks;
        return b->locks != 0;
    }

    bool free(HGLOBAL mem) override {
        // The handle value goes back to the range only if a block was really erased, so an unknown
        // handle changes nothing.
        if (!m_blocks.erase(mem))
            return false;
        m_handles.release(mem);
        return true;
    }

    DWORD size(HGLOBAL mem) const override {
        auto it = m_blocks.find(mem);
        return it == m_blocks.end() ? 0 : static_cast<DWORD>(it->second.bytes.size());
    }

    UINT flags(HGLOBAL mem) const override {
        auto it = m_blocks.find(mem);
        if (it == m_blocks.end())
            return 0;
        const Block& b = it->second;
        UINT f = (b.flags & (GMEM_DISCARDABLE | GMEM_SHARE)) | b.locks;
        if (b.bytes.empty())
            f |= GMEM_DISCARDED;
        return f;
    }

private:
    Block* find(HGLOBAL mem) {
        auto it = m_blocks.find(mem);
        return it == m_blocks.end() ? nullptr : &it->second;
    }

    HandleRange m_handles;
    std::map<HGLOBAL, Block> m_blocks;
};

} // namespace

std::unique_ptr<GlobalHeap> make_local_heap(WORD first, WORD last) { return std::make_unique<LocalHeap>(first, last); }

} // namespace kernel
