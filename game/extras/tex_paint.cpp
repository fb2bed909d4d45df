/*
 * Painting works on an array of colours in memory, which Apply then copies to the texture the
 * material shows. Init has to run first, because it allocates that array, and painting returns at
 * once while it is empty. TexPaint remembers a rectangle of changed pixels so that Apply copies
 * little, whereas TexturePaint hands over the whole array. The pixel index is built from
 * textureSize, so the size must not change after Init.
 */
#include "game/extras/tex_paint.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/interface_system.h"

namespace game {

namespace {

// A size of zero or less becomes 1, so the arrays hold at least one pixel.
int Size(int textureSize) {
    return std::max(textureSize, 1);
}

// Multiplies channel by channel, alpha included: two alphas of 0.5 give 0.25.
engine::Color Tint(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void TexPaint::Init(engine::Renderer& mrend) {
    textureSize = Size(textureSize);
    m = &mrend.material();
    colors.assign(static_cast<std::size_t>(textureSize) * textureSize, initialColor);
    paintData =
        std::make_shared<engine::Texture>(textureSize, textureSize, initialColor, "PaintTexture");
    m->SetTexture(paintTexName, paintData);
    paintData->Apply();
}

bool TexPaint::Paint(engine::Vec2 texCoord) {
    if (colors.empty()) return false;
    // Nearest integer, ties to even.
    const int cx = static_cast<int>(std::nearbyint(texCoord.x * textureSize));
    const int cy = static_cast<int>(std::nearbyint(texCoord.y * textureSize));
    // Squared in 64 bits so that large radii do not overflow. The test below is strict: with a
    // radius of 10, offset (9, 4) gives 97 and is painted, while (10, 0) gives 100 and is not.
    const long long r2 = static_cast<long long>(brushSize) * brushSize;
    // Only the disc's bounding square can hold painted pixels.
    const int x0 = std::max(cx - brushSize, 0), x1 = std::min(cx + brushSize, textureSize - 1);
    const int y0 = std::max(cy - brushSize, 0), y1 = std::min(cy + brushSize, textureSize - 1);
    bool painted = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const long long dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy < r2) {
                colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(textureSize) * y] =
                    paintedColor;
                painted = true;
            }
        }
    }
    // The first dab since Apply sets the rectangle and later ones widen it to enclose both. It
    // takes the clamped square, not the disc, and covers the gap between dabs too: squares 0..20
    // and 1003..1023 make it 0..1023.
    if (painted && dirtyX0 > dirtyX1) {
        dirtyX0 = x0, dirtyY0 = y0, dirtyX1 = x1, dirtyY1 = y1;
    } else if (painted) {
        dirtyX0 = std::min(dirtyX0, x0), dirtyY0 = std::min(dirtyY0, y0);
        dirtyX1 = std::max(dirtyX1, x1), dirtyY1 = std::max(dirtyY1, y1);
    }
    return painted;
}

void TexPaint::Apply() {
    if (!paintData || dirtyX0 > dirtyX1) return;
    for (int y = dirtyY0; y <= dirtyY1; ++y) {
        for (int x = dirtyX0; x <= dirtyX1; ++x) {
            paintData->SetPixel(
                x, y,
                colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(textureSize) * y]);
        }
    }
    // An end below its start marks the rectangle as empty, so the next dab starts a new one
    // instead of widening this one.
    dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = -1, dirtyY1 = -1;
    paintData->Apply();
}

void Corvel_MeshPainter::Start() {
    if (mrend) texPaint.Init(*mrend);
}

void Corvel_MeshPainter::Update() {
    // A finger on the interface is pressing a button, not painting what lies behind it.
    if (!engine::Input::GetMouseButton(0) || engine::Interface::IsPointerOverInterface()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, rayLayerMask)) {
        // A press off the texture leaves the rectangle empty, so the Apply that follows returns
        // without an upload.
        texPaint.Paint(hit.textureCoord);
        texPaint.Apply();
    }
}

void TexturePaint::Init(engine::Renderer& mrend) {
    textureSize = Size(textureSize);
    m = &mrend.material();
    // Fetched before the new texture takes its place under the same name, since its pixels seed
    // the colours.
    const std::shared_ptr<engine::Texture> existing = m->GetTexture(paintTexName);
    const std::size_t count = static_cast<std::size_t>(textureSize) * textureSize;
    colors.assign(count, initialColor);
    if (existing) {
        // Copied pixel for pixel without scaling: a smaller texture fills only the corner at (0,
        // 0), and a larger one is cropped.
        for (int y = 0; y < std::min(textureSize, existing->height()); ++y) {
            for (int x = 0; x < std::min(textureSize, existing->width()); ++x) {
                colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(textureSize) * y] =
                    existing->GetPixel(x, y);
            }
        }
    }
    progressionMap.assign(count, -1);
    pixelStatus.assign(count, -1);
    totalNegetivePixel = static_cast<int>(count);
    paintData =
        std::make_shared<engine::Texture>(textureSize, textureSize, initialColor, "PaintTexture");
    paintData->SetPixels(colors);
    m->SetTexture(paintTexName, paintData);
}

void TexturePaint::PaintWithCustomBrush(engine::Vec2 texCoord) {
    if (colors.empty() || !brushTexture || brushSize <= 0) return;
    // The square starts half a brush before the centre: coordinate 0.5 on 1024 pixels with a brush
    // of 10 starts at 507 and ends at 516.
    const int left = static_cast<int>(texCoord.x * textureSize) - brushSize / 2;
    const int top = static_cast<int>(texCoord.y * textureSize) - brushSize / 2;
    const float side = static_cast<float>(brushSize);
    for (int by = 0; by < brushSize; ++by) {
        for (int bx = 0; bx < brushSize; ++bx) {
            const int x = left + bx, y = top + by;
            if (x < 0 || y < 0 || x >= textureSize || y >= textureSize) continue;
            // Each axis is scaled by the brush's own extent, so a wide brush is sampled inside
            // itself.
            const int sx = static_cast<int>(bx / side * brushTexture->width());
            // by / side stays below 1, so the sample stays inside the brush: row 9 of 10 on a
            // brush 64 pixels high reads row 57.
            const int sy = static_cast<int>(by / side * brushTexture->height());
            const engine::Color sample = brushTexture->GetPixel(sx, sy);
            // Clear parts of the brush neither change the pixel nor count it as painted.
            if (sample.a <= 0.0f) continue;
            const std::size_t i =
                static_cast<std::size_t>(x) + static_cast<std::size_t>(textureSize) * y;
            colors[i] = Tint(sample, paintedColor);
            // Only the first stamp on a pixel raises the count, so it cannot pass
            // totalNegetivePixel however often the same place is painted.
            if (progressionMap[i] == -1) {
                ++negetiveCount;
                progressionMap[i] = 0;
            }
        }
    }
}

void TexturePaint::Apply() {
    if (!paintData) return;
    paintData->SetPixels(colors);
    paintData->Apply();
}

void DunmarTexturePainter::Start() {
    if (mrend) texturePaint.Init(*mrend);
}

}  // namespace game
