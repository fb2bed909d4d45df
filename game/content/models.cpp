#include "game/content/models.h"

#include <cctype>

#include "engine/anim/animator.h"
#include "engine/anim/model_animation.h"
#include "game/content/asset_file.h"

namespace game::content {
namespace {

// Every model a template builds from.
constexpr const char* kModels[] = {"cook",          "waiter", "customer_slim", "customer_round",
                                   "customer_tall", "table",  "stool"};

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
    for (int i = 0; i < kFishTypeCount; ++i) ModelNamed(FishModelName(static_cast<FishType>(i)));
}

std::string FishModelName(FishType type) {
    std::string name = "fish_" + FishTypeName(type);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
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
