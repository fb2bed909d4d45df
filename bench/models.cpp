// What reading the models costs at start-up: every file under assets/models read from disk into
// meshes, materials, nodes and clips, and the props the floor is dressed with built from them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/model.h"
#include "game/content/asset_file.h"
#include "game/content/models.h"

namespace {

std::vector<std::string> ModelFiles() {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(game::content::AssetFile::Directory() + "/models")) {
        if (entry.path().extension() == ".glb") files.push_back(entry.path().string());
    }
    return files;
}

void BM_ReadEveryModel(benchmark::State& state) {
    const std::vector<std::string> files = ModelFiles();
    std::size_t nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const std::string& file : files) nodes += engine::Model::Load(file)->nodes().size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ReadEveryModel)->Unit(benchmark::kMillisecond);

// A wall of eleven pieces merged into one mesh, as the floor builds each of its walls.
void BM_MergeAWallOfPieces(benchmark::State& state) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / "kaiyo-bench-models").string();
    engine::Engine::Init({dir, 1});
    game::content::LoadEveryModel();
    std::vector<game::content::PropPlace> places;
    for (int i = 0; i < 11; ++i)
        places.push_back({engine::Vec3{-10.0f + 2.0f * static_cast<float>(i), 0.0f, 9.1f}});
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    for (auto _ : state) {
        engine::GameObject* row =
            game::content::PropRow("wall_panel", &holder->transform(), places);
        benchmark::DoNotOptimize(row);
        engine::DestroyImmediate(row);
    }
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MergeAWallOfPieces)->Unit(benchmark::kMicrosecond);

}  // namespace
