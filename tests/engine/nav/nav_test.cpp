// Navigation: the walk mesh built from colliders, its rebuilds, and crowd agents on it.
#include <cmath>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

// An axis-aligned rectangle on the floor, (x, z).
struct Footprint {
    // The second component of both corners is a world z, which is why Contains compares p.z with
    // min.y and max.y.
    Vec2 min;
    Vec2 max;
    bool Contains(const Vec3& p) const {
        // The comparisons are strict, so a point exactly on an edge counts as outside and a path
        // may touch the wall's outline. Height is ignored.
        return p.x > min.x && p.x < max.x && p.z > min.y && p.z < max.y;
    }
    // Whether the segment a-b passes through the rectangle (sampled finely).
    bool Crosses(const Vec3& a, const Vec3& b) const {
        // Both ends are among the 201 samples. On a 12 m segment they lie 6 cm apart, so a shorter
        // cut across a corner can pass unnoticed.
        for (int i = 0; i <= 200; ++i) {
            if (Contains(a + (b - a) * (i / 200.0f))) return true;
        }
        return false;
    }
};

class NavTest : public testing_support::HeadlessFixture {
protected:
    // The floor box is 1 m thick and centred at y = -0.5, so its top is at y = 0 and it spans -12
    // to 12 in x and z. The surface is created but not built: a test places its obstacles first
    // and then builds, or updates later to bring in a change.
    void SetUp() override {
        HeadlessFixture::SetUp();
        GameObject* floor = GameObject::Create("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({24, 1, 24});
        surface_ = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
    }

    // A wall box standing on the floor, centred at (x, z), marked as an obstacle.
    static Footprint Wall(float x, float z, float sizeX, float sizeZ) {
        GameObject* wall = GameObject::Create("wall");
        // The box is 2 m high and centred at y = 1, so it rests on the floor's top at y = 0.
        wall->transform().SetPosition({x, 1.0f, z});
        wall->AddComponent<BoxCollider>()->SetSize({sizeX, 2.0f, sizeZ});
        wall->AddComponent<NavMeshObstacle>();
        // The bare box, without the agents' clearance: Wall(0, 0, 1, 10) gives x from -0.5 to 0.5
        // and z from -5 to 5.
        return {{x - sizeX / 2, z - sizeZ / 2}, {x + sizeX / 2, z + sizeZ / 2}};
    }

    static NavMeshAgent* Agent(const Vec3& position) {
        GameObject* go = GameObject::Create("walker");
        go->transform().SetPosition(position);
        return go->AddComponent<NavMeshAgent>();
    }

    // `count` agents standing still in rows across the floor from z = `z` on.
    static std::vector<GameObject*> Onlookers(int count, float z) {
        // Rows hold 27 agents 0.85 m apart, from x = -11 to 11.1, which keeps them on the 24 m
        // floor. Agent 27 starts the second row at x = -11, 0.85 m further along z.
        std::vector<GameObject*> crowd;
        for (int i = 0; i < count; ++i)
            crowd.push_back(
                &Agent({-11.0f + 0.85f * (i % 27), 0, z + 0.85f * (i / 27)})->gameObject());
        return crowd;
    }

    // A low remaining distance alone is not enough: the path must also be planned, valid and have
    // corners. A partial path counts as arrived once its end is reached, so tests that need the
    // real target check the status or position as well.
    static bool Arrived(const NavMeshAgent& agent) {
        return !agent.pathPending() && agent.pathStatus() != NavMeshPathStatus::kPathInvalid &&
               !agent.path().corners.empty() && agent.remainingDistance() < 0.1f;
    }

    // Steps frames (asking for the destination every frame, as characters do) until the
    // agent arrives or `seconds` pass; every position walked is recorded.
    bool WalkTo(NavMeshAgent& agent, const Vec3& target, double seconds,
                std::vector<Vec3>* trail = nullptr) {
        // A second is taken as 60 frames. Asking again for the same target must not set the agent
        // back, or it would never get there. The position is recorded before the arrival check, so
        // the trail includes the last one.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            agent.SetDestination(target);
            StepFrames(1);
            if (trail) trail->push_back(agent.transform().position());
            if (Arrived(agent)) return true;
        }
        return false;
    }

