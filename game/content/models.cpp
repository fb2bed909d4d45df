/*
 * Reads each .glb model once into a cache that lives as long as the program, and builds scene
 * objects from the cached models. The builders that take a model's name look it up through
 * ModelNamed, so they share its data and fail alike, with an AssetError whose path starts at
 * "assets/". A copy can stay a tree of nodes with some materials recoloured, be baked with others
 * into one mesh per material, or be bound to an animator. The rest prepares what such an animator
 * plays: states made from a model's animations and the blends between them.
 */
#include "game/content/models.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/model_animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/asset_file.h"

namespace game::content {
namespace {

// Every model a template builds from.
constexpr const char* kModels[] = {"cook",          "waiter", "customer_slim", "customer_round",
                                   "customer_tall", "table",  "stool",         "diver",
                                   "rock",          "coral",  "kelp"};
// The restaurant's props.
constexpr const char* kProps[] = {
    "kitchen",      "kitchen_cook", "trash_bin",   "upgrade_booth", "waiter_station",
    "bench",        "dollar_note",  "coin",        "dish_nigiri",   "dish_maki",
    "dish_sashimi", "dish_temaki",  "dish_gunkan", "dish_fish",     "place_setting",
    "meal",         "floor",        "jetty",       "wall_panel",    "planter",
    "plant",        "lantern",      "shop_sign",   "noren"};

std::map<std::string, std::shared_ptr<const engine::Model>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::Model>> cache;
    return cache;
}

// Named as the other assets are, from the assets folder.
AssetError AssetErrorFrom(const engine::ModelError& e) {
    std::string what = e.what();
    const std::string dir = AssetFile::Directory() + "/";
    // rfind from position 0 matches only at the very start, so a message that merely mentions the
    // folder further on stays as it is.
    if (what.rfind(dir, 0) == 0) what = "assets/" + what.substr(dir.size());
    return AssetError(what);
}

}  // namespace

const engine::Model& ModelNamed(const std::string& name) {
    // Looking the name up inserts an empty slot, which the load then fills. Filled slots are never
    // erased, so the returned reference stays good while later models are added.
    auto& slot = Cache()[name];
    if (!slot) {
        try {
            slot = engine::Model::Load(AssetFile::Directory() + "/models/" + name + ".glb");
        } catch (const engine::ModelError& e) {
            // This drops the empty slot, so `slot` dangles from here on and must not be touched. A
            // later call with the same name tries the file again.
            Cache().erase(name);
            throw AssetErrorFrom(e);
        }
    }
    return *slot;
}

void LoadEveryModel() {
    for (const char* name : kModels) ModelNamed(name);
    for (const char* name : kProps) ModelNamed(name);
    // Fish models come from the enum rather than a list, so a new fish kind needs its own file or
    // start-up stops here.
    for (int i = 0; i < kFishTypeCount; ++i) ModelNamed(FishModelName(static_cast<FishType>(i)));
}

