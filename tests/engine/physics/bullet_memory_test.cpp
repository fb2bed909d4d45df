#include "engine/physics/bullet_memory.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

namespace {

// Bullet's blocks, taken through its own allocator as the engine routes it: each is aligned as
// asked and holds its whole size while all are taken, round after round of handing them back in
// another order. A block given back under the wrong size would be lent again over a neighbour
// and show as a pattern overwritten.
TEST(BulletMemoryTest, BlocksTakenAgainAreAlignedAndHoldTheirWholeSize) {
    struct Ask {
        std::size_t size;
        int alignment;
    };
    const Ask asks[] = {{1, 16},   {16, 16},  {40, 16},   {47, 16},   {48, 16},
                        {100, 64}, {500, 16}, {1968, 16}, {1984, 16}, {5000, 16}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<unsigned char*> blocks;
        for (std::size_t i = 0; i < std::size(asks); ++i) {
            auto* b = static_cast<unsigned char*>(btAlignedAlloc(asks[i].size, asks[i].alignment));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % asks[i].alignment, 0u);
            std::memset(b, static_cast<int>(i + 1), asks[i].size);
            blocks.push_back(b);
        }
        for (std::size_t i = 0; i < std::size(asks); ++i) {
            SCOPED_TRACE(asks[i].size);
            for (std::size_t k = 0; k < asks[i].size; ++k) ASSERT_EQ(blocks[i][k], i + 1);
        }
        for (std::size_t i = 0; i < std::size(asks); i += 2) btAlignedFree(blocks[i]);
        for (std::size_t i = 1; i < std::size(asks); i += 2) btAlignedFree(blocks[i]);
    }
}

// What Bullet frees goes back to the pool and serves the next block of a like size, so Bullet's
// objects made again in steady play take nothing from the heap.
TEST(BulletMemoryTest, ABlockBulletFreedServesTheNextOfALikeSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address sanitizer every block goes to the heap and back";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "under the address sanitizer every block goes to the heap and back";
#endif
#endif
    auto* freed = static_cast<unsigned char*>(btAlignedAlloc(200, 16));
    btAlignedFree(freed);
    // Bullet asked for a little more than 200 to align it; 230 is of the same size class.
    auto* next = static_cast<unsigned char*>(engine::TakeBulletBlock(230));
    EXPECT_GE(freed, next);
    EXPECT_LT(freed, next + 32);
    engine::GiveBulletBlock(next);
    engine::GiveBulletBlock(nullptr);  // as Bullet may
}

}  // namespace
