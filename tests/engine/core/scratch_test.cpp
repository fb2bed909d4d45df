#include "engine/core/scratch.h"

#include <gtest/gtest.h>

#include <thread>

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

// A borrow after the thread's pool is gone (in the destructor of a thread-local made before
// the pool, as an engine shut down from a static's destructor borrows at the program's end)
// gets a list of its own.
TEST(ScratchTest, ABorrowAfterTheThreadsPoolIsGoneGetsAListOfItsOwn) {
    struct LateBorrower {
        bool* done;
        ~LateBorrower() {
            Scratch<int> late;
            late->assign(50, 1);
            Scratch<int> deeper;
            deeper->assign(20, 2);
            *done = late->size() == 50 && deeper->size() == 20;
        }
    };
    bool done = false;
    std::thread([&done] {
        thread_local LateBorrower borrower{&done};  // made first, so it goes after the pool
        Scratch<int> first;
        first->push_back(static_cast<int>(borrower.done != nullptr));
    }).join();
    EXPECT_TRUE(done);
}

}  // namespace
