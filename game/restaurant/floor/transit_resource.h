#pragma once
// TransitResource: flies an item into its storage, with a short jump or along an arc mover.
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class ParabolaMove;

class TransitResource : public ZorvikBehaviour {
public:
    float jumpPower = 1.0f;  // height of the jump into this storage, and of arcs carried into it

    // Finishes any tween still running on the item (its completions run), then jumps it to
    // `moveTo` while turning it to `rotateTo` (world Euler degrees), both over 0.25 s.
    void TransitThisResource(engine::Transform* resource, const engine::Vec3& moveTo,
                             const engine::Vec3& rotateTo,
                             engine::Function<void()> actionAfterTransition);
    void TransitThisResource(engine::Transform* resource, ParabolaMove* parabolaMove);
};

}  // namespace game
