#pragma once
// Material: how a renderer shades its mesh. A main colour and texture plus named properties
// (floats, colours, vectors, textures with offset and scale), keywords, tags and a render queue,
// so game code can set shader properties by name as the design writes them.
//
// The main colour is the colour property "_BaseColor" and the main texture the texture property
// "_BaseMap"; color()/mainTexture() are shortcuts to them.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    static constexpr const char* kMainColor = "_BaseColor";
    static constexpr const char* kMainTexture = "_BaseMap";

    // `shader` names the window renderer's program: "lit" (default), "unlit", "water" (lit
    // per pixel with moving waves), "water_below" (the water's surface seen from under it:
    // rippling light, the sun's glow, bands of focused light) or "fill_bar".
    explicit Material(std::string name = "Material", std::string shader = "lit");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    // A new instance with the same properties (a fresh id).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader);
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }  // bumped by every change

    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& c) { SetColor(kMainColor, c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(kMainTexture, std::move(t)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(const Vec2& o) { SetTextureOffset(kMainTexture, o); }
    Vec2 mainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureScale(const Vec2& s) { SetTextureScale(kMainTexture, s); }

    // Named properties. Getters return the fallback (white, zero, null, offset 0, scale 1) for
    // a name never set.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name, int fallback = 0) const;
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;
    void SetVector(const std::string& name, const Vec4& value);
    Vec4 GetVector(const std::string& name, const Vec4& fallback = Vec4{0.0f}) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, const Vec2& offset);
    Vec2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, const Vec2& scale);
    Vec2 GetTextureScale(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::set<std::string>& keywords() const { return keywords_; }

    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag) const;  // empty if unset
    void SetShaderPassEnabled(const std::string& pass, bool enabled);
    bool GetShaderPassEnabled(const std::string& pass) const;  // true unless disabled

    // -1: the shader's default (opaque, 2000); 3000 and above draw as transparent.
    int renderQueue() const { return render_queue_; }
    void SetRenderQueue(int queue);
    // Blended rather than opaque: a queue of 3000 or more, or "_Surface" set to 1.
    bool IsTransparent() const;

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
    };
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vec4>& vectors() const { return vectors_; }
    const std::map<std::string, TextureSlot>& textures() const { return textures_; }

private:
    void Touch() { ++version_; }

    std::string name_;
    std::string shader_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
    std::map<std::string, TextureSlot> textures_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> disabled_passes_;
    int render_queue_ = -1;
};

}  // namespace engine
