#include "engine/anim/model_animation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/block_pool.h"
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

namespace {

// What one set of models' animations move, worked out once per set and shared by every copy
// bound to it: the properties by name, and the nodes each moves.
struct PosePlan {
    // A node that some animation moves, in one of the copies.
    struct Slot {
        std::size_t copy;
        int node;
    };
    struct Property {
        std::string name;
        ModelChannelPath path;
        int axis;
        std::vector<std::uint32_t> slots;  // into `slots`, each once
    };
    std::vector<Slot> slots;
    std::vector<Property> properties;  // sorted by name

    explicit PosePlan(std::span<const ModelCopy> copies) {
        std::map<std::string, Property> byName;
        for (std::size_t c = 0; c < copies.size(); ++c) {
            const Model& model = *copies[c].model;
            std::vector<std::uint32_t> slotOf(model.nodes().size(), kNone);
            for (const ModelAnimation& anim : model.animations()) {
                for (const ModelChannel& channel : anim.channels) {
                    const auto n = static_cast<std::size_t>(channel.node);
                    if (slotOf[n] == kNone) {
                        slotOf[n] = static_cast<std::uint32_t>(slots.size());
                        slots.push_back({c, channel.node});
                    }
                    const auto& names = Names(channel.path);
                    for (int a = 0; a < 3; ++a) {
                        const std::string name =
                            model.nodes()[n].name + ":" + names[static_cast<std::size_t>(a)];
                        Property& p = byName[name];
                        p.name = name;
                        p.path = channel.path;
                        p.axis = a;
                        if (std::find(p.slots.begin(), p.slots.end(), slotOf[n]) == p.slots.end())
                            p.slots.push_back(slotOf[n]);
                    }
                }
            }
        }
        for (auto& [name, property] : byName) properties.push_back(std::move(property));
    }

    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
};

// Plans by the ids of their models, which are never reused: a model read again gets a plan of
// its own.
struct PlanKeys {
    using is_transparent = void;
    static std::uint64_t Id(std::uint64_t id) { return id; }
    static std::uint64_t Id(const ModelCopy& copy) { return copy.model->id(); }
    // Keys, or a key and the copies to bind.
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](const auto& x, const auto& y) { return Id(x) < Id(y); });
    }
};

std::shared_ptr<const PosePlan> PlanFor(std::span<const ModelCopy> copies) {
    static std::map<std::vector<std::uint64_t>, std::shared_ptr<const PosePlan>, PlanKeys> plans;
    auto found = plans.find(copies);
    if (found != plans.end()) return found->second;
    std::vector<std::uint64_t> key;
    for (const ModelCopy& copy : copies) key.push_back(copy.model->id());
    return plans.emplace(std::move(key), std::make_shared<const PosePlan>(copies)).first->second;
}

// One animator's copies posed by a shared plan; its own nodes' offsets sit in one block of the
// pool, so a fish made in play takes the room of one freed before.
class ModelPose final : public ShownProperties {
public:
    ModelPose(std::shared_ptr<const PosePlan> plan, std::span<const ModelCopy> copies)
        : plan_(std::move(plan)) {
        poses_.resize(plan_->slots.size());
        for (std::size_t i = 0; i < poses_.size(); ++i) {
            const PosePlan::Slot& slot = plan_->slots[i];
            const ModelCopy& copy = copies[slot.copy];
            const ModelNode& node = copy.model->nodes()[static_cast<std::size_t>(slot.node)];
            NodePose& pose = poses_[i];
            if (Transform* target = FindInTree(*copy.root, node.name))
                pose.node = Ref<GameObject>(&target->gameObject());
            pose.restPosition = node.position;
            pose.restRotation = node.rotation;
            pose.restScale = node.scale;
        }
    }

    static void* operator new(std::size_t size) { return TakeBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { GiveBlock(block, size); }

    int Find(std::string_view name) const override {
        const auto& properties = plan_->properties;
        const auto it = std::lower_bound(
            properties.begin(), properties.end(), name,
            [](const PosePlan::Property& p, std::string_view n) { return p.name < n; });
        return it != properties.end() && it->name == name
                   ? static_cast<int>(it - properties.begin())
                   : -1;
    }

    void Write(int property, float value) override {
        const PosePlan::Property& p = plan_->properties[static_cast<std::size_t>(property)];
        for (const std::uint32_t slot : p.slots) {
            NodePose& pose = poses_[slot];
            Vec3& field = p.path == ModelChannelPath::kTranslation ? pose.position
                          : p.path == ModelChannelPath::kRotation  ? pose.euler
                                                                   : pose.scale;
            // Most axes of a clip hold still (a tail beats about one); they cost nothing.
            if (field[p.axis] == value) continue;
            field[p.axis] = value;
            pose.Apply(p.path);
        }
    }

private:
    std::shared_ptr<const PosePlan> plan_;
    PooledVector<NodePose> poses_;
};

}  // namespace

void BindModelPose(Animator& animator, const Model& model, Transform& copy) {
    const ModelCopy one{&model, &copy};
    BindModelPose(animator, std::span<const ModelCopy>(&one, 1));
}

void BindModelPose(Animator& animator, std::span<const ModelCopy> copies) {
    animator.BindShownProperties(std::make_unique<ModelPose>(PlanFor(copies), copies));
}

}  // namespace engine
