/*
 * Shrinks the object to nothing on each enable and tweens it to full size in 0.25.
 */
#include "game/restaurant/floor/restaurant_object.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {

void RestaurantObject::OnEnable() {
    ZorvikBehaviour::OnEnable();
    transform().SetLocalScale(engine::Vec3{0.0f});
    engine::Tween::Scale(transform(), engine::Vec3{1.0f}, 0.25f).SetEase(engine::Ease::kInSine);
}

}  // namespace game
