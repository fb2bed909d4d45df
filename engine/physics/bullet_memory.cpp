#include "engine/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/block_pool.h"

namespace engine {

namespace {

// Bullet hands back a block without its size, so each block keeps it in front; the room keeps
// the block aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(std::size_t));

}  // namespace

void* TakeBulletBlock(std::size_t size) {
    auto* block = static_cast<unsigned char*>(TakeBlock(size + kHeader));
    *reinterpret_cast<std::size_t*>(block) = size + kHeader;
    return block + kHeader;
}

void GiveBulletBlock(void* block) noexcept {
    if (!block) return;
    auto* start = static_cast<unsigned char*>(block) - kHeader;
    GiveBlock(start, *reinterpret_cast<const std::size_t*>(start));
}

}  // namespace engine
