#pragma once
// HarpoonController: the harpoon's aim line and its line to the head, and the throw. Lifting
// the finger while swimming throws at the fish under the aim (or, with none there but one in
// the aim cone, along the aim): the head flies out, holds, and comes back, and the diver goes
// through HarpoonThrow, HarpoonHoocked and HarpoonRelease back to IdleSwimming.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/diving/gear_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class HarpoonFishCollector;
class HarpoonFishSearcher;
class PlayerStates;

enum class HarpoonStatesEnum { None = 0, Idle, Searching, HoockingIn, Hoocked, HoockingOut };

class HarpoonController : public UnderwaterGameBehavior {
public:
    std::shared_ptr<const PlayerHarpoonPreDefinedDataSO> harpoonPreDefinedData;
    engine::Ref<PlayerStates> playerStates;
    HarpoonStatesEnum currentHarpoonStates = HarpoonStatesEnum::None;
    engine::Ref<engine::LineRenderer> lineRendererSearching;  // the aim line
    engine::Ref<engine::LineRenderer> lineRendererHoocked;    // the line to the head
    engine::Transform* harpoonTipRef = nullptr;               // the muzzle; its forward is the aim
    engine::Vec3 lineFrom{0.0f};
    engine::Vec3 lineTo{0.0f};
    std::vector<engine::ColorKey> normalColor;             // the aim line with nothing under it
    std::vector<engine::ColorKey> engagedColor;            // with a fish under it
    engine::Vec3 hookPointRef{0.0f};                       // where the current throw goes
    engine::Vec3 hookPoint{0.0f};                          // where the head is now
    engine::Ref<HarpoonFishSearcher> harpoonFishSearcher;  // fetched at activation
    Harpoon_Data harpoon_Data;                             // the saved record in use
    Harpoon_Data_Local harpoon_Data_Local;                 // the level record in use
    engine::Transform* harpoonHeadObj = nullptr;
    engine::Ref<engine::AudioSource> throwSound;  // heard as the harpoon leaves

    HarpoonFishCollector* harpoonFishCollector() const;
    bool isHittingAFish() const;
    bool isFishInsideCone() const;
    float range() const { return harpoon_Data_Local.range; }
    engine::Vec3 GetHookPoint() const { return hookPoint; }

    void ChangeHarpoonStateTo(HarpoonStatesEnum h) { currentHarpoonStates = h; }
    void SetDataAccordingToUpgradedLevel(int level);

    void ThrowHarpoon();
    void ThrowHarpoonAtVoid();
    void HarpoonHoockedStateCall(float hookingDurartion);
    void HarpoonReleaseStateCall();
    void HarpoonTrowAnimation(float f);
    void HarpoonTrowAnimationReverse(float f);
    void UpdateHookRef();
    void UpdateHookPoint();
    void UpdateHookPointToHarpoonBase();

    void ActivateVisualLineRendererSearching();
    void DeactivateVisualLineRendererSearching();
    void ActivateVisualLineRendererHoocked();
    void DeactivateVisualLineRendererHoocked();
    void RunLineRendererSearching();
    void RunLineRendererHoocked();

    void Awake() override;
    void Update() override;
    void OnGameDataLoad() override;

private:
    void UpdateAimLine();
    void Throw(float flightSeconds, float holdSeconds);
};

}  // namespace game
