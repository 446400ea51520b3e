// The global heap behind GlobalAlloc and its family. Two heaps serve it: the
// process's own, and the one for GMEM_SHARE blocks, which is process-local
// too until the desktop installs a heap that other processes can reach.
// Each heap owns a range of handle values, so a handle names its heap.
#pragma once

#include "kernel/object_handles.h"
#include "win/types.h"

#include <memory>

namespace kernel {

class GlobalHeap {
public:
    virtual ~GlobalHeap() = default;

    virtual bool owns(HGLOBAL mem) const = 0;
    virtual HGLOBAL alloc(UINT flags, DWORD bytes) = 0;
    virtual HGLOBAL realloc(HGLOBAL mem, DWORD bytes, UINT flags) = 0;
    virtual void* lock(HGLOBAL mem) = 0;
    virtual bool unlock(HGLOBAL mem) = 0;     // true while still locked
    virtual bool free(HGLOBAL mem) = 0;       // false for an unknown handle
    virtual DWORD size(HGLOBAL mem) const = 0;
    virtual UINT flags(HGLOBAL mem) const = 0;
};

// A heap in this process's memory handing out handles first..last.
std::unique_ptr<GlobalHeap> make_local_heap(WORD first, WORD last);

// Handle ranges of the two heaps as the process starts.
constexpr WORD SHARED_HEAP_FIRST = 0x2000;
constexpr WORD SHARED_HEAP_LAST = 0x3FFF;
constexpr WORD LOCAL_HEAP_FIRST = LOCAL_MEMORY_FIRST;
constexpr WORD LOCAL_HEAP_LAST = LOCAL_MEMORY_LAST;

GlobalHeap& shared_heap();
// Replaces the GMEM_SHARE heap; blocks of the old one are gone with it.
void set_shared_heap(std::unique_ptr<GlobalHeap> heap);

// Largest block, as the 386 enhanced-mode heap allows.
constexpr DWORD GLOBAL_BLOCK_LIMIT = 0x00FF0000;

} // namespace kernel
