#pragma once
// Sprite: a named region of a texture, with borders for sliced (nine-patch) drawing.
// SpriteLibrary: the game's sprites by name. The built-in ones are drawn from shapes into one
// atlas the first time any sprite is asked for; they are white, so an Image's colour tints them:
//   "white" (plain square), "rounded_box" (sliced), "circle", "ring", "soft_circle",
//   "fish", "dish", "coin", "arrow" (pointing up), "lock", "plus", "heart", "smile", "grin",
//   "frown", "clock", "star",
// and the parts of dish pictures, meant to be tinted and laid over each other (Layered):
//   "plate", "nigiri_rice", "nigiri_topping", "maki_nori", "maki_rice", "maki_filling",
//   "sashimi_leaf", "sashimi_slices", "temaki_cone", "temaki_rice", "temaki_filling",
//   "gunkan_nori", "gunkan_topping".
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

// One layer of a picture made of several sprites: which sprite, in which colour.
struct SpriteLayer {
    std::string sprite;
    Color tint;
};

class SpriteLibrary {
public:
    // The sprite of that name; nullptr (and a logged line) if there is none.
    static SpritePtr Get(const std::string& name);
    static bool Has(const std::string& name);
    // Adds or replaces a sprite under its name.
    static void Register(SpritePtr sprite);
    // Paints the layers over each other, first at the bottom, into a texture of its own and
    // registers the picture under `name`. The layers must be sprites of one size; nullptr (and a
    // logged line) if one is missing or of another size.
    static SpritePtr Layered(const std::string& name, const std::vector<SpriteLayer>& layers);
    static std::vector<std::string> Names();
    // The atlas holding the built-in sprites.
    static std::shared_ptr<Texture> Atlas();
};

}  // namespace engine
