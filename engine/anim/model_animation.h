#pragma once
// A model's node animations played through an Animator. ModelClip turns one animation into a
// clip of named properties "<node>:<channel>" (px, py, pz: position offsets; rx, ry, rz: Euler
// offsets in degrees; sx, sy, sz: scale factors), all relative to the node's rest pose, so the
// animator blends them like any other property. BindModelPose hands those properties to the
// nodes of one copy of the model; put the animator on an object above the copy.
#include <span>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/render/model.h"

namespace engine {

class Animator;
class Transform;

// Throws ModelError naming the model's file when it has no such animation.
AnimationClip ModelClip(const Model& model, const std::string& animation, std::string clipName,
                        bool loop = true);
// Binds every animated node of `copy` (a tree made by Model::Instantiate) to `animator`.
void BindModelPose(Animator& animator, const Model& model, Transform& copy);
// One animator for several copies (a customer's outfits, one shown at a time): a node name
// animated in any of them moves that node in each copy that has it.
struct ModelCopy {
    const Model* model = nullptr;
    Transform* root = nullptr;
};
void BindModelPose(Animator& animator, std::span<const ModelCopy> copies);

}  // namespace engine
