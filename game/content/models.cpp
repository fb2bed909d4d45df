#include "game/content/models.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/anim/model_animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/asset_file.h"

namespace game::content {
namespace {

// Every model a template builds from.
constexpr const char* kModels[] = {"cook",          "waiter", "customer_slim", "customer_round",
                                   "customer_tall", "table",  "stool"};
// The restaurant's props.
constexpr const char* kProps[] = {
    "kitchen",     "kitchen_cook",  "trash_bin",   "upgrade_booth", "waiter_station", "bench",
    "dollar_note", "coin",          "dish_nigiri", "dish_maki",     "dish_sashimi",   "dish_temaki",
    "dish_gunkan", "place_setting", "meal",        "floor",         "jetty",          "wall_panel",
    "planter",     "plant",         "lantern",     "shop_sign",     "noren"};

std::map<std::string, std::shared_ptr<const engine::Model>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::Model>> cache;
    return cache;
}

// Named as the other assets are, from the assets folder.
AssetError AssetErrorFrom(const engine::ModelError& e) {
    std::string what = e.what();
    const std::string dir = AssetFile::Directory() + "/";
    if (what.rfind(dir, 0) == 0) what = "assets/" + what.substr(dir.size());
    return AssetError(what);
}

}  // namespace

const engine::Model& ModelNamed(const std::string& name) {
    auto& slot = Cache()[name];
    if (!slot) {
        try {
            slot = engine::Model::Load(AssetFile::Directory() + "/models/" + name + ".glb");
        } catch (const engine::ModelError& e) {
            Cache().erase(name);
            throw AssetErrorFrom(e);
        }
    }
    return *slot;
}

void LoadEveryModel() {
    for (const char* name : kModels) ModelNamed(name);
    for (const char* name : kProps) ModelNamed(name);
    for (int i = 0; i < kFishTypeCount; ++i) ModelNamed(FishModelName(static_cast<FishType>(i)));
}

std::string FishModelName(FishType type) {
    std::string name = "fish_" + FishTypeName(type);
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
    static std::map<Key, std::shared_ptr<engine::Material>> painted;
    for (engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::shared_ptr<engine::Material>& original = r->sharedMaterial();
        auto paint = paints.find(original->name());
        if (paint == paints.end()) continue;
        const engine::Color& c = paint->second;
        auto& material = painted[Key{original.get(), {c.r, c.g, c.b, c.a}}];
        if (!material) {
            material = original->Clone();
            material->SetColor(c);
        }
        r->SetSharedMaterial(material);
    }
    return copy;
}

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

engine::GameObject* Character(const std::string& model, engine::Transform* parent,
                              engine::Animator& animator,
                              const std::map<std::string, engine::Color>& tints) {
    const engine::Model& m = ModelNamed(model);
    engine::GameObject* copy = m.Instantiate(parent, tints);
    engine::BindModelPose(animator, m, copy->transform());
    return copy;
}

}  // namespace game::content
