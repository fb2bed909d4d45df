#pragma once
// Small blocks for objects that come and go every few frames (coroutine frames, tween drivers):
// a block handed back waits in a list of its size class for the next one of that size, so once
// the sizes have been seen nothing is allocated for them. Blocks are never handed back to the
// heap. The pool serves the frame's thread only.
//
//   static void* operator new(std::size_t size) { return TakeBlock(size); }
//   static void operator delete(void* p, std::size_t size) noexcept { GiveBlock(p, size); }
#include <cstddef>

namespace engine {

void* TakeBlock(std::size_t size);
// `size` is the one the block was taken with.
void GiveBlock(void* block, std::size_t size) noexcept;

}  // namespace engine