    NavMeshSurface* surface_ = nullptr;
};

TEST_F(NavTest, AgentWalksAroundAnObstacleFacingItsWayAndArrives) {
    const Footprint wall = Wall(0, 0, 1, 10);
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshAgent* agent = Agent({-6, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    // Accepting a destination only queues the request. Until a frame is stepped there is no path
    // to measure, so the remaining distance must read as infinite and not as 0, which callers
    // would take for arrival.
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent->pathPending()) << "the crowd plans in its next update";
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());

    std::vector<Vec3> trail;
    ASSERT_TRUE(WalkTo(*agent, {6, 0, 0}, 20.0, &trail));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::kPathComplete);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(6, 0, 0)), 0.15f);
    // Starting from the first point makes the first segment zero long. Checking segments as well
    // as points catches a step that jumps over the wall between two frames.
    Vec3 previous = trail.front();
    for (const Vec3& p : trail) {
        EXPECT_FALSE(wall.Contains(p)) << p.x << ", " << p.z;
        EXPECT_FALSE(wall.Crosses(previous, p));
        previous = p;
    }
    // Compares by distance from z = 0 but keeps the sign, so going round either end of the wall
    // passes. The wall ends at z = -5 and z = 5.
    const float farthest = std::max_element(trail.begin(), trail.end(), [](auto& a, auto& b) {
                               return std::fabs(a.z) < std::fabs(b.z);
                           })->z;
    EXPECT_GT(std::fabs(farthest), 5.0f) << "it went round the end of the wall";
}

TEST_F(NavTest, AgentTurnsToFaceWhereItWalks) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshAgent* agent = Agent({-6, 0, 3});
    agent->SetDestination({6, 0, 3});
    // The way is straight along +x, so after a second the forward vector should point there too:
    // 0.99 allows about 8 degrees off.
    StepSeconds(1.0);
    const Vec3 forward = agent->transform().forward();
    EXPECT_GT(forward.x, 0.99f);
    EXPECT_GT(glm::length(agent->velocity()), 1.0f);
}

TEST_F(NavTest, UnreachablePointGivesAPartialPathAndFarPointsNone) {
    // A closed pen of walls around (6, 6): its inside is walk mesh no one can reach.
    Wall(6, 3, 7, 1);
    // The four walls all span 2.5 to 9.5 along their length and overlap at the corners, so the pen
    // has no gap. Its inside runs from 3.5 to 8.5 in x and z.
    Wall(6, 9, 7, 1);
    Wall(3, 6, 1, 7);
    Wall(9, 6, 1, 7);
    ASSERT_TRUE(surface_->BuildNavMesh());

    NavMeshPath path;
    // A partial path still counts as success here, so a caller has to read the status to learn
    // whether the target is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -6}, {6, 0, 6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::kPathPartial);

    NavMeshAgent* agent = Agent({-6, 0, -6});
    ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
    // The destination is asked for once and the agent gets at most 600 frames, 10 seconds. The
    // pending check comes first because the distance means nothing until a path is planned.
    for (int i = 0; i < 600 && (agent->pathPending() || agent->remainingDistance() > 0.1f); ++i) {
        StepFrames(1);
    }
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::kPathPartial);
    const Vec3 end = agent->path().corners.back();
    // The pen's outer faces lie 3.5 m from its centre at (6, 6), and a path along the mesh outside
    // cannot come closer than that.
    EXPECT_GT(glm::distance(end, Vec3(6, 0, 6)), 3.0f) << "the path stops outside the pen";
    EXPECT_LT(agent->remainingDistance(), 0.1f) << "it walked to where the path ends";

    // The point lies 48 m beyond the floor's edge in x and z, so the request fails at once: false
    // is returned, the status turns invalid and the log says why, with no frame stepped.
    EXPECT_FALSE(agent->SetDestination({60, 0, 60}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::kPathInvalid);
    EXPECT_TRUE(log().Contains("no walk mesh near"));
}

