#include "engine/core/block_pool.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every block holds its whole size while all are taken at once, however blocks of neighbouring
// sizes were handed back and taken again before: a block too small for its size, or one lent
// twice, shows as a pattern overwritten by another's.
TEST(BlockPoolTest, BlocksTakenAgainHoldTheirWholeSizeWithoutOverlapping) {
    const std::size_t sizes[] = {1, 8, 63, 64, 65, 128, 500, 1000, 2047, 2048, 5000};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<unsigned char*> blocks;
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            auto* b = static_cast<unsigned char*>(engine::TakeBlock(sizes[i]));
            std::memset(b, static_cast<int>(i + 1), sizes[i]);
            blocks.push_back(b);
        }
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            SCOPED_TRACE(sizes[i]);
            for (std::size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(blocks[i][k], i + 1);
        }
        // Handed back in another order than taken, so the next round mixes them.
        for (std::size_t i = 0; i < std::size(sizes); i += 2)
            engine::GiveBlock(blocks[i], sizes[i]);
        for (std::size_t i = 1; i < std::size(sizes); i += 2)
            engine::GiveBlock(blocks[i], sizes[i]);
    }
}

}  // namespace
