#pragma once
// FishHudController: the health bar over a fish. It shows while the fish is under the aim and
// from the hook until the fish has calmed down; each hit slides the bar down over 1 s and floats
// the damage up. A collected fish never shows it again.
#include "engine/anim/gradient.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/diving/fish_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class FishAi;
class FishObj;

class FishHudController : public UnderwaterGameBehavior {
public:
    static constexpr float kPopOutSeconds = 1.0f;
    static constexpr float kPopOutRise = 5.0f;

    engine::GameObject* fishHUdObj = nullptr;    // moved under the registry at start
    engine::Slider* sliderFishHealth = nullptr;  // 0..1
    engine::Image* SliderFill = nullptr;
    engine::Gradient healthColor;  // over 0..1 of the slider
    engine::Text* textHealth = nullptr;
    engine::Ref<FishAi> fishAi;    // fetched at start
    engine::Ref<FishObj> fishObj;  // fetched at start
    bool hudEnabled = false;  // the design's `enabled`; that name is the behaviour's own switch
    bool isImportantlyEnabled = false;  // hooked until it has calmed down
    bool isMasterDisabled = false;      // collected: never again
    engine::Text* popOutText = nullptr;
    engine::GameObject* popOuttextHolder = nullptr;
    float sliderValueFrom = 1.0f;
    float sliderValueTo = 1.0f;

    void EnableFishHud();
    void DisableFishHud();
    void EnableFishHudOrNot(FishStatesEnum f);
    void MasterDisable();
    void PopOutEffectStart(float damage);
    void PopOutAnim(float p);

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FunOnDivingUpgradeState() override;
    // A fish that got away in the last dive is whole again, and so is its bar.
    void FunOnFishingStatrtedState() override;

private:
    engine::EventToken stateToken_ = 0;
    engine::EventToken collectToken_ = 0;
    engine::EventToken damageToken_ = 0;
};

}  // namespace game
