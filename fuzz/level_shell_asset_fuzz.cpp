// assets/level_shell.json: the floor, the sea, the camera and the start screen.
#include "fuzz/asset_fuzz.h"
#include "game/content/level_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzAsset(data, size, "level_shell.json", [](const auto& root) {
        game::content::LevelShellData::FromAsset(root);
    });
}
