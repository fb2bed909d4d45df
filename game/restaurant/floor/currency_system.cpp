/*
 * Keeps the balance, its stored copy and its label in step. A gain or deduction first ends any
 * running count, then changes totalCurrency and stores it at once; the label alone may lag behind,
 * counting up after a gain. With a world position, an icon flies to the counter first and the gain
 * is booked at the end of the flight. The logical balance is therefore totalCurrency, not the text
 * on screen.
 */
#include "game/restaurant/floor/currency_system.h"

#include <cstdint>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/currency_formatter.h"

namespace game {

void CurrencySystem::Awake() {
    ZorvikBehaviour::Awake();
    anim = GetComponent<engine::Animator>();
    if (iconImageUI) iconImageUI->SetSprite(icon);
    // A missing entry reads as 1, which lets the first run through. The grant is written to the
    // settings because OnGameDataLoad replaces totalCurrency with the stored amount.
    if (engine::Settings::GetInt(CURRENCY_NAME, 1) == 1) {
        totalCurrency += startingCurrency;
        StoredSettings::SetUInt64(CURRENCY_NAME, totalCurrency);
        StoredSettings::SetBool(CURRENCY_NAME, false);
    }
}

void CurrencySystem::OnGameDataLoad() {
    ZorvikBehaviour::OnGameDataLoad();
    totalCurrency = StoredSettings::GetUInt64(CURRENCY_NAME, 0);
    ShowBalance();
}

void CurrencySystem::ShowBalance() {
    if (currencyUI) currencyUI->SetText(CurrencyFormatter::FormattedRNACount(totalCurrency, 2));
}

void CurrencySystem::StoreBalance() {
    StoredSettings::SetUInt64(CURRENCY_NAME, totalCurrency);
}

// Leaves the label at the current balance, not at some halfway number. Callers use it before they
// change totalCurrency, so a new count starts from the figure then on screen.
void CurrencySystem::StopCountUp() {
    if (!runningCoroutine) return;
    StopRoutine(runningCoroutine);
    runningCoroutine = {};
    ShowBalance();
}

void CurrencySystem::AddCurrency(std::uint64_t value, float animationDuration) {
    IncreaseCurrency(value, animationDuration);
}

void CurrencySystem::IncreaseCurrency(std::uint64_t value, float animationDuration) {
    StopCountUp();
    // Taking the hold also resets it, so it delays this gain and not the ones after it.
    const float hold = std::exchange(nextCountUpHold_, 0.0f);
    const std::uint64_t shownTo = totalCurrency + value;
    // Started while totalCurrency still has the old amount, which is the start of the count. With
    // 100 and a gain of 50 the label runs from 100 to 150, while the balance is 150 as soon as
    // this method returns.
    runningCoroutine = StartRoutine(
        hold > 0.0f ? HeldCountUp(totalCurrency, shownTo, hold, animationDuration)
                    : CurrencyFormatter::CountUpAnimation(totalCurrency, shownTo, currencyUI,
                                                          animationDuration, nullptr));
    // A balance at the top of its range stays there rather than wrap to nothing.
    totalCurrency = value > UINT64_MAX - totalCurrency ? UINT64_MAX : totalCurrency + value;
    StoreBalance();
    if (coinSound) coinSound->Play();
}

engine::Routine CurrencySystem::HeldCountUp(std::uint64_t from, std::uint64_t to, float hold,
                                            float duration) {
    // The hold comes on top of the duration: 0.5 s of hold and a count of 1 s end after about 1.5
    // s.
    co_await engine::Seconds{hold};
    co_await CurrencyFormatter::CountUpAnimation(from, to, currencyUI, duration, nullptr);
}

void CurrencySystem::DeductCurrency(std::uint64_t value, float animationDuration) {
    (void)animationDuration;
    // A count still running would go on writing its old figures over the reduced balance.
    StopCountUp();
    // Callers check the balance first; a larger deduction would wrap the unsigned balance.
    totalCurrency = value > totalCurrency ? 0 : totalCurrency - value;
    StoreBalance();
    ShowBalance();
}

void CurrencySystem::AddCurrency(std::uint64_t value, const engine::Vec3& worldSpacePoint,
                                 engine::Transform* uiParent, float animationDuration) {
    // The handle is not kept, so several icons can fly at once and StopCountUp does not end their
    // flights. The routine takes the point by value, since the caller's reference may be gone by
    // the time it resumes.
    StartRoutine(FlyingIcon(value, worldSpacePoint, uiParent, animationDuration));
}

engine::Routine CurrencySystem::FlyingIcon(std::uint64_t value, engine::Vec3 worldSpacePoint,
                                           engine::Transform* uiParent, float animationDuration) {
    engine::Camera* cam = engine::Camera::Main();
    engine::RectTransform* target = iconImageUI ? iconImageUI->rectTransform() : nullptr;
    // Without a camera, a counter icon or a parent there is nothing to fly, so the money is added
    // straight away.
    if (!cam || !target || !uiParent) {
        IncreaseCurrency(value, animationDuration);
        co_return;
    }
    engine::RectTransform* copy = engine::CreateUiObject("FlyingIcon", uiParent);
    copy->SetSizeDelta(target->sizeDelta());
    auto* image = copy->gameObject().AddComponent<engine::Image>();
    image->SetSprite(iconImageUI->sprite());
    image->SetColor(iconImageUI->color());
    // The flying copy must not catch clicks meant for the interface below it.
    image->raycastTarget = false;
    const engine::Vec3 start = cam->WorldToScreenPoint(worldSpacePoint);
    copy->SetScreenPosition(engine::Vec2{start.x, start.y});
    engine::Ref<engine::RectTransform> flying(copy);
    // Not normalised: each frame covers a share of the whole distance, so any flight takes about 1
    // / currencyCollectSpeed seconds, or 0.5 s at the default of 2.
    const engine::Vec2 direction = target->ScreenPosition() - copy->ScreenPosition();
    float lastDistance = 1000000.0f;
    while (flying) {
        const float d = glm::length(target->ScreenPosition() - flying->ScreenPosition());
        // The heading is fixed at launch, so the distance shrinks until the icon passes the
        // counter and then grows. The large starting value lets the first frame through.
        if (lastDistance < d) break;  // it has passed the counter
        lastDistance = d;
        flying->SetScreenPosition(flying->ScreenPosition() +
                                  direction * engine::Time::DeltaTime() * currencyCollectSpeed);
        co_await engine::NextFrame{};
    }
    if (flying) engine::Destroy(&flying->gameObject());
    // Also reached when the icon was destroyed in flight, so the gain is not lost with it.
    IncreaseCurrency(value, animationDuration);
}

void CurrencySystem::Shake() {
    if (anim) anim->SetTrigger("Shake");
}

void CurrencySystem::ZoomInOut_Effect() {
    if (anim) anim->SetTrigger("Zoom");
}

}  // namespace game