TEST_F(NavTest, RebuildWithANewObstacleRoutesAroundItWithoutLosingAgents) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshPath before;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, before));
    EXPECT_EQ(before.corners.size(), 2u) << "open floor: a straight line";

    NavMeshAgent* agent = Agent({-8, 0, 0});
    ASSERT_TRUE(WalkTo(*agent, {-6, 0, 0}, 5.0));
    agent->SetDestination({6, 0, 0});
    // Half a second of walking leaves the agent on its way but still well short of the wall's near
    // face at x = -1.
    StepFrames(30);

    // A kitchen appears across the way while the agent is walking.
    const Footprint wall = Wall(0, 0, 2, 10);
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshPath after;
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, after));
    EXPECT_EQ(after.status, NavMeshPathStatus::kPathComplete);
    EXPECT_GT(after.corners.size(), 2u);
    // Corners outside the wall do not prove the way is clear, so the legs between them are tested
    // as well.
    for (std::size_t i = 1; i < after.corners.size(); ++i) {
        EXPECT_FALSE(wall.Crosses(after.corners[i - 1], after.corners[i]));
    }
    EXPECT_TRUE(agent->isOnNavMesh());
    std::vector<Vec3> trail;
    // The same agent goes on after the rebuild; it is neither recreated nor warped, so its place
    // on the new mesh must have been carried over.
    ASSERT_TRUE(WalkTo(*agent, {6, 0, 0}, 20.0, &trail));
    for (const Vec3& p : trail) EXPECT_FALSE(wall.Contains(p)) << p.x << ", " << p.z;
}

// Follows one update from request to result: an unchanged scene queues nothing, a change queues
// its tile once, the old mesh answers until a frame is stepped, and then the new one does. The
// bystander shows that agents elsewhere keep their paths meanwhile.
TEST_F(NavTest, UpdateRebuildsOnlyTheTilesAChangeTouchesOverTheNextFrames) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavigationSystem& nav = *NavigationSystem::Active();
    // Far from the change, in the tiles on the other side of z = 0.
    NavMeshAgent* bystander = Agent({-10, 0, -6});
    bystander->SetDestination({-2, 0, -6});
    StepFrames(30);
    ASSERT_FALSE(bystander->pathPending());
    // Taken after the first build, so a higher number later proves that a tile was replaced.
    const std::uint64_t version = nav.meshVersion();

    EXPECT_TRUE(surface_->UpdateNavMesh());
    EXPECT_EQ(nav.pendingTiles(), 0) << "nothing changed, nothing to build";

    // A counter appears in one tile; the update is asked for twice before a frame goes by.
    const Footprint wall = Wall(6, 6, 1, 6);
    ASSERT_TRUE(surface_->UpdateNavMesh());
    ASSERT_TRUE(surface_->UpdateNavMesh());
    EXPECT_EQ(nav.pendingTiles(), 1) << "one of the floor's four tiles, queued once";
    NavMeshPath path;
    // The straight line between these points runs through the new counter, so two corners mean the
    // query was answered from the old tile.
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 6}, {10, 0, 6}, path));
    EXPECT_EQ(path.corners.size(), 2u) << "until the next frame the old tile stands";

    StepFrames(1);
    EXPECT_EQ(nav.pendingTiles(), 0);
    EXPECT_GT(nav.meshVersion(), version);
    ASSERT_TRUE(NavMesh::CalculatePath({2, 0, 6}, {10, 0, 6}, path));
    EXPECT_GT(path.corners.size(), 2u);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(wall.Crosses(path.corners[i - 1], path.corners[i]));
    }
    EXPECT_FALSE(bystander->pathPending()) << "a path away from the change is kept";
    EXPECT_TRUE(WalkTo(*bystander, {-2, 0, -6}, 10.0));

    NavMeshAgent* walker = Agent({2, 0, 6});
    std::vector<Vec3> trail;
    ASSERT_TRUE(WalkTo(*walker, {10, 0, 6}, 20.0, &trail));
    for (const Vec3& p : trail) EXPECT_FALSE(wall.Contains(p)) << p.x << ", " << p.z;
}

