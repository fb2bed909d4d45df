#pragma once
// Templates: named builders of object trees. Resources finds them by name.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    // Fills `root` (already named after the template) with components and children.
    std::function<void(GameObject& root)> build;
    // The root's tag, set before the build; the pool shares stored objects by it.
    std::string tag = "Untagged";
};

// Builds the template's tree with its root at the pose, under `parent` if given. Awake and
// OnEnable of the whole tree run after the build, in tree order, so every field a builder sets
// is in place when the components wake.
GameObject* Instantiate(const Template& tmpl, const Vec3& position = Vec3{0.0f},
                        const Quat& rotation = Quat{1.0f, 0.0f, 0.0f, 0.0f},
                        Transform* parent = nullptr);

class Resources {
public:
    static void Register(Template tmpl);                   // replaces one of the same name
    static const Template* Load(const std::string& name);  // nullptr if unknown
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
