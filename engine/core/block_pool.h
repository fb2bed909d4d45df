#pragma once
// Small blocks for objects that come and go every few frames (coroutine frames, tween drivers):
// a block handed back waits in a list of its size class for the next one of that size, so once
// the sizes have been seen nothing is allocated for them. Blocks are never handed back to the
// heap; any thread may take and give them.
//
//   static void* operator new(std::size_t size) { return TakeBlock(size); }
//   static void operator delete(void* p, std::size_t size) noexcept { GiveBlock(p, size); }
//
// PooledVector<T> is a vector whose room comes from the pool: the short lists every object
// has (its components, its children) cost nothing when objects come and go.
#include <cstddef>
#include <vector>

namespace engine {

void* TakeBlock(std::size_t size);
// `size` is the one the block was taken with.
void GiveBlock(void* block, std::size_t size) noexcept;

template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do
    T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
    friend bool operator==(const BlockAllocator&, const BlockAllocator&) { return true; }
};

template <class T>
using PooledVector = std::vector<T, BlockAllocator<T>>;

}  // namespace engine
