#pragma once
// Painting into a mesh's own texture where the pointer touches it.
//
// TexPaint paints round dabs of one colour; Corvel_MeshPainter drives it from the pointer.
// TexturePaint paints with a brush texture and counts the pixels painted for the first time;
// DunmarTexturePainter prepares it on a renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace engine {
class Material;
class Renderer;
class Texture;
}  // namespace engine

namespace game {

class TexPaint {
public:
    int textureSize = 1024;
    int brushSize = 10;  // radius in pixels
    engine::Color initialColor = engine::Color::White();
    engine::Color paintedColor = engine::Color::Black();
    std::string paintTexName = "_PaintTex";

    // Gives the renderer its own material and a fresh texture of initialColor under
    // paintTexName.
    void Init(engine::Renderer& mrend);
    // A disc of paintedColor centred on the texture coordinate; true if any pixel was painted.
    bool Paint(engine::Vec2 texCoord);
    // Hands the colours to the texture for the renderer to upload: only the part painted since
    // the last time, and nothing when nothing was.
    void Apply();

    const std::vector<engine::Color>& Colors() const { return colors; }
    const std::shared_ptr<engine::Texture>& PaintData() const { return paintData; }

private:
    engine::Material* m = nullptr;
    std::shared_ptr<engine::Texture> paintData;
    std::vector<engine::Color> colors;  // index x + textureSize * y
    // The pixels painted since the last Apply, as a rectangle (empty when x0 > x1).
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = -1, dirtyY1 = -1;
};

// Paints the renderer's texture while the primary pointer button is held over it.
class Corvel_MeshPainter : public engine::Behaviour {
public:
    static constexpr float kRayLength = 100.0f;

    engine::Ref<engine::Renderer> mrend;
    engine::LayerMask rayLayerMask = engine::kAllLayers;
    TexPaint texPaint;

    void Start() override;
    void Update() override;
};

class TexturePaint {
public:
    int textureSize = 1024;
    int brushSize = 10;  // side of the brush's square in pixels
    engine::Color initialColor = engine::Color::White();
    engine::Color paintedColor = engine::Color::White();
    std::shared_ptr<engine::Texture> brushTexture;
    std::string paintTexName = "_PaintTex";
    int negetiveCount = 0;       // pixels painted at least once
    int totalNegetivePixel = 0;  // pixels in the texture
    int positiveCount = 0;
    int totalPositivePixel = 0;

    // Own material; the colours start as the material's texture under paintTexName (or
    // initialColor where it has none), and a new texture with them replaces it.
    void Init(engine::Renderer& mrend);
    // Stamps the brush texture, tinted by paintedColor, centred on the texture coordinate.
    void PaintWithCustomBrush(engine::Vec2 texCoord);
    void Apply();

    const std::vector<engine::Color>& Colors() const { return colors; }
    const std::shared_ptr<engine::Texture>& PaintData() const { return paintData; }

private:
    engine::Material* m = nullptr;
    std::shared_ptr<engine::Texture> paintData;
    std::vector<engine::Color> colors;
    std::vector<int> progressionMap;  // -1 until the pixel is first painted, then 0
    std::vector<int> pixelStatus;
};

class DunmarTexturePainter : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> mrend;
    TexturePaint texturePaint;
    engine::LayerMask rayLayerMask = engine::kAllLayers;

    void Start() override;
};

}  // namespace game
