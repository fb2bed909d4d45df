/*
 * Turns a press or the keyboard into one input vector no longer than 1, and moves the ring and
 * handle to match. Update runs once per frame: a press outside the interface stores its origin and
 * shows the ring there, then Drive turns the pointer's offset from that origin into input until
 * the button is up. Keys are read only in frames without a drag. Reset is the single way a drag
 * ends.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/sprite.h"

namespace engine {

namespace {

float Axis(Key positive, Key positiveAlt, Key negative, Key negativeAlt) {
    const bool pos = Input::GetKey(positive) || Input::GetKey(positiveAlt);
    const bool neg = Input::GetKey(negative) || Input::GetKey(negativeAlt);
    // Opposite keys held together cancel out, 1 - 1 = 0.
    return static_cast<float>(pos) - static_cast<float>(neg);
}

// Never longer than 1, and zero for anything that is not a finite vector.
Vec2 ClampToUnit(Vec2 v) {
    // Scale by the larger component first, so even huge offsets keep their direction.
    const float m = std::max(std::abs(v.x), std::abs(v.y));
    if (!std::isfinite(m)) return Vec2{0.0f};
    // With the larger component brought down to 1, squaring in the length cannot overflow. For
    // example (300, 400) becomes (0.75, 1), whose length 1.25 then gives (0.6, 0.8).
    if (m > 1.0f) v /= m;
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

}  // namespace

// Without a ring assigned this is false even during a drag.
bool Joystick::isStickVisible() const {
    const RectTransform* ring = background.Get();
    return ring && ring->gameObject().activeSelf();
}

void Joystick::Reset() {
    input_ = Vec2{0.0f};
    dragging_ = false;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(Vec2{0.0f});
    if (RectTransform* ring = background.Get()) ring->gameObject().SetActive(false);
}

void Joystick::Update() {
    const Vec2 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0) && !Interface::IsPointerOverInterface()) {
        dragging_ = true;
        origin_ = pointer;
        if (RectTransform* ring = background.Get()) {
            ring->gameObject().SetActive(true);
            ring->SetScreenPosition(origin_);
        }
    }
    if (dragging_) {
        Drive(pointer);
        // Checked after Drive, so a press and release within one frame still ends at zero input.
        // The second test ends the drag when the button is not held, even if its release was never
        // seen here.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) Reset();
        return;
    }
    input_ = ClampToUnit({Axis(Key::kD, Key::kRight, Key::kA, Key::kLeft),
                          Axis(Key::kW, Key::kUp, Key::kS, Key::kDown)});
}

void Joystick::Drive(const Vec2& pointer) {
    const float range = handleRange > 0.0f ? handleRange : 1.0f;
    const Vec2 offset = pointer - origin_;
    // Screen y grows downwards; the stick's vertical is +1 up.
    Vec2 v = ClampToUnit(Vec2{offset.x, -offset.y} / range);
    // The handle is placed from the same vector, so inside the dead zone it rests at the centre
    // too.
    if (glm::length(v) < deadZone) v = Vec2{0.0f};
    input_ = v;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(v * range);
}

Joystick* Joystick::Create(Transform& canvas) {
    RectTransform* root = CreateUiObject("Joystick", &canvas);
    root->Stretch();

    RectTransform* ring = CreateUiObject("JoystickRing", &root->transform());
    ring->Place(Vec2{0.5f}, Vec2{0.0f}, Vec2{340.0f});
    Image* ringImage = ring->gameObject().AddComponent<Image>();
    ringImage->SetSprite(SpriteLibrary::Get("ring"));
    ringImage->SetColor(Color{1.0f, 1.0f, 1.0f, 0.55f});
    ringImage->raycastTarget = false;

    RectTransform* knob = CreateUiObject("JoystickHandle", &ring->transform());
    knob->Place(Vec2{0.5f}, Vec2{0.0f}, Vec2{150.0f});
    Image* knobImage = knob->gameObject().AddComponent<Image>();
    knobImage->SetSprite(SpriteLibrary::Get("circle"));
    knobImage->SetColor(Color{1.0f, 1.0f, 1.0f, 0.85f});
    knobImage->raycastTarget = false;

    Joystick* stick = root->gameObject().AddComponent<Joystick>();
    stick->background = ring;
    stick->handle = knob;
    // The references are assigned only after AddComponent, so it takes this call to hide the ring
    // and centre the knob through them.
    stick->Reset();
    return stick;
}

}  // namespace engine
