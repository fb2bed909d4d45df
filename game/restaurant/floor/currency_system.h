#pragma once
// CurrencySystem: the money counter. The balance is an unsigned 64-bit amount in the stored
// settings; the starting money is granted once per installation; gains count the label up,
// spending shows the new balance at once.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/sprite.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CurrencySystem : public ZorvikBehaviour {
public:
    std::string CURRENCY_NAME = "COIN_SYSTEM";
    engine::Image* iconImageUI = nullptr;
    engine::SpritePtr icon;
    float currencyCollectSpeed = 2.0f;
    engine::Text* currencyUI = nullptr;
    engine::Text* currencyDeductionUI = nullptr;
    std::uint64_t startingCurrency = 100;
    std::uint64_t totalCurrency = 0;
    engine::Animator* anim = nullptr;
    engine::RoutineHandle runningCoroutine;
    engine::AudioSource* coinSound = nullptr;  // played on every gain

    std::uint64_t REMAINING_CURRENCY() const { return totalCurrency; }

    void Awake() override;
    void OnGameDataLoad() override;

    void AddCurrency(std::uint64_t value, float animationDuration);
    void IncreaseCurrency(std::uint64_t value, float animationDuration);
    // An icon flies from the world point to the counter; the money is added when it arrives.
    void AddCurrency(std::uint64_t value, const engine::Vec3& worldSpacePoint,
                     engine::Transform* uiParent, float animationDuration);
    void DeductCurrency(std::uint64_t value, float animationDuration);
    // The next gain is counted at once but shown only after `seconds`, so the label rises as
    // the coins flying to the counter land.
    void HoldNextCountUp(float seconds) { nextCountUpHold_ = seconds; }
    void Shake();
    void ZoomInOut_Effect();

private:
    void StopCountUp();
    void ShowBalance();
    void StoreBalance();
    engine::Routine HeldCountUp(std::uint64_t from, std::uint64_t to, float hold, float duration);
    float nextCountUpHold_ = 0.0f;
    engine::Routine FlyingIcon(std::uint64_t value, engine::Vec3 worldSpacePoint,
                               engine::Transform* uiParent, float animationDuration);
};

}  // namespace game
