#pragma once
// Textures and framebuffers: RGBA8 images uploaded from memory, colour render targets (render
// textures, offscreen frames) and the depth map of the shadow pass.
#include <cstdint>
#include <span>

#include "app/window/gl.h"

namespace app {

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // `rgba` holds width * height * 4 bytes, rows top first; v = 0 samples the top row.
    void Upload(int width, int height, std::span<const std::uint8_t> rgba, bool smooth,
                bool repeat);
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// A framebuffer with a colour texture and a depth-stencil buffer. Draw into it upside down
// (projection y flipped) so that its row 0 is the image's top, like every other texture.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)allocates when the size changes; false if the driver refuses the framebuffer.
    bool Ensure(int width, int height);
    void Bind() const;
    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// A depth texture with comparison sampling, for shadows.
class GlDepthTarget {
public:
    GlDepthTarget() = default;
    ~GlDepthTarget();
    GlDepthTarget(const GlDepthTarget&) = delete;
    GlDepthTarget& operator=(const GlDepthTarget&) = delete;

    bool Ensure(int size);
    void Bind() const;
    GLuint depthTexture() const { return depth_; }
    int size() const { return size_; }

private:
    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    int size_ = 0;
};

}  // namespace app
