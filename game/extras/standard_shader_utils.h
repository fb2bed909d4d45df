#pragma once
// StandardShaderUtils: switches a material of the standard lit shader between opaque and
// transparent, with the blend settings the chosen blend mode needs.
namespace engine {
class Material;
}  // namespace engine

namespace game {

struct StandardShaderUtils {
    // False (with a log line naming "material") when there is no material.
    static bool ChangeTransparency(engine::Material* mat, bool transparent);
};

}  // namespace game