// Preparing spreads the build over frames, one tile each, and finishing does the rest at once.
// Finishing must also look at the scene again, as it may have changed since the tiles were queued.
// The polygon count is then compared with that of a full build of the same scene.
TEST_F(NavTest, APreparedMeshBuildsATileAFrameAndFinishingMakesItWholeAsABuildWould) {
    NavigationSystem& nav = *NavigationSystem::Active();
    const Footprint first = Wall(6, 6, 1, 6);
    ASSERT_TRUE(surface_->PrepareNavMesh());
    EXPECT_EQ(nav.pendingTiles(), 4) << "every tile of the floor, none built yet";
    EXPECT_FALSE(nav.HasMesh());
    StepFrames(1);
    EXPECT_EQ(nav.pendingTiles(), 3);

    // A counter turns up in a tile built already, before the mesh is needed.
    const Footprint second = Wall(-6, -6, 6, 1);
    ASSERT_TRUE(surface_->FinishNavMesh());
    EXPECT_EQ(nav.pendingTiles(), 0);
    const int polygons = surface_->polygonCount();
    // Each route is blocked by its own counter: the first runs along x at z = 6, the second along
    // z at x = -6. Together they check a counter known when preparing and one added after it.
    for (const auto& [from, to, wall] : {std::tuple{Vec3{2, 0, 6}, Vec3{10, 0, 6}, first},
                                         std::tuple{Vec3{-6, 0, -10}, Vec3{-6, 0, -2}, second}}) {
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(from, to, path));
        EXPECT_GT(path.corners.size(), 2u) << "round the counter";
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            EXPECT_FALSE(wall.Crosses(path.corners[i - 1], path.corners[i]));
        }
    }
    ASSERT_TRUE(surface_->BuildNavMesh());
    EXPECT_EQ(surface_->polygonCount(), polygons) << "the mesh a whole build makes";
}

TEST_F(NavTest, ACounterByATileEdgeRebuildsTheNeighbourItsClearanceReaches) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshHit hit;
    // Before the counter stands, the spot just left of the tile edge is walkable. This makes the
    // later failure at the same spot the counter's doing.
    ASSERT_TRUE(NavMesh::SamplePosition({-0.1f, 0, 6}, hit, 0.1f));
    // Tiles meet at x = 0; the counter stands just inside x > 0, and the agents' clearance
    // round it reaches over the edge.
    Wall(0.3f, 6, 0.4f, 2);
    ASSERT_TRUE(surface_->UpdateNavMesh());
    EXPECT_EQ(NavigationSystem::Active()->pendingTiles(), 2);
    // One tile is built a frame, so the two queued tiles need two frames.
    StepFrames(2);
    // The counter's near face is at x = 0.1. The sample may reach as far as x = -0.2, still 0.3 m
    // from the face and inside the agents' radius of 0.4. The next sample, at x = -1, is 1.1 m
    // away and stays walkable.
    EXPECT_FALSE(NavMesh::SamplePosition({-0.1f, 0, 6}, hit, 0.1f)) << "within a radius of it";
    EXPECT_TRUE(NavMesh::SamplePosition({-1.0f, 0, 6}, hit, 0.1f));
}

