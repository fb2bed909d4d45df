/*
 * Flies an item's transform into storage, either by a turn and a single jump of equal length or by
 * handing the flight to an arc mover.
 */
#include "game/restaurant/floor/transit_resource.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/restaurant/floor/parabola_move.h"

namespace game {

namespace {
constexpr float kTransitSeconds = 0.25f;
}

void TransitResource::TransitThisResource(engine::Transform* resource, const engine::Vec3& moveTo,
                                          const engine::Vec3& rotateTo,
                                          engine::Function<void()> actionAfterTransition) {
    if (!resource) return;
    // Has to come before the new tweens start, since completing the item later would end them at
    // once.
    engine::Tween::Complete(*resource);
    engine::Tween::Rotate(*resource, rotateTo, kTransitSeconds);
    engine::Tween::Jump(*resource, moveTo, jumpPower, 1, kTransitSeconds)
        .OnComplete(std::move(actionAfterTransition));
}

void TransitResource::TransitThisResource(engine::Transform* resource, ParabolaMove* parabolaMove) {
    if (!resource || !parabolaMove) return;
    engine::Tween::Complete(*resource);
    parabolaMove->Initialized();
}

}  // namespace game
