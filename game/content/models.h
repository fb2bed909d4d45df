#pragma once
// The game's models, assets/models/<name>.glb, each read once. Every model the level uses is
// read at start-up (LoadEveryModel), so a missing or broken file stops the game before the
// first scene with a message naming it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/render/model.h"
#include "game/framework/gameplay_data.h"

namespace game::content {

// Throws AssetError naming the file when it is missing or broken.
const engine::Model& ModelNamed(const std::string& name);
// Reads every model the templates build from.
void LoadEveryModel();
// A fish kind's model: "fish_blue_tang" for Blue_Tang.
std::string FishModelName(FishType type);

// A state built from a model's animation with the procedural pose of `procedural` on top (a
// seated customer sinks while the model bends her legs).
engine::AnimationClip ModelState(const engine::Model& model, const std::string& animation,
                                 const engine::AnimationClip& procedural, bool loop = true);

// The blends between a walker's Idle, Walk, Hold and Carry states: walking above `moving` on
// the float `velocity`, arms forward while the bool `carry` holds.
void AddWalkAndCarryBlends(engine::AnimatorController& controller, const char* velocity,
                           const char* carry, float moving);

// A copy of a prop model under `parent` at `at`. Materials named in `paints` draw in that
// colour; every copy painted alike shares one material, so stacks of dishes or notes share
// their materials too.
engine::GameObject* Prop(const std::string& model, engine::Transform* parent,
                         const engine::Vec3& at = engine::Vec3{0.0f},
                         const std::map<std::string, engine::Color>& paints = {});

// Where one copy of a prop goes: position, turn about the vertical (degrees) and scale.
struct PropPlace {
    engine::Vec3 position{0.0f};
    float yaw = 0.0f;
    engine::Vec3 scale{1.0f};
};
// Copies of a prop that never move, merged into one mesh per material under `parent` (a wall of
// pieces, a row of lanterns): one draw for them all.
engine::GameObject* PropRow(const std::string& model, engine::Transform* parent,
                            const std::vector<PropPlace>& places);

// A copy of a character model under `parent`, bound to `animator`'s pose.
engine::GameObject* Character(const std::string& model, engine::Transform* parent,
                              engine::Animator& animator,
                              const std::map<std::string, engine::Color>& tints = {});

}  // namespace game::content
