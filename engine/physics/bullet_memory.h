#pragma once
// Bullet's memory comes from the block pool: the shapes, broad-phase entries and bodies made
// again when a collider's scale changes or the dive's fish come and go take the blocks of the
// ones before them, so steady play takes nothing from the heap for them.
//
// Every program with a physics world routes Bullet here before main. A program that watches
// Bullet's allocations may route them through its own functions, as long as those hand on to
// these: a block Bullet frees must be one they gave it.
#include <cstddef>

namespace engine {

void* TakeBulletBlock(std::size_t size);
void GiveBulletBlock(void* block) noexcept;

}  // namespace engine
