/*
 * Draws a set of white shapes into one texture atlas, keeps sprites by name, and blends several
 * sprites into new pictures. Each shape is a function from a point to its coverage; BuildBuiltins
 * samples it at every pixel centre and records the cell it filled as a sprite. The library's
 * methods all go through TheLibrary, which does this drawing on its first call and then returns
 * the same map each time. Layered finds its parts with Get and stores its result with Register, so
 * a finished picture can itself be a layer of a later one.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/log.h"

namespace engine {

// With no texture, uvMin and uvMax return 0 and 1, the whole range, and there is no size to divide
// by. With one, a rect starting at x = 256 in a texture 1024 wide gives u = 0.25.
Vec2 Sprite::uvMin() const {
    if (!texture) return Vec2{0.0f};
    return {rect.x / static_cast<float>(texture->width()),
            rect.y / static_cast<float>(texture->height())};
}

Vec2 Sprite::uvMax() const {
    if (!texture) return Vec2{1.0f};
    return {(rect.x + rect.width) / static_cast<float>(texture->width()),
            (rect.y + rect.height) / static_cast<float>(texture->height())};
}

SpritePtr Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture) {
        s->rect = {0.0f, 0.0f, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height())};
    }
    // The move comes last because it empties the parameter, whose size is read above. For a null
    // texture the rect stays as constructed.
    s->texture = std::move(texture);
    return s;
}

namespace {

// Signed distances in pixels (negative inside), on a sprite's own axes: origin at its centre,
// y up. Shapes combine with min (union) and max(a, -b) (cut b out of a).
using Sdf = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
// The distance to the circle line, thickened by halfWidth to both sides: r 54 with halfWidth 8
// fills the radii from 46 to 62.
float Ring(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}
// `half` includes the rounded corners: the box is shrunk by radius, measured, then grown back. For
// half 31 and radius 22, the point (31, 0) gives q = (22, -9), so 22 + 0 - 22 = 0, exactly on the
// edge.
float Box(Vec2 p, Vec2 c, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p - c) - half + Vec2{radius};
    return glm::length(glm::max(q, Vec2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
    // Close enough to a distance near the edge, which is all the anti-aliasing needs.
    const float k = glm::length((p - c) / radii);
    // k is 1 on the edge, so the result is 0 there and minus the smaller radius at the centre.
    // Along the longer axis it runs short: one pixel beyond the end of a {44, 27} ellipse gives
    // about 0.61.
    return (k - 1.0f) * std::min(radii.x, radii.y);
}
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Exact distance to a triangle (after the well-known polygon formula).
    const Vec2 v[3] = {a, b, c};
    // d holds the smallest squared distance to an edge so far, so one square root at the end is
    // enough. The corners must differ, as each edge's squared length is a divisor below.
    float d = glm::dot(p - a, p - a);
    float s = 1.0f;
    for (int i = 0, j = 2; i < 3; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 q = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(q, q));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign each time an edge crosses the horizontal line through p on one side of
        // it; an odd number of flips means inside. Accepting all three tests true or all three
        // false makes the corners' winding order irrelevant.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// Starting value for a union built in a loop: larger than the distance of any shape on these small
// canvases, so the first min replaces it.
constexpr float kBigDistance = 1e6f;

// A five-pointed star, a point straight up. Folded into the tenth of a turn between a point and
// the notch beside it, the star's edge there is one straight line from the point to the notch.
float Star(Vec2 p, float outer, float inner) {
    constexpr float kTenth = glm::pi<float>() / 5.0f;
    // The swapped atan2 arguments measure the angle from straight up, and fabs mirrors the left
    // half onto the right. The remainder within 72 degrees is then folded at 36: a point at 60
    // degrees is treated as one at 12.
    float a = std::fmod(std::fabs(std::atan2(p.x, p.y)), 2.0f * kTenth);
    if (a > kTenth) a = 2.0f * kTenth - a;
    const float r = glm::length(p);
    const Vec2 q{r * std::sin(a), r * std::cos(a)};
    const Vec2 tip{0.0f, outer};
    const Vec2 notch{inner * std::sin(kTenth), inner * std::cos(kTenth)};
    const Vec2 e = notch - tip, w = q - tip;
    const float d = glm::length(w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f));
    // The centre's side of the edge is inside.
    return e.x * w.y - e.y * w.x < 0.0f ? -d : d;
}

// Passing b less a few pixels grows the part cut out, which leaves a gap of that width between a
// and b.
float Cut(float a, float b) {
    return std::max(a, -b);
}

// The shape's canvas is a square of `size` pixels with its origin in the middle, so what is drawn
// must stay within size / 2 of it or it is cropped.
struct Shape {
    const char* name;
    int size;
    float border;                      // for sliced drawing, pixels on every side
    std::function<float(Vec2)> alpha;  // coverage 0..1 at a pixel centre
};

// A ramp one pixel wide centred on the edge: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
float Cover(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::vector<Shape> BuiltinShapes() {
    // Turns a distance function into a coverage function. The inner lambda holds its own copy of
    // sdf, because the parameter is gone by the time the shape is drawn.
    auto solid = [](Sdf sdf) { return [sdf](Vec2 p) { return Cover(sdf(p)); }; };
    return {
        {"white", 8, 0.0f, [](Vec2) { return 1.0f; }},
        {"rounded_box", 64, 26.0f, solid([](Vec2 p) {
             // The box ends one pixel inside its 64 pixel cell, so a corner takes 1 + 22 = 23
             // pixels. That fits in the border of 26, which keeps the curves out of the stretched
             // middle; a larger radius needs a larger border.
             return Box(p, {0, 0}, {31, 31}, 22);
         })},
        {"circle", 128, 0.0f, solid([](Vec2 p) {
             return Circle(p, {0, 0}, 62);
         })},
        {"ring", 128, 0.0f, solid([](Vec2 p) {
             return Ring(p, {0, 0}, 54, 8);
         })},
        {"soft_circle", 64, 0.0f,
         [](Vec2 p) {
             // Squaring makes the fade steep near the centre and gentle at the rim: halfway out,
             // at 15.5 pixels, the coverage is 0.25.
             const float t = std::clamp(1.0f - glm::length(p) / 31.0f, 0.0f, 1.0f);
             return t * t;
         }},
        {"fish", 128, 0.0f, solid([](Vec2 p) {
             const float body = Ellipse(p, {-8, 0}, {44, 27});
             const float tail = Triangle(p, {28, 0}, {60, 28}, {60, -28});
             const float fin = Triangle(p, {-18, 20}, {8, 20}, {-4, 38});
             const float eye = Circle(p, {-32, 7}, 6);
             return Cut(std::min({body, tail, fin}), eye);
         })},
        {"dish", 128, 0.0f, solid([](Vec2 p) {
             // A piece of sushi on a plate: plate, rice and a slice of fish, parted by gaps.
             const float plate = Ellipse(p, {0, -26}, {60, 18});
             const float rice = Box(p, {0, 2}, {36, 18}, 12);
             const float slice = Box(p, {0, 24}, {42, 10}, 10);
             // Each piece is cut by the one above it, grown by the gap. The slice's underside is
             // at y = 14, so the rice stops at y = 10, four pixels short of it.
             return std::min({Cut(plate, rice - 5.0f), Cut(rice, slice - 4.0f), slice});
         })},
        {"coin", 128, 0.0f, solid([](Vec2 p) {
             const float disc = Circle(p, {0, 0}, 60);
             const float groove = Ring(p, {0, 0}, 46, 3);
             const float mark = Box(p, {0, 0}, {7, 26}, 4);
             return Cut(Cut(disc, groove), mark);
         })},
        {"arrow", 128, 0.0f, solid([](Vec2 p) {
             const float head = Triangle(p, {0, 60}, {-46, 10}, {46, 10});
             // The shaft reaches up to y = 14, past the head's base at y = 10, so no seam shows
             // between them.
             const float shaft = Box(p, {0, -22}, {15, 36}, 4);
             return std::min(head, shaft);
         })},
        {"lock", 128, 0.0f, solid([](Vec2 p) {
             const float body = Box(p, {0, -20}, {46, 36}, 10);
             // max with 18 - y keeps only the half of the ring above y = 18.
             const float arch = std::max(Ring(p, {0, 18}, 28, 7), 18.0f - p.y);
             // The body's top is at y = 16 and the arch starts at 18. The legs, from 4 to 24 and
             // as wide as the ring's band, bridge that space.
             const float legs =
                 std::min(Box(p, {-28, 14}, {7, 10}, 0), Box(p, {28, 14}, {7, 10}, 0));
             const float hole = std::min(Circle(p, {0, -14}, 9), Box(p, {0, -30}, {4, 12}, 2));
             return Cut(std::min({body, arch, legs}), hole);
         })},
        {"plus", 128, 0.0f, solid([](Vec2 p) {
             return std::min(Box(p, {0, 0}, {50, 15}, 6), Box(p, {0, 0}, {15, 50}, 6));
         })},
        // Moods and waiting, read at a glance in a customer's bubble.
        {"heart", 128, 0.0f, solid([](Vec2 p) {
             const float lobes = std::min(Circle(p, {-23, 16}, 27), Circle(p, {23, 16}, 27));
             return std::min(lobes, Triangle(p, {-48, 6}, {48, 6}, {0, -52}));
         })},
        {"smile", 128, 0.0f, solid([](Vec2 p) {
             const float eyes = std::min(Circle(p, {-20, 18}, 8), Circle(p, {20, 18}, 8));
             // Keeps the part of the ring below y = -4, an arc open at the top. Eyes and mouth are
             // holes in the disc, so whatever lies behind the sprite shows through them.
             const float mouth = std::max(Ring(p, {0, 4}, 30, 6), p.y + 4.0f);
             return Cut(Circle(p, {0, 0}, 60), std::min(eyes, mouth));
         })},
        {"grin", 128, 0.0f, solid([](Vec2 p) {
             const float eyes = std::min(Circle(p, {-20, 20}, 8), Circle(p, {20, 20}, 8));
             const float mouth = std::max(Circle(p, {0, -2}, 32), p.y + 2.0f);
             return Cut(Circle(p, {0, 0}, 60), std::min(eyes, mouth));
         })},
        {"frown", 128, 0.0f, solid([](Vec2 p) {
             const float eyes = std::min(Circle(p, {-20, 18}, 8), Circle(p, {20, 18}, 8));
             // Here the ring's centre lies below the mouth and only the part above y = -24 is
             // kept, which bends the arc the other way.
             const float mouth = std::max(Ring(p, {0, -44}, 28, 6), -24.0f - p.y);
             return Cut(Circle(p, {0, 0}, 60), std::min(eyes, mouth));
         })},
        {"clock", 128, 0.0f, solid([](Vec2 p) {
             const float hands = std::min(Box(p, {0, 16}, {6, 24}, 3), Box(p, {14, 0}, {20, 6}, 3));
             return std::min({Ring(p, {0, 0}, 52, 8), hands, Circle(p, {0, 0}, 9)});
         })},
        {"star", 128, 0.0f, solid([](Vec2 p) { return Star(p, 62, 27); })},
        // Dish parts: every kind of dish sits on the same plate.
        {"plate", 128, 0.0f, solid([](Vec2 p) {
             // The dish parts use the same canvas size and are drawn where they belong in the
             // finished picture, so Layered can stack them without offsets. Moving one part means
             // checking those it is stacked with.
             return Ellipse(p, {0, -34}, {60, 18});
         })},
        {"nigiri_rice", 128, 0.0f, solid([](Vec2 p) {
             return Box(p, {0, -12}, {38, 16}, 12);
         })},
        {"nigiri_topping", 128, 0.0f, solid([](Vec2 p) {
             return Box(p, {0, 10}, {46, 11}, 10);
         })},
        {"maki_nori", 128, 0.0f, solid([](Vec2 p) {
             return std::min(Circle(p, {-27, -4}, 27), Circle(p, {27, -4}, 27));
         })},
        {"maki_rice", 128, 0.0f, solid([](Vec2 p) {
             // Same centres as the nori with a radius 6 smaller, so a rim of 6 pixels of nori
             // stays visible round the rice.
             return std::min(Circle(p, {-27, -4}, 21), Circle(p, {27, -4}, 21));
         })},
        {"maki_filling", 128, 0.0f, solid([](Vec2 p) {
             return std::min(Circle(p, {-27, -4}, 10), Circle(p, {27, -4}, 10));
         })},
        // A whole little fish on a bed of rice, tied with a band of nori: the fish's outline
        // reads as a fish at any size, where two round rolls side by side can read as goggles.
        {"fish_dish_rice", 128, 0.0f, solid([](Vec2 p) {
             return Box(p, {0, -16}, {42, 13}, 12);
         })},
        {"fish_dish_body", 128, 0.0f, solid([](Vec2 p) {
             const float body = Ellipse(p, {-8, 8}, {40, 21});
             const float tail = Triangle(p, {22, 8}, {56, 32}, {56, -16});
             const float eye = Circle(p, {-32, 12}, 5);
             return Cut(std::min(body, tail), eye);
         })},
        {"fish_dish_band", 128, 0.0f, solid([](Vec2 p) {
             return Box(p, {0, -2}, {10, 26}, 3);
         })},
        {"sashimi_leaf", 128, 0.0f, solid([](Vec2 p) {
             return Ellipse(p, {0, 4}, {54, 22});
         })},
        {"sashimi_slices", 128, 0.0f, solid([](Vec2 p) {
             // Three slices fanned out, each parted from the next by a thin gap.
             const float a = Ellipse(p, {-26, -6}, {16, 28});
             const float b = Ellipse(p, {0, -2}, {16, 28});
             const float c = Ellipse(p, {26, -6}, {16, 28});
             // Each slice is cut by its right-hand neighbour grown by 3. The outer two end at x =
             // -10 and x = 10, so they need no cut between them.
             return std::min({Cut(a, b - 3.0f), Cut(b, c - 3.0f), c});
         })},
        {"temaki_cone", 128, 0.0f, solid([](Vec2 p) {
             return Triangle(p, {-42, 34}, {42, 34}, {6, -54});
         })},
        {"temaki_rice", 128, 0.0f, solid([](Vec2 p) {
             return Ellipse(p, {0, 34}, {38, 12});
         })},
        {"temaki_filling", 128, 0.0f, solid([](Vec2 p) {
             return std::min(
                 {Circle(p, {-14, 40}, 13), Circle(p, {10, 42}, 12), Circle(p, {28, 36}, 8)});
         })},
        {"gunkan_nori", 128, 0.0f, solid([](Vec2 p) {
             return Box(p, {0, -12}, {38, 20}, 6);
         })},
        {"gunkan_topping", 128, 0.0f, solid([](Vec2 p) {
             // Roe heaped on the rice: a row of small beads.
             float d = kBigDistance;
             for (int i = -3; i <= 3; ++i) {
                 const float x = static_cast<float>(i) * 11.0f;
                 // Odd beads sit at y = 10 and even ones at y = 16. For negative odd i the
                 // remainder is -1, which still counts as true, so the row is symmetric.
                 d = std::min(d, Circle(p, {x, 10.0f + (i % 2 ? 0.0f : 6.0f)}, 8));
             }
             return d;
         })},
    };
}

// Each built-in sprite also holds a reference to the atlas, so the texture lives as long as any of
// them is in use.
struct Library {
    std::map<std::string, SpritePtr> sprites;
    std::shared_ptr<Texture> atlas;
};

// Draws the built-in shapes into one atlas, packed in rows with a transparent gap between them.
void BuildBuiltins(Library& lib) {
    constexpr int kAtlasSize = 1024;
    constexpr int kGap = 2;
    lib.atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color::White().WithAlpha(0.0f),
                                          "SpriteAtlas");
    // x and y are the top-left pixel of the next cell; rowHeight is the tallest shape in the
    // current row.
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Shape& shape : BuiltinShapes()) {
        // Starts a new row when the shape and its gap would pass the right edge: after "arrow" x
        // is 924, and 924 + 128 + 2 = 1054, so "lock" opens the row at y = 132. The rows must also
        // fit the height; the present list ends at y = 650.
        if (x + shape.size + kGap > kAtlasSize) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        const float half = static_cast<float>(shape.size) * 0.5f;
        for (int py = 0; py < shape.size; ++py) {
            for (int px = 0; px < shape.size; ++px) {
                // Samples at the pixel's centre and flips y, as texture rows run downwards while
                // shapes have y up. In a 128 pixel cell the first pixel is (-63.5, 63.5).
                const Vec2 p{static_cast<float>(px) + 0.5f - half,
                             half - (static_cast<float>(py) + 0.5f)};
                // Only alpha varies. Clear pixels stay white too, so filtering across an edge
                // mixes in no dark colour.
                lib.atlas->SetPixel(x + px, y + py, Color::White().WithAlpha(shape.alpha(p)));
            }
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = shape.name;
        sprite->texture = lib.atlas;
        sprite->rect = {static_cast<float>(x), static_cast<float>(y),
                        static_cast<float>(shape.size), static_cast<float>(shape.size)};
        if (std::string_view(shape.name) == "white") {
            // Sample well inside, so bilinear filtering never reaches the transparent gap.
            sprite->rect = {sprite->rect.x + 2, sprite->rect.y + 2, 4, 4};
        }
        sprite->border = Vec4{shape.border};
        lib.sprites[sprite->name] = sprite;
        x += shape.size + kGap;
        rowHeight = std::max(rowHeight, shape.size);
    }
    lib.atlas->Apply();
}

// A static local, so whichever library method is called first pays for the drawing. Register
// relies on this as well: the built-ins are in the map before it adds to it, so it can replace one
// of them and is not overwritten later.
Library& TheLibrary() {
    static Library lib = [] {
        Library l;
        BuildBuiltins(l);
        return l;
    }();
    return lib;
}

}  // namespace

SpritePtr SpriteLibrary::Get(const std::string& name) {
    const Library& lib = TheLibrary();
    auto it = lib.sprites.find(name);
    if (it == lib.sprites.end()) {
        Log::Warning("Unknown sprite \"" + name + "\"");
        return nullptr;
    }
    return it->second;
}

// Asks without the warning that Get logs for an unknown name.
bool SpriteLibrary::Has(const std::string& name) {
    return TheLibrary().sprites.count(name) != 0;
}

void SpriteLibrary::Register(SpritePtr sprite) {
    if (!sprite) return;
    // std::move is only a cast here, so the name is read for the key before the assignment empties
    // the pointer. Code that already holds a replaced sprite keeps the old one.
    TheLibrary().sprites[sprite->name] = std::move(sprite);
}

// The checks come before the new texture is made, so a failed call registers nothing and leaves
// any sprite already under this name in place.
SpritePtr SpriteLibrary::Layered(const std::string& name, const std::vector<SpriteLayer>& layers) {
    std::vector<SpritePtr> parts;
    for (const SpriteLayer& layer : layers) {
        SpritePtr part = Get(layer.sprite);
        if (!part || !part->texture) return nullptr;
        if (!parts.empty() && part->size() != parts.front()->size()) {
            Log::Warning("Sprite \"" + name + "\": layer \"" + layer.sprite +
                         "\" is not the size of the first");
            return nullptr;
        }
        // Keeping the pointers here also keeps the textures alive while Source below refers to
        // their pixels by raw pointer.
        parts.push_back(std::move(part));
    }
    if (parts.empty()) {
        Log::Warning("Sprite \"" + name + "\" has no layers");
        return nullptr;
    }
    const int width = static_cast<int>(parts.front()->rect.width);
    const int height = static_cast<int>(parts.front()->rect.height);
    auto texture = std::make_shared<Texture>(width, height, Color::White().WithAlpha(0.0f), name);
    // The same arithmetic as reading and writing each pixel through the texture, without a call
    // per pixel and layer: the level makes dozens of these pictures while it loads.
    static const std::array<float, 256> unit = [] {
        std::array<float, 256> u{};
        for (int i = 0; i < 256; ++i) u[static_cast<std::size_t>(i)] = i / 255.0f;
        return u;
    }();
    // Rounds half away from zero as std::lround does; exact, since x - trunc(x) is.
    const auto toByte = [](float v) {
        const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        const int whole = static_cast<int>(x);
        return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    struct Source {
        const std::uint8_t* pixels;
        int width, height, x, y;
        Color tint;
    };
    std::vector<Source> sources;
    // The same index fits parts and layers, because the loop above adds exactly one part per layer
    // or returns.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Texture& t = *parts[i]->texture;
        sources.push_back({t.pixels().empty() ? nullptr : t.pixels().data(), t.width(), t.height(),
                           static_cast<int>(parts[i]->rect.x), static_cast<int>(parts[i]->rect.y),
                           layers[i].tint});
    }
    std::uint8_t* target = texture->data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color out = Color::Clear();
            for (const Source& s : sources) {
                // The rect's corner shifts the lookup, so layers in different atlas cells are read
                // from their own cells and still line up.
                const int sx = s.x + x;
                const int sy = s.y + y;
                Color px = Color::Clear();  // outside its texture a layer is clear
                if (s.pixels && sx >= 0 && sy >= 0 && sx < s.width && sy < s.height) {
                    const std::uint8_t* p =
                        s.pixels + (static_cast<std::size_t>(sy) * s.width + sx) * 4;
                    // Nothing to add over nothing: the result stays clear.
                    if (p[3] == 0 && out.a <= 0.0f) continue;
                    px = {unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]};
                }
                const Color& tint = s.tint;
                // The tint's alpha counts too: a tint at alpha 0.5 makes an opaque layer half
                // transparent.
                const Color c{px.r * tint.r, px.g * tint.g, px.b * tint.b, px.a * tint.a};
                // Straight-alpha "over": the new layer covers what is below by its alpha.
                const float a = c.a + out.a * (1.0f - c.a);
                // Skips the division by a below when both the layer and the result so far are
                // clear.
                if (a <= 0.0f) continue;
                const float below = out.a * (1.0f - c.a);
                // Colours are weighted by the alpha they contribute, then divided by the total to
                // stay unmultiplied. A layer at 0.5 over a result at 0.5 gives a = 0.75 and below
                // = 0.25, so two thirds of the colour comes from the layer.
                out = Color{(c.r * c.a + out.r * below) / a, (c.g * c.a + out.g * below) / a,
                            (c.b * c.a + out.b * below) / a, a};
            }
            std::uint8_t* q = target + (static_cast<std::size_t>(y) * width + x) * 4;
            q[0] = toByte(out.r);
            q[1] = toByte(out.g);
            q[2] = toByte(out.b);
            q[3] = toByte(out.a);
        }
    }
    texture->Apply();
    // The border keeps its default of zero, so the picture is not sliced even if its layers are.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->rect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    Register(sprite);
    return sprite;
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, sprite] : TheLibrary().sprites) out.push_back(name);
    return out;
}

std::shared_ptr<Texture> SpriteLibrary::Atlas() {
    return TheLibrary().atlas;
}

}  // namespace engine
