#pragma once
// Sprite: a named region of a texture, with borders for sliced (nine-patch) drawing.
// SpriteLibrary: the game's sprites by name. The built-in ones are drawn from shapes into one
// atlas the first time any sprite is asked for; they are white, so an Image's colour tints them:
//   "white" (plain square), "rounded_box" (sliced), "circle", "ring", "soft_circle",
//   "fish", "dish", "coin", "arrow" (pointing up), "lock", "plus".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/rect.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;           // pixels of the texture, top-left origin
    Vec4 border{0.0f};   // left, bottom, right, top in pixels; non-zero: sliced
    Vec2 uvMin() const;  // texture coordinates of the top-left corner
    Vec2 uvMax() const;  // of the bottom-right corner
    Vec2 size() const { return rect.size(); }

    // A sprite covering the whole texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                                     std::string name);
};
using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteLibrary {
public:
    // The sprite of that name; nullptr (and a logged line) if there is none.
    static SpritePtr Get(const std::string& name);
    static bool Has(const std::string& name);
    // Adds or replaces a sprite under its name.
    static void Register(SpritePtr sprite);
    static std::vector<std::string> Names();
    // The atlas holding the built-in sprites.
    static std::shared_ptr<Texture> Atlas();
};

}  // namespace engine
