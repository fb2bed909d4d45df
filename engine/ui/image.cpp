/*
 * Turns an image's rectangle and sprite into loose triangles, three vertices each, appended to the
 * caller's list. BuildGeometry first shrinks the rectangle if the aspect is to be kept, then hands
 * it to Quad, Sliced or Radial according to the type and fill method. Rectangles here have y up,
 * with r.y the bottom edge, while texture v grows downwards, so the helpers pair the bottom edge
 * with vBottom. Vertices are left white; the image's colour and tint are not applied here.
 */
#include "engine/ui/image.h"

#include <array>
#include <numbers>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct UvRect {
    float u0, u1;         // left, right
    float vTop, vBottom;  // texture rows are stored top first
};

UvRect UvOf(const Sprite* sprite) {
    // Without a sprite the coordinates span the whole 0 to 1 range.
    if (!sprite) return {0.0f, 1.0f, 0.0f, 1.0f};
    const Vec2 mn = sprite->uvMin(), mx = sprite->uvMax();
    return {mn.x, mx.x, mn.y, mx.y};
}

// Texture coordinates of a point of `r` when the whole sprite covers `r`.
Vec2 UvAt(const Vec2& p, const Rect& r, const UvRect& uv) {
    // A rectangle with no width or height takes fraction 0 instead of dividing by zero.
    const float fx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float fy = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom + (uv.vTop - uv.vBottom) * fy};
}

void Triangle(std::vector<UiVertex>& out, const Vec2& a, const Vec2& b, const Vec2& c,
              const Rect& full, const UvRect& uv) {
    for (const Vec2& p : {a, b, c}) out.push_back({p, UvAt(p, full, uv), Color::White()});
}

// The quad `part` of `full`, sampled as the matching part of the sprite.
void Quad(std::vector<UiVertex>& out, const Rect& part, const Rect& full, const UvRect& uv) {
    if (part.width <= 0.0f || part.height <= 0.0f) return;
    const Vec2 bl = part.min(), tr = part.max();
    const Vec2 tl{bl.x, tr.y}, br{tr.x, bl.y};
    Triangle(out, tl, tr, br, full, uv);
    Triangle(out, tl, br, bl, full, uv);
}

// A quad with its own texture coordinates (for the nine slices).
void QuadUv(std::vector<UiVertex>& out, const Vec2& mn, const Vec2& mx, const Vec2& uvMn,
            const Vec2& uvMx) {
    // Slices without area add nothing: a sprite with only left and right borders yields three
    // quads, not nine.
    if (mx.x - mn.x <= 0.0f || mx.y - mn.y <= 0.0f) return;
    const UiVertex tl{{mn.x, mx.y}, {uvMn.x, uvMx.y}, Color::White()};
    const UiVertex tr{{mx.x, mx.y}, {uvMx.x, uvMx.y}, Color::White()};
    const UiVertex br{{mx.x, mn.y}, {uvMx.x, uvMn.y}, Color::White()};
    const UiVertex bl{{mn.x, mn.y}, {uvMn.x, uvMn.y}, Color::White()};
    out.insert(out.end(), {tl, tr, br, tl, br, bl});
}

void Sliced(std::vector<UiVertex>& out, const Rect& r, const Sprite& sprite, const UvRect& uv) {
    const Vec4 b = sprite.border;  // left, bottom, right, top
    // Borders shrink together when the rectangle is smaller than they are.
    const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    // Borders of 30 and 30 on a width of 40 scale by 2/3 to 20 each; they meet in the middle and
    // the centre column vanishes.
    const std::array<float, 4> xs{r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    const float tw = static_cast<float>(sprite.texture ? sprite.texture->width() : 1);
    const float th = static_cast<float>(sprite.texture ? sprite.texture->height() : 1);
    // The texture side uses the unscaled borders, so a shrunken border still shows all of its
    // picture, squeezed. They are divided by the texture's size, not the sprite's, because u and v
    // span the whole texture.
    const std::array<float, 4> us{uv.u0, uv.u0 + b.x / tw, uv.u1 - b.z / tw, uv.u1};
    // v falls from bottom to top, hence minus for the bottom border and plus for the top one.
    const std::array<float, 4> vs{uv.vBottom, uv.vBottom - b.y / th, uv.vTop + b.w / th, uv.vTop};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            QuadUv(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                   {us[i + 1], vs[j + 1]});
        }
    }
}

