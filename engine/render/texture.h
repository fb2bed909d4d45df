#pragma once
// Texture: RGBA8 pixels on the CPU. Change pixels, then Apply() so the renderer uploads them
// (Apply bumps the version). RenderTexture: a texture a camera draws into; it has no CPU pixels.
//
// Rows are stored top row first: pixel (x, y) is at byte 4 * (x + width * y), and texture
// coordinate v = y / height, so v = 0 is the first (top) row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class FilterMode { kPoint, kBilinear };
enum class WrapMode { kClamp, kRepeat };

class Texture {
public:
    // A width x height texture filled with `fill`; sizes below 1 become 1.
    Texture(int width, int height, const Color& fill = Color::White(),
            std::string name = "Texture");
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }  // unique for the life of the process
    std::uint64_t version() const { return version_; }
    bool isRenderTarget() const { return render_target_; }

    FilterMode filterMode = FilterMode::kBilinear;
    WrapMode wrapMode = WrapMode::kClamp;

    // Out-of-range reads return a clear colour; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Bilinear sample at texture coordinates (u, v) with the wrap mode.
    Color GetPixelBilinear(float u, float v) const;
    void Fill(const Color& color);
    // Replaces every pixel, row-major from the top row; false (and nothing changes) if the count
    // is not width * height.
    bool SetPixels(const std::vector<Color>& colors);
    std::vector<Color> GetPixels() const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // RGBA8, rows top first
    std::uint8_t* data() { return pixels_.data(); }
    // Marks the pixels changed so the renderer uploads them.
    void Apply() { ++version_; }

protected:
    Texture(int width, int height, std::string name, bool renderTarget);

private:
    std::string name_;
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    bool render_target_ = false;
    std::vector<std::uint8_t> pixels_;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24, std::string name = "RenderTexture");
    int depthBits() const { return depth_bits_; }

private:
    int depth_bits_;
};

}  // namespace engine
