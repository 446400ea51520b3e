// GlobalAlloc and its family: the call goes to the heap that owns the handle.
#include "kernel/global_memory.h"
#include "win/kernel.h"

namespace kernel {

namespace {

// Routes each global memory call to one of two heaps, both created on first use. GlobalAlloc()
// chooses by GMEM_SHARE; the other calls carry only a handle, and heap_of() finds the heap from
// the range its value lies in. The shared heap sits in a slot that can be refilled, so it is
// fetched anew for each call.
std::unique_ptr<GlobalHeap>& shared_slot() {
    static std::unique_ptr<GlobalHeap> heap = make_local_heap(SHARED_HEAP_FIRST, SHARED_HEAP_LAST);
    return heap;
}

GlobalHeap& local_heap() {
    static std::unique_ptr<GlobalHeap> heap = make_local_heap(LOCAL_HEAP_FIRST, LOCAL_HEAP_LAST);
    return *heap;
}

// Ownership goes by value range, not by whether the block still exists, so the chosen heap itself
// has to reject freed handles. A value in neither range gives null, which the callers turn into
// their failure result.
GlobalHeap* heap_of(HGLOBAL mem) {
    if (shared_heap().owns(mem))
        return &shared_heap();
    if (local_heap().owns(mem))
        return &local_heap();
    return nullptr;
}

} // namespace

GlobalHeap& shared_heap() { return *shared_slot(); }

void set_shared_heap(std::unique_ptr<GlobalHeap> heap) {
    if (heap)
        shared_slot() = std::move(heap);
}

} // namespace kernel

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    kernel::GlobalHeap& heap = (flags & GMEM_SHARE) ? kernel::shared_heap() : kernel::local_heap();
    return heap.alloc(flags, bytes);
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
    kernel::GlobalHeap* heap = kernel::heap_of(mem);
    return heap ? heap->realloc(mem, bytes, flags) : HGLOBAL { 0 };
}

LPVOID GlobalLock(HGLOBAL mem) {
    kernel::GlobalHeap* heap = kernel::heap_of(mem);
    return heap ? heap->lock(mem) : nullptr;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    kernel::GlobalHeap* heap = kernel::heap_of(mem);
    return heap && heap->unlock(mem);
}

// Returns 0 when the block was freed and the handle itself when it was not.
HGLOBAL GlobalFree(HGLOBAL mem) {
    kernel::GlobalHeap* heap = kernel::heap_of(mem);
    return heap && heap->free(mem) ? HGLOBAL { 0 } : mem;
}

DWORD GlobalSize(HGLOBAL mem) {
    kernel::GlobalHeap* heap = kernel::heap_of(mem);
    return heap ? heap->size(mem) : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
    kernel::GlobalHeap* heap = kernel::heap_of(mem);
    return heap ? heap->flags(mem) : 0;
}
