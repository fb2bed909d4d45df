// The extras yard's heavier frames: a painted dab and its upload into the default 1024 x 1024
// paint texture, and the watcher's view fan cast across obstacles every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine_scope.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/extras/fov_effect.h"
#include "game/extras/tex_paint.h"

namespace {

using namespace engine;

// Paint alone, then paint with the whole texture handed over for upload, as the easel does on
// every frame the finger is held.
void BM_PaintDab(benchmark::State& state) {
    bench::EngineScope scope("extras");
    GameObject* go = GameObject::Create("Canvas");
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>("Canvas"));
    game::TexPaint paint;  // the default size, 1024
    paint.Init(*renderer);
    const bool apply = state.range(0) != 0;
    float u = 0.0f;
    for (auto _ : state) {
        u = u > 1.0f ? 0.0f : u + 0.01f;
        benchmark::DoNotOptimize(paint.Paint({u, 0.5f}));
        if (apply) paint.Apply();
    }
}
BENCHMARK(BM_PaintDab)->Arg(0)->Arg(1)->ArgName("apply")->Unit(benchmark::kMicrosecond);

void BM_ViewFan(benchmark::State& state) {
    bench::EngineScope scope("extras");
    for (int i = 0; i < 20; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        crate->SetLayer(13);
        crate->transform().SetPosition(
            {-5.0f + static_cast<float>(i % 10), 0.0f, 3.0f + 2.0f * static_cast<float>(i / 10)});
        crate->AddComponent<BoxCollider>();
    }
    GameObject* watcher = GameObject::Create("Watcher");
    watcher->AddComponent<MeshRenderer>();
    auto* fov = watcher->AddComponent<game::FOVEffect>();
    fov->viewRadius = 8.0f;
    fov->viewAngle = 90.0f;
    fov->angleResolution = static_cast<int>(state.range(0));
    fov->edgeResolveIterations = 6;
    fov->obstacleLayer = LayerBit(13);
    Engine::Step(1.0f / 60.0f);
    for (auto _ : state) fov->DrawFieldOfView();
    state.counters["outline"] = static_cast<double>(fov->currentMeshVertices.size());
}
BENCHMARK(BM_ViewFan)->Arg(40)->Arg(160)->ArgName("rays")->Unit(benchmark::kMicrosecond);

}  // namespace
