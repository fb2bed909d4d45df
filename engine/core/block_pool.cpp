#include "engine/core/block_pool.h"

#include <new>

namespace engine {

namespace {

// Sizes are rounded up to a class of kStep bytes; larger blocks go to the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

}  // namespace

void* TakeBlock(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == 0 || c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = g_free[c]) {
        g_free[c] = b->next;
        return b;
    }
    return ::operator new(c* kStep);
}

void GiveBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c == 0 || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = g_free[c];
    g_free[c] = b;
}

}  // namespace engine