TEST_F(NavTest, AgentsWalkingHeadOnKeepApartInASmallCrowdAndInOneTooBigForFullDetail) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    // Onlookers standing in rows beside the walkers' line, enough for the crowd to steer with
    // less detail: the pair must still pass each other without overlapping.
    for (const int onlookers : {0, NavigationSystem::kDetailedCrowd}) {
        SCOPED_TRACE(onlookers);
        // The first row stands 2.5 m to the side of the walkers' line. With the two walkers added,
        // the second round's crowd is larger than kDetailedCrowd.
        const std::vector<GameObject*> crowd = Onlookers(onlookers, 2.5f);
        NavMeshAgent* a = Agent({-6, 0, 0});
        // The 5 cm offset in z keeps the pair from meeting in exact symmetry.
        NavMeshAgent* b = Agent({6, 0, 0.05f});
        float closest = 100.0f;
        // Allows 12 seconds and stops once both have arrived. Both ask for their destinations
        // before the frame is stepped, so neither gets a head start.
        for (int frame = 0; frame < 60 * 12 && !(Arrived(*a) && Arrived(*b)); ++frame) {
            a->SetDestination({6, 0, 0});
            b->SetDestination({-6, 0, 0});
            StepFrames(1);
            closest = std::min(closest,
                               glm::distance(a->transform().position(), b->transform().position()));
        }
        EXPECT_TRUE(Arrived(*a));
        EXPECT_TRUE(Arrived(*b));
        EXPECT_GT(closest, 0.7f) << "two radii of 0.4 should not overlap much";
        // Everyone is removed before the next round. Otherwise the old agents would add to its
        // crowd and stand where the new walkers are heading.
        for (GameObject* go : crowd) DestroyImmediate(go);
        DestroyImmediate(&a->gameObject());
        DestroyImmediate(&b->gameObject());
    }
}

TEST_F(NavTest, AgentsClimbingARampStayOnItInASmallCrowdAndInOneTooBigForFullDetail) {
    // A ramp up from the floor along z: its polygons are large and sloped, so agents keep to
    // the same polygon for many steps while their height changes.
    constexpr float kSlope = glm::radians(6.0f);
    const Vec3 centre{0, 0.08f, 4.5f};
    // Turning by -6 degrees about x tips the top so that it climbs towards +z, by about 0.105 m
    // for each metre. The top meets the floor near z = -1.05, just ahead of where the walkers
    // start.
    const Quat tilt = glm::angleAxis(-kSlope, Vec3(1, 0, 0));
    GameObject* ramp = GameObject::Create("ramp");
    ramp->transform().SetPosition(centre);
    ramp->transform().SetRotation(tilt);
    ramp->AddComponent<BoxCollider>()->SetSize({4, 1, 12});
    const Vec3 up = tilt * Vec3(0, 1, 0);
    const Vec3 onTop = centre + tilt * Vec3(0, 0.5f, 0);
    // The expected height, from the plane through onTop with normal up, solved for y. At z = 9.5
    // it gives 0.577 + 0.105 * 5.05, about 1.11. Beyond the ramp's sides and ends, and where its
    // plane dips below the floor, the height is 0.
    auto floorHeight = [&](const Vec3& p) {
        if (std::fabs(p.x) > 2.0f || std::fabs(p.z - centre.z) > 6.0f) return 0.0f;
        const float ramp = onTop.y - (up.x * (p.x - onTop.x) + up.z * (p.z - onTop.z)) / up.y;
        return std::max(0.0f, ramp);
    };
    ASSERT_TRUE(surface_->BuildNavMesh());
    for (const int onlookers : {0, NavigationSystem::kDetailedCrowd}) {
        SCOPED_TRACE(onlookers);
        // The rows begin at z = -11, behind the walkers, so the onlookers add to the crowd's size
        // without standing at the foot of the ramp.
        const std::vector<GameObject*> crowd = Onlookers(onlookers, -11.0f);
        std::vector<NavMeshAgent*> walkers;
        // Clear of the ramp's sides, where the mesh's height lookup fails on the edge and an
        // agent sliding along it keeps its height.
        for (const float x : {-0.7f, 0.7f}) walkers.push_back(Agent({x, 0, -1.8f}));
        float worst = 0.0f;
        float highest = 0.0f;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            for (NavMeshAgent* w : walkers) {
                const Vec3 p = w->transform().position();
                // The target keeps the walker's own x, so the two climb side by side, and its y
                // lies on the ramp's top, about 1.11.
                w->SetDestination({p.x, floorHeight({p.x, 0, 9.5f}), 9.5f});
                // On frame 0 the agents have only been placed; positions count from the first step
                // on.
                if (frame > 0) {
                    worst = std::max(worst, std::fabs(p.y - floorHeight(p)));
                    highest = std::max(highest, p.y);
                }
            }
            StepFrames(1);
        }
        EXPECT_LT(worst, 0.15f) << "off the floor's surface";
        // Without this an agent stuck on the flat floor would pass the height check. The target is
        // at about 1.11, so 1.0 means nearly the whole climb.
        EXPECT_GT(highest, 1.0f) << "the walkers should have gone up the ramp";
        for (GameObject* go : crowd) DestroyImmediate(go);
        for (NavMeshAgent* w : walkers) DestroyImmediate(&w->gameObject());
    }
}