// A pie of `amount` of a full turn over the rectangle, starting from the middle of a side. The
// sweep is measured in the square the rectangle is stretched from, so corners are at 45
// degrees and a quarter fill covers a quarter of the area.
void Radial(std::vector<UiVertex>& out, const Rect& r, const UvRect& uv, float amount, int origin,
            bool clockwise) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kTurn = 2.0f * kPi;
    const std::array<float, 4> starts{-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    const float start = starts[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTurn;

    std::vector<float> offsets{0.0f};
    for (int k = 0; k < 4; ++k) {
        // Corners sit at 45, 135, 225 and 315 degrees; each is turned into its distance from the
        // start along the sweep, from 0 up to a full turn.
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        float off = std::fmod(dir * (corner - start), kTurn);
        if (off < 0.0f) off += kTurn;
        // A corner inside the sweep needs its own vertex, or a triangle would cut straight across
        // it. Half a turn clockwise from the top gives offsets 0, 45, 135 and 180 degrees, so
        // three triangles.
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    // Added after sorting, as every kept corner comes before the end of the sweep.
    offsets.push_back(sweep);

    const Vec2 centre = r.center();
    const Vec2 half = r.size() * 0.5f;
    auto edge = [&](float off) {
        const float a = start + dir * off;
        const Vec2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the direction out from the circle to the
        // square's edge: at 30 degrees (0.866, 0.5) becomes (1, 0.577). Scaling by half then
        // stretches the square to the rectangle.
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        return centre + d / m * half;
    };
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        Triangle(out, centre, edge(offsets[i]), edge(offsets[i + 1]), r, uv);
    }
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeDelta(sprite_->size());
}

void Image::BuildGeometry(const Rect& rect, std::vector<UiVertex>& out) const {
    const UvRect uv = UvOf(sprite_.get());
    Rect r = rect;
    // Sliced images are left out, since they are meant to stretch between their borders. The
    // height checks keep both divisions below from dividing by zero.
    if (preserveAspect && sprite_ && type != ImageType::kSliced && sprite_->rect.height > 0.0f &&
        r.height > 0.0f) {
        const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
        const Vec2 c = r.center();
        // Only the side that is too long shrinks, round the same centre: a square sprite in a 200
        // x 100 rectangle becomes 100 x 100, moved 50 to the right.
        if (r.width / r.height > spriteAspect) {
            r.width = r.height * spriteAspect;
        } else {
            r.height = r.width / spriteAspect;
        }
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    switch (type) {
        case ImageType::kSimple:
            Quad(out, r, r, uv);
            return;
        case ImageType::kSliced:
            // With no borders the nine slices would come down to the centre one, so a plain quad
            // does the same.
            if (sprite_ && sprite_->border != Vec4{0.0f}) {
                Sliced(out, r, *sprite_, uv);
            } else {
                Quad(out, r, r, uv);
            }
            return;
        case ImageType::kFilled:
            break;
    }
    const float amount = fill_amount_;
    if (amount <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::kHorizontal: {
            Rect part = r;
            part.width = r.width * amount;
            // Origin 1 fills from the right: a quarter of a width of 200 covers 150 to 200.
            // Passing the full r to Quad makes that part sample the sprite's last quarter, so the
            // picture is uncovered, not squeezed.
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
            Quad(out, part, r, uv);
            return;
        }
        case FillMethod::kVertical: {
            Rect part = r;
            part.height = r.height * amount;
            // As y is up, origin 1 fills from the top down and other values from the bottom up.
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
            Quad(out, part, r, uv);
            return;
        }
        case FillMethod::kRadial360:
            Radial(out, r, uv, amount, fillOrigin, fillClockwise);
            return;
    }
}

}  // namespace engine
