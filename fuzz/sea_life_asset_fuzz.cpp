// assets/sea_life.json: the fishing area, the fish kinds and their flocks.
#include "fuzz/asset_fuzz.h"
#include "game/content/sea_life_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzAsset(data, size, "sea_life.json",
                           [](const auto& root) { game::content::SeaLifeAssets::FromAsset(root); });
}
