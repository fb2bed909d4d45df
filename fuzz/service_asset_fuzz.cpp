// assets/restaurant_service.json, the part read before the level is built: customers, tables
// and waiters.
#include "fuzz/asset_fuzz.h"
#include "game/content/restaurant_service_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzAsset(data, size, "restaurant_service.json",
                           [](const auto& root) { game::ServiceTuning::FromAsset(root); });
}