TEST_F(NavTest, EveryoneInACrowdTooBigForFullDetailSoonHasItsWholePath) {
    // A floor five times as wide, walled across with gaps at alternate ends, so every path is
    // long and winding: the crowd's own planner would take many seconds over them all.
    GameObject* floor = GameObject::Create("wide floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
    // Each wall is 108 m long on a 120 m floor and leaves a 12 m gap at one end. Even ones cover x
    // from -60 to 48, odd ones from -48 to 60, and they stand every 10 m from z = -50 to 50, so a
    // path swings from side to side eleven times.
    for (int i = 0; i < 11; ++i) Wall(i % 2 ? 6.0f : -6.0f, -50.0f + 10.0f * i, 108.0f, 0.5f);
    ASSERT_TRUE(surface_->BuildNavMesh());
    std::vector<NavMeshAgent*> crowd;
    // The <= makes the crowd one larger than kDetailedCrowd. Rows of 100 start at z = -58, before
    // the first wall, and the target at z = 57 lies past the last.
    for (int i = 0; i <= NavigationSystem::kDetailedCrowd; ++i) {
        crowd.push_back(Agent({-50.0f + 0.85f * (i % 100), 0, -58.0f + 0.85f * (i / 100)}));
    }
    // All agents are in place before the first request, and then all ask within the same frame,
    // which is the heaviest load for planning.
    StepFrames(1);
    for (NavMeshAgent* agent : crowd) agent->SetDestination({0, 0, 57});
    StepSeconds(2.0);
    int waiting = 0;
    for (NavMeshAgent* agent : crowd) {
        // A path that is planned but falls short of the target counts as waiting too, so partial
        // results cannot pass for whole ones.
        waiting += agent->pathPending() || agent->pathStatus() != NavMeshPathStatus::kPathComplete;
    }
    EXPECT_EQ(waiting, 0) << "of " << crowd.size();
}

TEST_F(NavTest, ACrowdTooBigForFullDetailWalksTheSameOnOneThreadAsOnMany) {
    // Rows of agents packed close, each walking to the mirror of where it stands, so they push
    // through each other; halfway a wall appears across the middle and paths are planned anew.
    NavigationSystem& nav = *NavigationSystem::Active();
    // Rows of 30, 0.7 m apart, which is closer than two radii of 0.4, so the agents have to push
    // apart from the start.
    auto start = [](int i) { return Vec3(-10.0f + 0.7f * (i % 30), 0, -10.0f + 0.7f * (i / 30)); };
    struct Walked {
        std::vector<Vec3> positions;
        std::vector<Vec3> velocities;
    };
    // Plays the whole scene from the beginning with the given number of threads and leaves nothing
    // behind, so two calls differ in the thread count alone. The mesh is built anew on entry,
    // which clears the wall of the walk before.
    auto walk = [&](int threads) {
        nav.UseCrowdThreads(threads);
        EXPECT_EQ(nav.crowdThreads(), threads);
        EXPECT_TRUE(surface_->BuildNavMesh());
        std::vector<NavMeshAgent*> crowd;
        for (int i = 0; i < NavigationSystem::kDetailedCrowd + 40; ++i) {
            crowd.push_back(Agent(start(i)));
        }
        GameObject* wall = nullptr;
        Footprint area{};
        for (int frame = 0; frame < 60 * 4; ++frame) {
            for (NavMeshAgent* agent : crowd) {
                const Vec3 p = agent->transform().position();
                // The target is worked out from where the agent stands now, (x, z) going to (-z,
                // -x), so it is asked for only while there is no path. Asking every frame would
                // move the target along with the agent. From (-10, -10) the way leads to (10, 10).
                if (!agent->hasPath()) agent->SetDestination({-p.z, 0, -p.x});
            }
            if (frame == 60 * 2) {
                area = Wall(0, 0, 8, 1);
                // Wall returns just the footprint, so the object is looked up by name to be
                // destroyed later. The name is unique here because each walk removes its own wall.
                wall = GameObject::Find("wall");
                EXPECT_TRUE(surface_->UpdateNavMesh());
            }
            StepFrames(1);
        }
        Walked walked;
        for (NavMeshAgent* agent : crowd) {
            // Those the wall came down on were put beside it; no one walked into it.
            EXPECT_TRUE(agent->isOnNavMesh());
            EXPECT_FALSE(area.Contains(agent->transform().position()));
            // Results are stored in the order of creation, so index i is the same agent in both
            // walks and matches start(i). No frame is stepped between the removals, so removing
            // one agent does not move the others.
            walked.positions.push_back(agent->transform().position());
            walked.velocities.push_back(agent->velocity());
            DestroyImmediate(&agent->gameObject());
        }
        if (wall) DestroyImmediate(wall);
        return walked;
    };
    const Walked one = walk(1);
    const Walked many = walk(4);
    ASSERT_EQ(one.positions.size(), many.positions.size());
    int walked = 0;
    for (std::size_t i = 0; i < one.positions.size(); ++i) {
        // Bit for bit: any difference is a thread reading what another one writes.
        EXPECT_EQ(one.positions[i], many.positions[i]) << i;
        EXPECT_EQ(one.velocities[i], many.velocities[i]) << i;
        // Two crowds that stood still would also match bit for bit, so agents that ended more than
        // 3 m from their start are counted.
        walked += glm::distance(one.positions[i], start(static_cast<int>(i))) > 3.0f;
    }
    EXPECT_GT(walked, static_cast<int>(one.positions.size()) / 2) << "most got under way";
}

TEST_F(NavTest, StoppingAndStoppingDistanceHoldTheAgentBackButKeepItsPath) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshAgent* agent = Agent({-6, 0, 0});
    agent->SetStoppingDistance(2.0f);
    agent->SetDestination({6, 0, 0});
    StepSeconds(6.0);
    // The target is 12 m away, so the agent should halt near x = 4 with 2 m of path left.
    EXPECT_NEAR(agent->remainingDistance(), 2.0f, 0.3f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);

    agent->SetStoppingDistance(0.0f);
    // With the stopping distance back at 0 only this flag holds the agent. The distance staying at
    // 2 m after a second shows that it does.
    agent->SetIsStopped(true);
    StepSeconds(1.0);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 2.0f, 0.3f);
    // No new destination is given: the agent must finish the path it kept.
    agent->SetIsStopped(false);
    StepSeconds(3.0);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
}

