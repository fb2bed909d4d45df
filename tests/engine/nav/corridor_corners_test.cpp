// The corners an agent steers at, found from kept portals: the same as the corridor's own search
// finds, walk after walk over a floor of scattered counters and tile edges.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/nav/corridor_corners.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

constexpr int kMaxCorners = DT_CROWDAGENT_MAX_CORNERS;
constexpr int kMaxPath = 256;

struct Corners {
    int count = 0;
    float verts[kMaxCorners * 3] = {};
    unsigned char flags[kMaxCorners] = {};
    dtPolyRef refs[kMaxCorners] = {};
};

class CorridorCornersTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Several tiles wide, with counters scattered over it so paths wind through many
        // small polygons and cross tile edges where links cover part of an edge.
        GameObject* floor = GameObject::Create("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        std::mt19937 random(3);
        std::uniform_real_distribution<float> spot(-18.0f, 18.0f);
        for (int i = 0; i < 120; ++i) {
            GameObject* counter = GameObject::Create("counter");
            counter->transform().SetPosition({spot(random), 0.5f, spot(random)});
            counter->AddComponent<BoxCollider>()->SetSize({0.8f, 1.0f, 0.8f});
            counter->AddComponent<NavMeshObstacle>();
        }
        auto* surface = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
        ASSERT_TRUE(surface->BuildNavMesh());
        query_ = NavigationSystem::Active()->query();
        filter_ = &NavigationSystem::Active()->filter();
    }

    // A corridor from `from` to `to`, as a crowd agent's would be after planning.
    bool Plan(const float* from, const float* to, dtPathCorridor& corridor) const {
        const float extents[3] = {1, 2, 1};
        dtPolyRef start = 0;
        dtPolyRef end = 0;
        float startPos[3];
        float endPos[3];
        query_->findNearestPoly(from, extents, filter_, &start, startPos);
        query_->findNearestPoly(to, extents, filter_, &end, endPos);
        if (!start || !end) return false;
        dtPolyRef path[kMaxPath];
        int count = 0;
        query_->findPath(start, end, startPos, endPos, filter_, path, &count, kMaxPath);
        if (count == 0) return false;
        corridor.reset(start, startPos);
        corridor.setCorridor(endPos, path, count);
        return true;
    }

    Corners Detours(dtPathCorridor& corridor) const {
        Corners c;
        c.count = corridor.findCorners(c.verts, c.flags, c.refs, kMaxCorners, query_, filter_);
        return c;
    }

    static Corners Kept(CorridorCorners& kept, const dtNavMeshQuery& query,
                        const dtPathCorridor& corridor) {
        Corners c;
        c.count = kept.Find(query, corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                            corridor.getPathCount(), c.verts, c.flags, c.refs, kMaxCorners);
        return c;
    }

    static void ExpectSame(const Corners& expected, const Corners& found) {
        ASSERT_EQ(expected.count, found.count);
        for (int k = 0; k < expected.count; ++k) {
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_EQ(expected.verts[k * 3 + axis], found.verts[k * 3 + axis]) << k;
            EXPECT_EQ(expected.flags[k], found.flags[k]) << k;
            EXPECT_EQ(expected.refs[k], found.refs[k]) << k;
        }
    }

    dtNavMeshQuery* query_ = nullptr;
    const dtQueryFilter* filter_ = nullptr;
};

TEST_F(CorridorCornersTest, WalkingCorridorsGiveTheSameCornersAsTheCorridorsOwnSearch) {
    // One kept set of portals for all the walks, as an agent keeps its own from one path to
    // the next: each new path must replace what was kept.
    CorridorCorners kept;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spot(-19.0f, 19.0f);
    int compared = 0;
    int withTurns = 0;
    for (int walk = 0; walk < 40; ++walk) {
        SCOPED_TRACE(walk);
        const float from[3] = {spot(random), 0, spot(random)};
        const float to[3] = {spot(random), 0, spot(random)};
        dtPathCorridor corridor;
        ASSERT_TRUE(corridor.init(kMaxPath));
        if (!Plan(from, to, corridor)) continue;
        // Step towards the first corner, as an agent does, until there are none left; on the
        // way the target moves a little and the path stays, as when a customer's seat shifts.
        for (int step = 0; step < 2000; ++step) {
            if (step == 10) {
                float moved[3];
                dtVcopy(moved, corridor.getTarget());
                moved[0] += 0.3f;
                std::vector<dtPolyRef> path(corridor.getPath(),
                                            corridor.getPath() + corridor.getPathCount());
                corridor.setCorridor(moved, path.data(), static_cast<int>(path.size()));
            }
            const Corners expected = Detours(corridor);
            const Corners found = Kept(kept, *query_, corridor);
            ExpectSame(expected, found);
            if (testing::Test::HasFailure()) return;
            ++compared;
            withTurns += expected.count > 1 && !(expected.flags[0] & DT_STRAIGHTPATH_END);
            if (expected.count == 0 || dtVdist2D(corridor.getPos(), corridor.getTarget()) < 0.05f)
                break;
            float towards[3];
            dtVsub(towards, expected.verts, corridor.getPos());
            towards[1] = 0;
            const float length = dtVlen(towards);
            float next[3];
            dtVmad(next, corridor.getPos(), towards, std::min(1.0f, 0.25f / length));
            corridor.movePosition(next, query_, filter_);
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(withTurns, 100) << "the walks should round counters";
}

TEST_F(CorridorCornersTest, APathThroughPolygonsThatDoNotMeetEndsWhereTheyPartAsTheCorridorSays) {
    const float from[3] = {-17, 0, -17};
    const float to[3] = {17, 0, 17};
    dtPathCorridor corridor;
    ASSERT_TRUE(corridor.init(kMaxPath));
    ASSERT_TRUE(Plan(from, to, corridor));
    ASSERT_GT(corridor.getPathCount(), 6);
    CorridorCorners kept;
    ExpectSame(Detours(corridor), Kept(kept, *query_, corridor));
    // A polygon from far off put into the path, near its start and at its end: the way ends
    // in the polygon before it, on both counts.
    std::vector<dtPolyRef> path(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    for (const int at : {1, 3, static_cast<int>(path.size()) - 1}) {
        SCOPED_TRACE(at);
        std::vector<dtPolyRef> broken = path;
        // The ends of the path lie across the floor from each other.
        broken[static_cast<std::size_t>(at)] = at < 4 ? path.back() : path.front();
        dtPathCorridor cut;
        ASSERT_TRUE(cut.init(kMaxPath));
        cut.reset(broken[0], corridor.getPos());
        cut.setCorridor(corridor.getTarget(), broken.data(), static_cast<int>(broken.size()));
        ExpectSame(Detours(cut), Kept(kept, *query_, cut));
    }
}

}  // namespace
