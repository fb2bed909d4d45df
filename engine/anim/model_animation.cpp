#include "engine/anim/model_animation.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr std::array<const char*, 3> kPosition{"px", "py", "pz"};
constexpr std::array<const char*, 3> kRotation{"rx", "ry", "rz"};
constexpr std::array<const char*, 3> kScale{"sx", "sy", "sz"};

const std::array<const char*, 3>& Names(ModelChannelPath path) {
    switch (path) {
        case ModelChannelPath::kTranslation:
            return kPosition;
        case ModelChannelPath::kRotation:
            return kRotation;
        case ModelChannelPath::kScale:
            break;
    }
    return kScale;
}

// Straight lines between keys: each key's tangents are the slopes of its two segments.
AnimationCurve LinearCurve(const std::vector<float>& times, const std::vector<float>& values) {
    std::vector<Keyframe> keys(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        keys[i].time = times[i];
        keys[i].value = values[i];
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        const float slope = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return AnimationCurve(std::move(keys));
}

Transform* FindInTree(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = FindInTree(*child, name)) return found;
    }
    return nullptr;
}

// One node's offsets; each property write that changes one places that part of the node afresh
// from its rest pose.
struct NodePose {
    Ref<GameObject> node;
    Vec3 restPosition{0.0f};
    Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 restScale{1.0f};
    Vec3 position{0.0f};
    Vec3 euler{0.0f};
    Vec3 scale{1.0f};

    // Places what `path` moves; the node's other parts keep their last placing.
    void Apply(ModelChannelPath path) const {
        GameObject* go = node.Get();
        if (!go) return;
        switch (path) {
            case ModelChannelPath::kTranslation:
                go->transform().SetLocalPosition(restPosition + position);
                break;
            case ModelChannelPath::kRotation:
                go->transform().SetLocalRotation(restRotation * QuatFromEulerDegrees(euler));
                break;
            case ModelChannelPath::kScale:
                go->transform().SetLocalScale(restScale * scale);
                break;
        }
    }
};

}  // namespace

AnimationClip ModelClip(const Model& model, const std::string& animation, std::string clipName,
                        bool loop) {
    const ModelAnimation* anim = model.FindAnimation(animation);
    if (!anim) throw ModelError(model.label() + ": no animation \"" + animation + "\"");
    AnimationClip clip;
    clip.name = std::move(clipName);
    clip.loop = loop;
    clip.length = anim->length > 0.0f ? anim->length : 1.0f;
    for (const ModelChannel& channel : anim->channels) {
        const ModelNode& node = model.nodes()[static_cast<std::size_t>(channel.node)];
        std::array<std::vector<float>, 3> values;
        Vec3 previous{0.0f};
        for (std::size_t k = 0; k < channel.values.size(); ++k) {
            const Vec4& v = channel.values[k];
            Vec3 offset{0.0f};
            switch (channel.path) {
                case ModelChannelPath::kTranslation:
                    offset = Vec3{v} - node.position;
                    break;
                case ModelChannelPath::kRotation: {
                    const Quat q{v.w, v.x, v.y, v.z};
                    offset = EulerDegreesFromQuat(glm::inverse(node.rotation) * glm::normalize(q));
                    // The first key within half a turn of the rest pose, so a blend from
                    // another clip does not spin the long way round; each later key within half
                    // a turn of the last, so a swing through 180 degrees does not either.
                    for (int a = 0; a < 3; ++a) {
                        const float from = k > 0 ? previous[a] : 0.0f;
                        while (offset[a] - from > 180.0f) offset[a] -= 360.0f;
                        while (offset[a] - from < -180.0f) offset[a] += 360.0f;
                    }
                    previous = offset;
                    break;
                }
                case ModelChannelPath::kScale:
                    for (int a = 0; a < 3; ++a)
                        offset[a] = node.scale[a] != 0.0f ? v[a] / node.scale[a] : 1.0f;
                    break;
            }
            for (int a = 0; a < 3; ++a) values[static_cast<std::size_t>(a)].push_back(offset[a]);
        }
        const auto& names = Names(channel.path);
        for (std::size_t a = 0; a < 3; ++a) {
            clip.Property(node.name + ":" + names[a], LinearCurve(channel.times, values[a]));
        }
    }
    return clip;
}

void BindModelPose(Animator& animator, const Model& model, Transform& copy) {
    BindModelPose(animator, {ModelCopy{&model, &copy}});
}

void BindModelPose(Animator& animator, const std::vector<ModelCopy>& copies) {
    struct Binding {
        ModelChannelPath path;
        int axis;
        std::vector<std::shared_ptr<NodePose>> poses;
    };
    std::map<std::string, Binding> bindings;
    for (const ModelCopy& copy : copies) {
        std::vector<std::shared_ptr<NodePose>> poses(copy.model->nodes().size());
        for (const ModelAnimation& anim : copy.model->animations()) {
            for (const ModelChannel& channel : anim.channels) {
                const ModelNode& node = copy.model->nodes()[static_cast<std::size_t>(channel.node)];
                auto& pose = poses[static_cast<std::size_t>(channel.node)];
                if (!pose) {
                    Transform* target = FindInTree(*copy.root, node.name);
                    if (!target) continue;
                    pose = std::make_shared<NodePose>();
                    pose->node = Ref<GameObject>(&target->gameObject());
                    pose->restPosition = node.position;
                    pose->restRotation = node.rotation;
                    pose->restScale = node.scale;
                }
                const auto& names = Names(channel.path);
                for (int a = 0; a < 3; ++a) {
                    Binding& b = bindings[node.name + ":" + names[static_cast<std::size_t>(a)]];
                    b.path = channel.path;
                    b.axis = a;
                    if (std::find(b.poses.begin(), b.poses.end(), pose) == b.poses.end())
                        b.poses.push_back(pose);
                }
            }
        }
    }
    for (auto& [name, binding] : bindings) {
        animator.BindShownProperty(name, [b = std::move(binding)](float value) {
            for (const auto& pose : b.poses) {
                Vec3& field = b.path == ModelChannelPath::kTranslation ? pose->position
                              : b.path == ModelChannelPath::kRotation  ? pose->euler
                                                                       : pose->scale;
                // Most axes of a clip hold still (a tail beats about one); they cost nothing.
                if (field[b.axis] == value) continue;
                field[b.axis] = value;
                pose->Apply(b.path);
            }
        });
    }
}

}  // namespace engine