TEST_F(NavTest, WarpAndMovingTheTransformPlaceTheAgentAtOnce) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    // Created 3 m above the floor, the agent is brought down to the mesh without a frame being
    // stepped.
    NavMeshAgent* agent = Agent({-6, 3, 0});
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.06f) << "placed on the floor (to a voxel)";
    ASSERT_TRUE(agent->Warp({5, 0, 5}));
    // A warp drops the path, so a destination has to be set again afterwards.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform().position().x, 5.0f, 1e-3f);

    agent->SetDestination({5, 0, -5});
    StepFrames(5);
    // The object is moved by hand in the middle of a walk, 10 m from its warp point in x. The
    // agent must go on from the new place and still arrive.
    agent->transform().SetPosition({-5, 0, -5});
    ASSERT_TRUE(WalkTo(*agent, {5, 0, -5}, 10.0));
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(5, 0, -5)), 0.15f);
    // The point is far off the floor, so the warp is refused and reported by the return value.
    EXPECT_FALSE(agent->Warp({80, 0, 80}));
}

TEST_F(NavTest, FloorCanComeFromRenderedMeshesOnTheWalkableLayers) {
    // A raised deck drawn but without a collider, and a drawn box on another layer.
    GameObject* deck = GameObject::Create("deck");
    deck->SetLayer(12);
    // The deck is 0.2 m thick and centred at y = 0.9, so its top is at y = 1, the height the
    // sample below expects.
    deck->transform().SetPosition({30, 0.9f, 0});
    deck->AddComponent<MeshRenderer>(Mesh::CreateBox({6, 0.2f, 6}), nullptr);
    GameObject* crate = GameObject::Create("crate");
    crate->transform().SetPosition({-30, 0.5f, 0});
    crate->AddComponent<MeshRenderer>(Mesh::CreateBox({4, 1, 4}), nullptr);

    // Two settings narrow what counts as floor: drawn meshes in place of colliders, and layer 12
    // alone. The collider floor is ruled out by the first and the crate by the second.
    surface_->SetUseGeometry(NavMeshGeometry::kRenderMeshes);
    surface_->SetWalkableLayers(LayerBit(12));
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({30, 1, 1}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.06f) << "the deck's top is walkable";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f)) << "the collider floor is not used";
    EXPECT_FALSE(NavMesh::SamplePosition({-30, 1, 0}, hit, 0.5f)) << "other layers are not floor";
}

