#pragma once
// Image: draws a sprite (or a plain colour without one) over its rectangle: whole (simple),
// sliced by the sprite's borders (nine-patch: corners keep their size), or filled part way,
// horizontally, vertically or radially, for progress bars and timers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { kSimple, kSliced, kFilled };
enum class FillMethod { kHorizontal, kVertical, kRadial360 };

class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    ImageType type = ImageType::kSimple;
    FillMethod fillMethod = FillMethod::kHorizontal;
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial, the side whose middle the sweep starts from: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keep the sprite's proportions inside the rectangle (simple and filled images).
    bool preserveAspect = false;

    float fillAmount() const { return fill_amount_; }
    // Clamped to [0, 1]; a value that is not a number counts as 0.
    void SetFillAmount(float amount) {
        fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    }

    // Sets the rectangle's size to the sprite's size in pixels.
    void SetNativeSize();

    // Triangles in the element's own space (y up, origin at the pivot) covering `rect`, with
    // texture coordinates; the colour is left to the caller.
    void BuildGeometry(const Rect& rect, std::vector<UiVertex>& out) const;

private:
    SpritePtr sprite_;
    float fill_amount_ = 1.0f;
};

}  // namespace engine
