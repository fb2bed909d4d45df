#pragma once
// The dive's interface inside the three dive panels: the fishing gauges, warnings, catch board
// and catch row; the gear cards on the boat; the dive log; the suit's depth mark in the sea;
// and the health bar each fish carries. Texts come from assets/dive.json ("hud").
#include <memory>

#include "engine/core/game_object.h"
#include "game/diving/fish_data.h"

namespace game::content {

class AssetNode;

struct DiveInterfaceSlots {
    engine::Transform* fishing = nullptr;    // the fishing panel
    engine::Transform* cards = nullptr;      // the upgrade panel's card area
    engine::Transform* log = nullptr;        // the dive log's figures area
    engine::Transform* sea = nullptr;        // the fishing area, origin on the water surface
    engine::GameObject* director = nullptr;  // always active: hears every dive state
};

void BuildDiveInterface(const DiveInterfaceSlots& slots, const AssetNode& hud,
                        std::shared_ptr<const FishDataPredefinedSO> kinds);

// The health bar over a fish, `above` metres over its middle.
void AddFishHud(engine::GameObject& fish, float above);

}  // namespace game::content
