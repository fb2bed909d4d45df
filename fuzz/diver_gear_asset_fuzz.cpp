// assets/diver_gear.json: the diver's speed and the ten levels of each piece of gear.
#include "fuzz/asset_fuzz.h"
#include "game/content/diver_gear_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzAsset(data, size, "diver_gear.json", [](const auto& root) {
        game::content::DiverGearAssets::FromAsset(root);
    });
}
