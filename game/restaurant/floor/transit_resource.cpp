#include "game/restaurant/floor/transit_resource.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/restaurant/floor/parabola_move.h"
#include "game/restaurant/floor/pool.h"

namespace game {

namespace {
constexpr float kTransitSeconds = 0.25f;
}

void TransitResource::TransitThisResource(engine::Transform* resource, const engine::Vec3& moveTo,
                                          const engine::Vec3& rotateTo, bool vanishAfterTransit,
                                          engine::Function<void()> actionAfterTransition) {
    if (!resource) return;
    engine::Tween::Complete(*resource);
    engine::Tween::Rotate(*resource, rotateTo, kTransitSeconds);
    engine::TweenHandle jump =
        engine::Tween::Jump(*resource, moveTo, jumpPower, 1, kTransitSeconds);
    // An item that stays takes the call as it came, kept inline in the tween.
    if (!vanishAfterTransit) {
        jump.OnComplete(std::move(actionAfterTransition));
        return;
    }
    engine::Ref<engine::GameObject> item(&resource->gameObject());
    jump.OnComplete([item, action = std::move(actionAfterTransition)]() {
        if (action) action();
        if (item) Pool().Destroy(item.Get(), 0.0f);
    });
}

void TransitResource::TransitThisResource(engine::Transform* resource, ParabolaMove* parabolaMove) {
    if (!resource || !parabolaMove) return;
    engine::Tween::Complete(*resource);
    parabolaMove->Initialized();
}

}  // namespace game
