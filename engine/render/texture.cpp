/*
 * Stores textures as rows of four 8-bit channels and converts to and from float colours on access.
 * Constructors clamp the size to at least 1 by 1 and take a fresh id; the filling constructor also
 * allocates pixels, while render targets leave the array empty, which the accessors check before
 * indexing.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::uint64_t NextTextureId() {
    // Atomic, so textures created on different threads still get different ids; the first is 1.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

std::uint8_t ToByte(float v) {
    // Clamping first keeps the result within a byte, and rounding picks the nearest step: 0.5
    // gives 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int Wrap(int i, int n, WrapMode mode) {
    // C++ remainders keep the sign of i, so n is added back: for i = -1 and n = 4, -1 becomes 3,
    // the last texel.
    if (mode == WrapMode::kRepeat) return ((i % n) + n) % n;
    return std::clamp(i, 0, n - 1);
}

}  // namespace

Texture::Texture(int width, int height, std::string name, bool renderTarget)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      id_(NextTextureId()),
      render_target_(renderTarget) {}

Texture::Texture(int width, int height, const Color& fill, std::string name)
    : Texture(width, height, std::move(name), false) {
    // Uses the clamped members rather than the arguments, which may be zero or negative.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    Fill(fill);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color::Clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty() || std::isnan(u) || std::isnan(v)) return Color::Clear();
    // Texel centres sit at half steps, hence the 0.5: with width 4, u = 0.5 gives 1.5, an equal
    // blend of texels 1 and 2.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    // Floor, not a plain cast, because fx can be negative: u = 0 gives -0.5, which must become
    // texel -1 with weight 0.5 for Wrap to resolve.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    auto at = [this](int x, int y) {
        return GetPixel(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode));
    };
    const Color top = Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color bottom = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Lerp(top, bottom, ty);
}

void Texture::Fill(const Color& c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
}

bool Texture::SetPixels(const std::vector<Color>& colors) {
    // A count that doesn't match the texture is refused before anything is written, so the old
    // pixels stay whole.
    if (pixels_.empty() || colors.size() != pixels_.size() / 4) return false;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        pixels_[i * 4] = ToByte(colors[i].r);
        pixels_[i * 4 + 1] = ToByte(colors[i].g);
        pixels_[i * 4 + 2] = ToByte(colors[i].b);
        pixels_[i * 4 + 3] = ToByte(colors[i].a);
    }
    return true;
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size() / 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // Values come back quantised to 1/255 steps, so 0.5 written by SetPixels reads as 128/255,
        // about 0.502.
        out.push_back({pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
                       pixels_[i + 3] / 255.0f});
    }
    return out;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(width, height, std::move(name), true), depth_bits_(depthBits) {}

}  // namespace engine
