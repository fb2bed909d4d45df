#pragma once
// Gradient: a colour over [0, 1] from colour keys (red, green, blue) and alpha keys, kept
// apart so a fade can be drawn independently of the hues. Blend mode interpolates between
// neighbouring keys; fixed mode holds each key's value up to its time.
#include <initializer_list>

#include "engine/core/block_pool.h"
#include "engine/core/math.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode { kBlend, kFixed };

class Gradient {
public:
    // Opaque white.
    Gradient();
    Gradient(std::initializer_list<GradientColorKey> colorKeys,
             std::initializer_list<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::kBlend);
    // From one colour to another, alpha included.
    static Gradient TwoColor(const Color& from, const Color& to);

    Color Evaluate(float time) const;

    // Keys are kept in time order; an empty list reads as white or opaque.
    void SetKeys(std::initializer_list<GradientColorKey> colorKeys,
                 std::initializer_list<GradientAlphaKey> alphaKeys);
    const PooledVector<GradientColorKey>& colorKeys() const { return color_keys_; }
    const PooledVector<GradientAlphaKey>& alphaKeys() const { return alpha_keys_; }
    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

private:
    // Of the block pool: gradients are made with the objects that show them.
    PooledVector<GradientColorKey> color_keys_;
    PooledVector<GradientAlphaKey> alpha_keys_;
    GradientMode mode_ = GradientMode::kBlend;
};

}  // namespace engine
