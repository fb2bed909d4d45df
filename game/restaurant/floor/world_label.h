#pragma once
// WorldLabel: keeps a label that floats in the world (a site's name and price, a kitchen's
// board) readable. While any of it is on the screen, it slides in its own plane to lie wholly
// inside the safe area, so nothing is cut at the screen's edges; and while it covers the cook
// it turns see-through, so the cook always shows. Runs after the camera has moved.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class WorldLabel : public ZorvikBehaviour {
public:
    static constexpr int ExecutionOrder() { return 10000; }

    // Reference pixels kept clear at the screen's edges (left and right, top, bottom): the top
    // holds the money counter and the next goal.
    static constexpr float kSideMargin = 16.0f;
    static constexpr float kTopMargin = 280.0f;
    static constexpr float kBottomMargin = 16.0f;
    // How see-through a label is while it covers the cook.
    static constexpr float kCoveringAlpha = 0.2f;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The screen rectangle a standing figure of that height fills, seen by the main camera.
    static engine::Rect FigureOnScreen(const engine::Vec3& feet, float height);
    // The cook's, as labels keep clear of it (nothing when there is no cook).
    bool CookOnScreen(engine::Rect& out) const;
    bool Covering() const { return covering_; }
    // Laid out this frame: false for a label shown only after the frame's late updates.
    bool Placed() const { return placed_; }

private:
    engine::Vec3 rest_{0.0f};  // local position as built
    bool covering_ = false;
    bool placed_ = false;
};

}  // namespace game
