#pragma once
// Model: a glTF 2.0 binary file (.glb) read into the engine's meshes, materials, a node tree and
// node animations. glTF is right-handed; the engine is left-handed, so every model is mirrored
// across x as it is read (a model facing +z still faces +z).
//
// A missing or broken file throws ModelError with the file's name and what is wrong; nothing
// half-read is kept.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class GameObject;
class Transform;

struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ModelPrimitive {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::vector<ModelPrimitive> primitives;
};

enum class ModelChannelPath { kTranslation, kRotation, kScale };

// Linear keys of one node's translation, rotation (x, y, z, w) or scale.
struct ModelChannel {
    int node = 0;
    ModelChannelPath path = ModelChannelPath::kRotation;
    std::vector<float> times;
    std::vector<Vec4> values;
};

struct ModelAnimation {
    std::string name;
    float length = 0.0f;  // seconds, the last key of any channel
    std::vector<ModelChannel> channels;
};

class Model {
public:
    // Files larger than this are refused unread.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    static std::shared_ptr<const Model> Load(const std::string& path);
    // Reads a file's bytes as if they came from `label` (tests and the fuzzer).
    static std::shared_ptr<const Model> FromBytes(const std::string& bytes,
                                                  const std::string& label);

    const std::string& label() const { return label_; }
    // Different for every model read, even one read again from the same file.
    std::uint64_t id() const { return id_; }
    // Parents come before their children; roots have parent -1.
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    const std::vector<ModelAnimation>& animations() const { return animations_; }
    int FindNode(const std::string& name) const;  // -1 if there is none
    const ModelAnimation* FindAnimation(const std::string& name) const;

    // Builds the node tree under `parent`, one object per node named as the node; a node's first
    // primitive draws on its own object, further ones on children named "<node> <i>". Meshes and
    // materials are shared by every copy, except materials named in `tints`, which get a copy
    // of that colour, shared by every copy tinted alike (a customer made in play copies none).
    GameObject* Instantiate(Transform* parent,
                            const std::map<std::string, Color>& tints = {}) const;

private:
    std::string label_;
    std::uint64_t id_ = 0;
    std::vector<ModelNode> nodes_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<ModelAnimation> animations_;
    // The tinted copies made so far, by material and colour.
    mutable std::map<std::pair<const Material*, std::array<float, 4>>, std::shared_ptr<Material>>
        tinted_;
};

}  // namespace engine
