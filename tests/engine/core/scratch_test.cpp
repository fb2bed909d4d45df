#include "engine/core/scratch.h"

#include <gtest/gtest.h>

namespace {

using engine::Scratch;

TEST(ScratchTest, NestedBorrowsGetListsOfTheirOwnAndAHandedBackListKeepsItsRoom) {
    std::size_t room = 0;
    {
        Scratch<int> outer;
        outer->assign({1, 2, 3});
        {
            // A hook that starts the same loop again, one level deeper.
            Scratch<int> inner;
            EXPECT_TRUE(inner->empty());
            inner->assign(100, 7);
            room = inner->capacity();
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    }
    // The last list handed back is the next one lent: empty, with the room it had.
    Scratch<int> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
    Scratch<int> deeper;
    EXPECT_TRUE(deeper->empty());
    EXPECT_GE(deeper->capacity(), room);
}

}  // namespace
