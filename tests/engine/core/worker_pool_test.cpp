#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/worker_pool.h"

namespace {

using engine::WorkerPool;

TEST(WorkerPoolTest, EveryItemRunsOnceOnAThreadOfThePoolThatTakesPart) {
    struct Case {
        int threads;
        int helpers;  // of the threads but the caller's, how many take part
        int count;
        int chunk;
    };
    const Case cases[] = {
        {1, 0, 100, 7},                    // the caller alone
        {4, 3, 1000, 32}, {4, 3, 5, 32},   // one chunk: no worker is woken
        {3, 2, 97, 1},    {8, 7, 10, 3},   // more threads than chunks
        {4, 3, 0, 8},     {2, 1, 64, 0},   // nothing to do; a chunk of at least one
        {4, 1, 500, 4},   {4, 0, 500, 4},  // fewer helpers; none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.helpers << " helping, "
                                        << c.count << " items in " << c.chunk);
        WorkerPool pool(c.threads);
        EXPECT_EQ(pool.threads(), c.threads);
        EXPECT_EQ(pool.helpers(), c.threads - 1) << "all help at first";
        pool.UseHelpers(c.helpers);
        EXPECT_EQ(pool.helpers(), c.helpers);
        for (int loop = 0; loop < 3; ++loop) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.count));
            std::atomic<bool> threadInRange{true};
            pool.Run(c.count, c.chunk, [&](int begin, int end, int thread) {
                if (thread < 0 || thread > c.helpers) threadInRange = false;
                for (int i = begin; i < end; ++i) ++runs[static_cast<std::size_t>(i)];
            });
            for (int i = 0; i < c.count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1) << i;
            EXPECT_TRUE(threadInRange);
        }
    }
}

TEST(WorkerPoolTest, LoopsRunBackToBackNeverMix) {
    // A thread late for one loop must not run the next loop's items with the old body: each
    // loop writes its own number, and the next starts only once every item holds it.
    WorkerPool pool(4);
    std::vector<int> items(257, -1);
    std::atomic<int> ranTwice{-1};
    for (int loop = 0; loop < 100000; ++loop) {
        const int count = 1 + loop % 257;
        pool.Run(count, 1 + loop % 5, [&, loop](int begin, int end, int) {
            for (int i = begin; i < end; ++i) {
                if (items[static_cast<std::size_t>(i)] >= loop) ranTwice = i;
                items[static_cast<std::size_t>(i)] = loop;
            }
        });
        ASSERT_EQ(ranTwice, -1) << "an item of loop " << loop << " ran twice";
        for (int i = 0; i < count; ++i) ASSERT_EQ(items[static_cast<std::size_t>(i)], loop) << i;
    }
}

}  // namespace