std::string FishModelName(FishType type) {
    std::string name = "fish_" + FishTypeName(type);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

engine::GameObject* Prop(const std::string& model, engine::Transform* parent,
                         const engine::Vec3& at,
                         const std::map<std::string, engine::Color>& paints) {
    engine::GameObject* copy = ModelNamed(model).Instantiate(parent);
    copy->transform().SetLocalPosition(at);
    if (paints.empty()) return copy;
    // One painted material per model material and colour, for every copy.
    using Key = std::pair<const engine::Material*, std::array<float, 4>>;
    // The key holds the original's address and the exact colour, so two colours that differ even
    // slightly get two materials. The map lives as long as the program, and its keys count on the
    // originals doing so too.
    static std::map<Key, std::shared_ptr<engine::Material>> painted;
    for (engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::shared_ptr<engine::Material>& original = r->sharedMaterial();
        auto paint = paints.find(original->name());
        if (paint == paints.end()) continue;
        const engine::Color& c = paint->second;
        auto& material = painted[Key{original.get(), {c.r, c.g, c.b, c.a}}];
        if (!material) {
            // Cloned before it is coloured: setting the colour on the original would repaint every
            // other object that draws with it.
            material = original->Clone();
            material->SetColor(c);
        }
        r->SetSharedMaterial(material);
    }
    return copy;
}

engine::GameObject* PropRow(const std::string& model, engine::Transform* parent,
                            const std::vector<PropPlace>& places) {
    const engine::Model& m = ModelNamed(model);
    // Each node's place in the model: parents come before their children.
    std::vector<engine::Mat4> inModel(m.nodes().size());
    for (std::size_t i = 0; i < m.nodes().size(); ++i) {
        const engine::ModelNode& node = m.nodes()[i];
        const engine::Mat4 local = glm::translate(engine::Mat4{1.0f}, node.position) *
                                   glm::mat4_cast(node.rotation) *
                                   glm::scale(engine::Mat4{1.0f}, node.scale);
        // One pass is enough because a parent's matrix is already complete. Without turns or
        // scales, a child 2 along x under a root at 1 ends up at 3.
        inModel[i] =
            node.parent >= 0 ? inModel[static_cast<std::size_t>(node.parent)] * local : local;
    }
    std::map<const engine::Material*, std::shared_ptr<engine::Mesh>> merged;
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> materials;
    std::vector<engine::Vec3> positions, normals;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < m.nodes().size(); ++i) {
        for (const engine::ModelPrimitive& p : m.nodes()[i].primitives) {
            // Primitives with the same material, even from different nodes, add to the same mesh:
            // its buffers are copied out, extended and set back.
            auto& mesh = merged[p.material.get()];
            if (!mesh) mesh = std::make_shared<engine::Mesh>();
            materials[p.material.get()] = p.material;
            positions = mesh->positions();
            normals = mesh->normals();
            colors = mesh->colors();
            indices = mesh->indices();
            for (const PropPlace& place : places) {
                // Read from right to left: the node's place in the model, then the copy's scale,
                // its turn and its position, so a stretched copy stretches along its own axes.
                const engine::Mat4 at = glm::translate(engine::Mat4{1.0f}, place.position) *
                                        glm::rotate(engine::Mat4{1.0f}, glm::radians(place.yaw),
                                                    engine::Vec3{0.0f, 1.0f, 0.0f}) *
                                        glm::scale(engine::Mat4{1.0f}, place.scale) * inModel[i];
                // The inverse transpose keeps normals square to surfaces under uneven scale: at
                // scale (2, 1, 1) a normal along (1, 1, 0) turns to (0.5, 1, 0). A scale of zero
                // on an axis has no inverse.
                const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(at)));
                // Indices count from the piece's own first vertex. For the second copy of a
                // 24-vertex piece the base is 24, so its index 0 becomes 24.
                const auto base = static_cast<std::uint32_t>(positions.size());
                const engine::Mesh& piece = *p.mesh;
                for (std::size_t v = 0; v < piece.positions().size(); ++v) {
                    positions.push_back(
                        engine::Vec3(at * engine::Vec4(piece.positions()[v], 1.0f)));
                    if (v < piece.normals().size())
                        normals.push_back(glm::normalize(turn * piece.normals()[v]));
                    colors.push_back(v < piece.colors().size() ? piece.colors()[v]
                                                               : engine::Color::White());
                }
                for (std::uint32_t index : piece.indices()) indices.push_back(base + index);
            }
            // Normals must match positions one to one. A single piece without them drops them for
            // everything merged under this material so far.
            if (normals.size() != positions.size()) normals.clear();
            mesh->SetPositions(std::move(positions));
            mesh->SetNormals(std::move(normals));
            mesh->SetColors(std::move(colors));
            mesh->SetIndices(std::move(indices));
        }
    }
    engine::GameObject* row = engine::GameObject::Create(model, parent);
    for (const auto& [material, mesh] : merged) {
        engine::GameObject* part = engine::GameObject::Create(material->name(), &row->transform());
        part->AddComponent<engine::MeshRenderer>(mesh, materials.at(material));
    }
    return row;
}

// The state is named after `procedural`, not after the animation, so the trash bin's "Opened"
// state can play the model's "Open". Transitions must use the state's name.
engine::AnimationClip ModelState(const engine::Model& model, const std::string& animation,
                                 const engine::AnimationClip& procedural, bool loop) {
    try {
        engine::AnimationClip clip = engine::ModelClip(model, animation, procedural.name, loop);
        clip.pose = procedural.pose;
        return clip;
    } catch (const engine::ModelError& e) {
        throw AssetErrorFrom(e);
    }
}

// The controller must already hold the four states. Speed moves between Idle and Walk or Hold and
// Carry, and `carry` moves between the two pairs. A walker that stops and picks something up at
// once may pass through Idle or Carry, but both lead on to Hold.
void AddWalkAndCarryBlends(engine::AnimatorController& c, const char* velocity, const char* carry,
                           float moving) {
    const auto blend = [&](const char* from, const char* to) -> engine::AnimatorTransition& {
        return c.AddTransition(from, to).Duration(0.15f);
    };
    blend("Idle", "Walk").Greater(velocity, moving).IfNot(carry);
    blend("Walk", "Idle").Less(velocity, moving);
    blend("Hold", "Carry").Greater(velocity, moving).If(carry);
    blend("Carry", "Hold").Less(velocity, moving);
    blend("Idle", "Hold").If(carry);
    blend("Walk", "Carry").If(carry);
    blend("Hold", "Idle").IfNot(carry);
    blend("Carry", "Walk").IfNot(carry);
}

engine::GameObject* Character(const std::string& model, engine::Transform* parent,
                              engine::Animator& animator,
                              const std::map<std::string, engine::Color>& tints) {
    const engine::Model& m = ModelNamed(model);
    engine::GameObject* copy = m.Instantiate(parent, tints);
    // The pose is bound to this copy's own nodes, so the copy has to exist first. The animator may
    // sit on another object, as the cook's does on the parent.
    engine::BindModelPose(animator, m, copy->transform());
    return copy;
}

}  // namespace game::content
