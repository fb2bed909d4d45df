#include "engine/core/block_pool.h"

#include <mutex>
#include <new>

namespace engine {

namespace {

// Under the address sanitizer every block goes to the heap and back, so it still sees a block
// used after it was handed back.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes are rounded up to a class of kStep bytes; larger blocks go to the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
};

Pool& ThePool() {
    static auto* pool = new Pool();  // outlives every block, even at exit
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

bool Pooled(std::size_t c) {
    return kPooled && c > 0 && c < kClasses;
}

}  // namespace

void* TakeBlock(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!Pooled(c)) return ::operator new(size);
    Pool& pool = ThePool();
    {
        std::lock_guard lock(pool.mutex);
        if (FreeBlock* b = pool.free[c]) {
            pool.free[c] = b->next;
            return b;
        }
    }
    return ::operator new(c* kStep);
}

void GiveBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!Pooled(c)) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    auto* b = static_cast<FreeBlock*>(block);
    std::lock_guard lock(pool.mutex);
    b->next = pool.free[c];
    pool.free[c] = b;
}

}  // namespace engine