TEST_F(NavTest, AgentsWaitForTheFirstBuildAndAFailedBuildKeepsTheMesh) {
    NavMeshAgent* early = Agent({-3, 0, 0});
    EXPECT_FALSE(early->isOnNavMesh());
    // With no mesh yet the request is refused and not remembered. The build then puts the waiting
    // agent on the mesh, but the destination must be asked for again, which WalkTo does.
    EXPECT_FALSE(early->SetDestination({3, 0, 0}));
    ASSERT_TRUE(surface_->BuildNavMesh());
    EXPECT_TRUE(early->isOnNavMesh());
    ASSERT_TRUE(WalkTo(*early, {3, 0, 0}, 5.0));

    surface_->SetWalkableLayers(LayerBit(7));  // nothing lies there
    // A build that finds no floor returns false and leaves the earlier mesh in use, so the agent
    // keeps its place on it.
    EXPECT_FALSE(surface_->BuildNavMesh());
    EXPECT_TRUE(log().Contains("no walkable geometry"));
    EXPECT_TRUE(NavMesh::HasData());
    EXPECT_TRUE(early->isOnNavMesh());
}

TEST_F(NavTest, AFloorTooLargeForOneMeshIsRefusedNotAllocated) {
    ASSERT_TRUE(surface_->BuildNavMesh());
    // 2^31 m across: a grid of 10^20 cells if it were built.
    GameObject* far = GameObject::Create("far floor");
    far->transform().SetPosition({0, -0.5f, 0});
    // The side is 2^31, which a float holds exactly and which is one more than the largest signed
    // 32-bit integer. The build has to turn it down by its size and return false, with the earlier
    // mesh left in place.
    far->AddComponent<BoxCollider>()->SetSize({2147483648.0f, 1, 2147483648.0f});
    EXPECT_FALSE(surface_->BuildNavMesh());
    EXPECT_TRUE(log().Contains("the walkable area is too large for one mesh"));
    EXPECT_TRUE(NavMesh::HasData()) << "the mesh before stays";
}

}  // namespace
