/*
 * Keeps templates in a registry by name and builds object trees from them. Instantiate creates the
 * root, lets the template's builder fill it between BeginBuild and EndBuild, and returns the root
 * or nullptr. It takes any Template, registered or not.
 */
#include "engine/core/resources.h"

#include <exception>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> templates;
    return templates;
}

}  // namespace

GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    World& world = World::Get();
    world.BeginBuild();
    GameObject* root = GameObject::Create(Object::KeptName(tmpl.name), parent);
    root->SetTag(tmpl.tag);
    root->transform().SetPositionAndRotation(position, rotation);
    // The builder, or code run by EndBuild, may destroy the root; the Ref then reads empty where
    // the raw pointer would dangle.
    Ref<GameObject> ref(root);
    bool built = true;
    // Exceptions stop here so that EndBuild below still pairs with BeginBuild.
    try {
        if (tmpl.build) tmpl.build(*root);
    } catch (const std::exception& e) {
        Log::Error("Instantiate: template '" + tmpl.name + "' failed: " + e.what());
        built = false;
    } catch (...) {
        Log::Error("Instantiate: template '" + tmpl.name + "' failed");
        built = false;
    }
    if (!built && ref) DestroyImmediate(root);  // half a tree is worse than none
    world.EndBuild();
    return ref.Get();
}

void Resources::Register(Template tmpl) {
    std::string name = tmpl.name;
    // Replacing assigns into the existing map node, so a pointer from Load stays valid and sees
    // the new template. Only Clear ends it.
    Registry()[name] = std::move(tmpl);
}

const Template* Resources::Load(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return nullptr;
    return &it->second;
}

std::vector<std::string> Resources::Names() {
    std::vector<std::string> names;
    for (auto& [name, tmpl] : Registry()) names.push_back(name);
    return names;
}

void Resources::Clear() {
    Registry().clear();
}

}  // namespace engine
