#pragma once
// Joystick: the on-screen stick the player walks and aims with.
//
// A press in the play area (not on an interface element) makes the stick appear there: the
// background ring is centred on the press and the handle follows the pointer up to
// `handleRange` reference pixels away. Horizontal and vertical are the handle's offset over
// that range, each in [-1, 1] (vertical +1 is up the screen), the vector never longer than 1.
// WASD and the arrow keys drive it too while no drag is under way. Releasing the press resets
// it. Switching the behaviour off (SetEnabled(false)) resets it and stops it reading input.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Joystick : public Behaviour {
public:
    // Reads input before the behaviours that read the stick.
    static constexpr int ExecutionOrder() { return -100; }

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 Direction() const { return input_; }

    // Input zero for now; a drag still under way drives it again on the next frame.
    void Zero() { input_ = Vec2{0.0f}; }
    // Input zero, handle re-centred, stick hidden, drag ended.
    void Reset();

    bool isDragging() const { return dragging_; }
    bool isStickVisible() const;

    float handleRange = 140.0f;     // reference pixels
    float deadZone = 0.0f;          // fraction of the range that reads as zero
    Ref<RectTransform> background;  // the ring, hidden while no drag is under way
    Ref<RectTransform> handle;      // a child of the ring

    // Builds a joystick with its ring and handle images under a screen canvas.
    static Joystick* Create(Transform& canvas);

    void Awake() override { Reset(); }
    void Update() override;
    void OnDisable() override { Reset(); }

private:
    void Drive(const Vec2& pointer);
    Vec2 input_{0.0f};
    Vec2 origin_{0.0f};
    bool dragging_ = false;
};

}  // namespace engine
