// The grid a big crowd finds neighbours through: every point within the range, each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/agent_grid.h"

namespace {

using engine::AgentGrid;

// Checks the grid against brute force: the callback counts how often an index is reported, and the
// plain distance decides which counts must be 1.
TEST(AgentGridTest, AQueryReachesEveryPointWithinRangeOnce) {
    struct Case {
        const char* what;
        float spread;  // points over a square this wide, centred on `centre`
        float centre;
        int count;
        float cell;
        float range;
    };
    const Case cases[] = {
        {"a floor of agents", 60.0f, 0.0f, 2000, 1.6f, 1.6f},
        {"a tight knot, many to a cell", 3.0f, 0.0f, 500, 1.6f, 1.6f},
        {"far from the origin, below zero", 40.0f, -5000.0f, 800, 2.0f, 1.2f},
        {"spread over kilometres: cells share buckets", 4000.0f, 0.0f, 300, 1.0f, 3.0f},
        {"a range wider than a cell", 30.0f, 0.0f, 400, 1.0f, 3.5f},
        {"a single point", 0.0f, 7.0f, 1, 1.6f, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> xz;
        // A fixed scatter, the same on every run.
        for (int i = 0; i < c.count; ++i) {
            // Multiples of an irrational-looking step, wrapped to [0, 1), spread evenly without a
            // random generator. For i = 1, u is 0.618 and v is 1.055 wrapped to 0.055, so a spread
            // of 60 round 0 puts the point near (7.1, -26.7).
            const float u = std::fmod(i * 0.6180339f, 1.0f);
            const float v = std::fmod(i * 0.7548776f + 0.3f, 1.0f);
            xz.push_back(c.centre + (u - 0.5f) * c.spread);
            xz.push_back(c.centre + (v - 0.5f) * c.spread);
        }
        AgentGrid grid;
        grid.Build(xz.data(), c.count, c.cell);
        // About fifty queries a case: 2000 points give a step of 40. The floor of 1 keeps the loop
        // moving when count / 50 is 0.
        for (int q = 0; q < c.count; q += std::max(1, c.count / 50)) {
            // Shifted by 0.36 m in all, less than the smallest range, so the query sits off its
            // point but must still find it.
            const float x = xz[2 * q] + 0.3f;
            const float z = xz[2 * q + 1] - 0.2f;
            std::vector<int> seen(static_cast<std::size_t>(c.count), 0);
            grid.Query(x, z, c.range, [&](int i) { ++seen[static_cast<std::size_t>(i)]; });
            for (int i = 0; i < c.count; ++i) {
                const float d = std::hypot(xz[2 * i] - x, xz[2 * i + 1] - z);
                // Points out of range are held to this too: the grid may hand over extra ones, but
                // none twice.
                ASSERT_LE(seen[static_cast<std::size_t>(i)], 1) << "point " << i << " twice";
                if (d <= c.range) {
                    ASSERT_EQ(seen[static_cast<std::size_t>(i)], 1) << "point " << i << " at " << d;
                }
            }
        }
    }
}

TEST(AgentGridTest, ABuildReplacesThePointsBefore) {
    AgentGrid grid;
    const std::vector<float> before = {0, 0, 1, 1, 2, 2};
    grid.Build(before.data(), 3, 1.0f);
    const std::vector<float> after = {10, 10};
    grid.Build(after.data(), 1, 1.0f);
    std::vector<int> near;
    grid.Query(0, 0, 5.0f, [&](int i) { near.push_back(i); });
    EXPECT_TRUE(near.empty());
    grid.Query(10, 10, 0.5f, [&](int i) { near.push_back(i); });
    EXPECT_EQ(near, std::vector<int>{0});
    // An empty build takes a null pointer and must drop the point at (10, 10). The list still
    // holds the one hit from the query before, so a size of 1 means nothing was added.
    grid.Build(nullptr, 0, 1.0f);
    grid.Query(10, 10, 5.0f, [&](int i) { near.push_back(i); });
    EXPECT_EQ(near.size(), 1u);
}

}  // namespace
