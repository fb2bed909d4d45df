#pragma once
// The level's busiest moment for its effects: every payment burst flying at once, every pop-up
// out, and wakes pressed all over the bay. Started again every second of a benchmark.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/content/level_effects.h"
#include "game/extras/water_wakes_example.h"
#include "game/ui_effects/ui_obj_pop_up_effect.h"
#include "game/ui_effects/ui_particle_system.h"

namespace bench_support {

inline void StartBusiestMoment() {
    int i = 0;
    for (game::UiParticleSystem* emitter :
         engine::GameObject::FindObjectsOfType<game::UiParticleSystem>()) {
        // Spread over the floor's part of the screen, as seated customers are.
        if (auto* at = engine::RectTransform::Of(emitter->transform().parent()->gameObject()))
            at->SetScreenPosition({200.0f + 220.0f * static_cast<float>(i % 4),
                                   900.0f + 300.0f * static_cast<float>(i / 4 % 3)});
        emitter->StartParticleSystem();
        ++i;
    }
    // Every pop-up out with a label of the length the level gives it, over the floor.
    int slot = 0;
    for (game::UiObjPopUpEffectManager* popUps :
         engine::GameObject::FindObjectsOfType<game::UiObjPopUpEffectManager>()) {
        const std::string& name = popUps->gameObject().name();
        const char* text = name == "NewsPopUps" ? "BUILT!" : name == "CatchPopUps" ? "+1" : "+$140";
        while (game::content::ShowPopUp(popUps,
                                        {180.0f + 240.0f * static_cast<float>(slot % 4),
                                         900.0f + 130.0f * static_cast<float>(slot / 4 % 7)},
                                        text)) {
            ++slot;
        }
    }
    for (game::WaterWakesExample* water :
         engine::GameObject::FindObjectsOfType<game::WaterWakesExample>()) {
        const int n = water->arrayLength;
        for (int r = 2; r < n - 2; r += 6) {
            for (int c = 2; c < n - 2; c += 6) {
                water->PushAt(water->transform().TransformPoint(
                    water->height[static_cast<std::size_t>(r * n + c)]));
            }
        }
    }
}

}  // namespace bench_support
