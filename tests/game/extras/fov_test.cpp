// The watcher's view fan: drawn round obstacles, and play ends once when it sees a target.
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/extras/fov_effect.h"
#include "tests/game/extras/extras_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Checks the fan mesh that a watcher at the origin, facing +z, draws from its rays, and what
// happens when a target enters it. A test places the watcher and its boxes first, then calls
// StartPlay, whose frames draw the fan, and then reads the outline, the material's colour and the
// manager's game state. Obstacles cut the rays short and hide what stands behind them. A target in
// plain view turns the fan red and ends play.
constexpr int kObstacleLayer = 13;
constexpr int kTargetLayer = 8;

class FovTest : public extras_test::ExtrasWorld {
protected:
    // The renderer and the watcher share one material, so the tests can read the fan's colour
    // through the watcher.
    game::FOVEffect* MakeWatcher(int resolution, float angle, int iterations = 4) {
        GameObject* go = GameObject::Create("Watcher");
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>("Fan");
        renderer->SetSharedMaterial(material);
        auto* fov = go->AddComponent<game::FOVEffect>();
        fov->viewRadius = 5.0f;
        fov->viewAngle = angle;
        fov->angleResolution = resolution;
        fov->edgeResolveIterations = iterations;
        fov->edgeDstThreshold = 0.5f;
        fov->mat = material;
        // The watcher takes bit masks, while MakeBox sets a plain layer index; the two are not
        // interchangeable.
        fov->obstacleLayer = engine::LayerBit(kObstacleLayer);
        fov->targetLayer = engine::LayerBit(kTargetLayer);
        return fov;
    }

    GameObject* MakeBox(const std::string& name, int layer, Vec3 position, Vec3 size) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
};

TEST_F(FovTest, AnOpenFanReachesTheViewRadiusEverywhere) {
    game::FOVEffect* fov = MakeWatcher(4, 90.0f);
    StartPlay();
    // Four steps need five rays, and the centre makes six vertices. Four triangles of three
    // indices give the 12 below.
    ASSERT_EQ(fov->currentMeshVertices.size(), 6u);
    EXPECT_EQ(fov->viewMesh->name(), "View Mesh");
    EXPECT_EQ(fov->viewMesh->indices().size(), 12u);
    EXPECT_EQ(fov->currentMeshVertices[0], Vec3(0.0f));
    // Vertex 0 is the centre. The rays after it stand at -45, -22.5, 0, 22.5 and 45 degrees, so
    // vertex 3 is the middle one.
    for (std::size_t k = 1; k < 6; ++k) {
        EXPECT_NEAR(glm::length(fov->currentMeshVertices[k]), 5.0f, 1e-4f);
    }
    // The fan is centred on the heading (+z): its middle ray points straight ahead.
    EXPECT_NEAR(fov->currentMeshVertices[3].z, 5.0f, 1e-4f);
    EXPECT_EQ(fov->mat->color(), fov->green);
}

TEST_F(FovTest, AnObstacleEdgeAddsBisectedOutlinePoints) {
    // A wall across the right half of the fan, 2 m ahead.
    MakeBox("Wall", kObstacleLayer, {3.0f, 0, 2}, {5, 2, 0.2f});
    game::FOVEffect* refined = MakeWatcher(4, 90.0f, 4);
    // The wall's face is 1.9 m ahead, so the rays at 22.5 and 45 degrees meet it at about 2.06 m
    // and 2.69 m. That gap of 0.63 m is above the helper's 0.5 but below 1, so two hits on the
    // same wall don't count as an edge.
    refined->edgeDstThreshold = 1.0f;  // one edge: where the wall begins
    StartPlay();
    const std::size_t withEdges = refined->currentMeshVertices.size();
    // Redrawn in the same scene without bisection, so the difference in vertices is the edge
    // points alone.
    refined->edgeResolveIterations = 0;
    refined->DrawFieldOfView();
    const std::size_t without = refined->currentMeshVertices.size();
    EXPECT_EQ(without, 6u);
    EXPECT_GT(withEdges, without);
    // One edge adds at most two points, one on either side of it.
    EXPECT_LE(withEdges, without + 2);
    // The outline stops at the wall where it blocks the view.
    EXPECT_NEAR(refined->currentMeshVertices.back().z, 2.0f - 0.1f, 1e-3f);
}

TEST_F(FovTest, SeeingATargetEndsPlayOnce) {
    game::FOVEffect* fov = MakeWatcher(8, 90.0f);
    MakeBox("Player", kTargetLayer, {0, 0, 3}, {0.6f, 2, 0.6f});
    StartPlay();
    // The target stays in view for all these frames, so ending play more than once would show in
    // the log count.
    StepFrames(30);
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_ENDED);
    EXPECT_FALSE(manager->gameplayData->gameoverSuccess);
    EXPECT_EQ(log().Count("Executing: GAME_PLAY_ENDED"), 1);
    EXPECT_EQ(fov->mat->color(), fov->red);
    // The yard keeps its record to itself.
    EXPECT_FALSE(std::filesystem::exists(DataPath("gamedata.json")));
}

TEST_F(FovTest, ATargetBehindAnObstacleIsNotSeen) {
    // Spans x from -4 to 4. The fan is only about 1.9 m wide to each side at that depth, so no ray
    // gets past.
    MakeBox("Wall", kObstacleLayer, {0, 0, 2}, {8, 2, 0.2f});
    game::FOVEffect* fov = MakeWatcher(8, 90.0f);
    // Within the 5 m view radius, so only the wall can hide it.
    MakeBox("Player", kTargetLayer, {0, 0, 3.5f}, {0.6f, 2, 0.6f});
    StartPlay();
    StepFrames(30);
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_STARTED);
    EXPECT_FALSE(fov->targetOnView);
    EXPECT_EQ(fov->mat->color(), fov->green);
}

TEST_F(FovTest, AResolutionOfZeroOrLessStillDrawsOneStep) {
    for (int resolution : {0, -3}) {
        game::FOVEffect* fov = MakeWatcher(resolution, 60.0f);
        StartPlay();
        // The centre and two rays, the least that makes a triangle.
        EXPECT_EQ(fov->currentMeshVertices.size(), 3u);
        EXPECT_EQ(fov->viewMesh->triangleCount(), 1);
        // Both go before the next resolution, which builds its own watcher and manager.
        engine::DestroyImmediate(&fov->gameObject());
        engine::DestroyImmediate(&manager->gameObject());
    }
}

}  // namespace
