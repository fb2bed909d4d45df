// The assets the level reads while it is built (the floor, the service, the dive): the first
// byte picks the file, the rest replaces it, and the whole level is built from it.
// The level builds, or start-up stops with one short message naming an asset and its path.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "fuzz/fuzz_support.h"
#include "game/content/asset_file.h"
#include "game/content/game_content.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path shipped;
    fs::path assets;
    fs::path data;
};

const Folders& Setup() {
    static const Folders folders = [] {
        std::string pattern = (fs::temp_directory_path() / "kaiyo-fuzz-level-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fuzz::Broken("no temporary folder");
        Folders f{game::content::AssetFile::Directory(), fs::path(pattern) / "assets",
                  fs::path(pattern) / "data"};
        fs::copy(f.shipped, f.assets, fs::copy_options::recursive);
        setenv("KAIYO_ASSETS_DIR", f.assets.c_str(), 1);
        engine::Log::SetStderrLevel(engine::LogLevel::kError);
        return f;
    }();
    return folders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Folders& f = Setup();
    static const char* const kFiles[] = {"restaurant_floor.json", "restaurant_service.json",
                                         "dive.json"};
    const std::string file = kFiles[data[0] % 3];
    std::ofstream(f.assets / file, std::ios::binary | std::ios::trunc)
        << fuzz::Text(data + 1, size - 1);
    fs::remove_all(f.data);
    if (!engine::Engine::Init({f.data.string(), 1})) fuzz::Broken("no data folder");
    std::string failure;
    try {
        game::RegisterContent();
        engine::Engine::Boot();
        engine::SceneManager::LoadSceneImmediate(1);
        for (int i = 0; i < 3; ++i) engine::Engine::Step(1.0f / 60.0f);
        failure = engine::SceneManager::BuildFailure();
    } catch (const game::content::AssetError& e) {
        failure = e.what();
    }
    engine::Engine::Shutdown();
    // The message names an asset: this one, or another whose reference into it broke (the
    // service's tutorial points at the floor's sites).
    if (!failure.empty()) {
        if (failure.rfind("assets/", 0) != 0 || failure.find(".json: ") == std::string::npos) {
            fuzz::Broken("no asset named: " + failure);
        }
        fuzz::ExpectShort(failure);
    }
    // The next input may pick the other file: this one is shipped again.
    fs::copy_file(f.shipped / file, f.assets / file, fs::copy_options::overwrite_existing);
    return 0;
}
