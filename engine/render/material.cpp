/*
 * Holds shader settings in maps keyed by name, with separate maps for floats, colours, vectors and
 * texture slots. Setters here write their entry and then call Touch, so the version rises even if
 * the value is unchanged. Getters look up without inserting, so reading leaves both maps and
 * version alone. Together, id and version tell a reader which material it has and whether it
 * changed.
 */
#include "engine/render/material.h"

#include <atomic>

namespace engine {

namespace {

std::uint64_t NextMaterialId() {
    static std::atomic<std::uint64_t> next{0};
    // Incremented before it is returned, so the first id is 1. The atomic keeps ids distinct when
    // materials are made on several threads.
    return ++next;
}

template <class Map, class Value>
Value Lookup(const Map& map, const std::string& name, const Value& fallback) {
    // Uses find because operator[] would insert the missing name, and cannot be called on a const
    // map.
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)), id_(NextMaterialId()) {}

// The version is not copied and starts again at 1, while the new id sets the copy apart. Texture
// slots copy shared pointers, so both materials use the same texture objects.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      id_(NextMaterialId()),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      tags_(other.tags_),
      disabled_passes_(other.disabled_passes_),
      render_queue_(other.render_queue_) {}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    Touch();
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    Touch();
}
float Material::GetFloat(const std::string& name, float fallback) const {
    return Lookup(floats_, name, fallback);
}
int Material::GetInt(const std::string& name, int fallback) const {
    auto it = floats_.find(name);
    // Integers live in the float map, so SetInt and SetFloat overwrite each other under one name.
    // The cast drops the fraction: 2.9 reads as 2. Whole numbers are exact up to 16777216.
    return it == floats_.end() ? fallback : static_cast<int>(it->second);
}
void Material::SetColor(const std::string& name, const Color& value) {
    colors_[name] = value;
    Touch();
}
Color Material::GetColor(const std::string& name, const Color& fallback) const {
    return Lookup(colors_, name, fallback);
}
void Material::SetVector(const std::string& name, const Vec4& value) {
    vectors_[name] = value;
    Touch();
}
Vec4 Material::GetVector(const std::string& name, const Vec4& fallback) const {
    return Lookup(vectors_, name, fallback);
}
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // Creates the slot if needed and replaces only the texture, so an offset or scale set earlier
    // is kept.
    textures_[name].texture = std::move(texture);
    Touch();
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    // Also null when the slot was created by setting just an offset or scale.
    return it == textures_.end() ? nullptr : it->second.texture;
}
void Material::SetTextureOffset(const std::string& name, const Vec2& offset) {
    textures_[name].offset = offset;
    Touch();
}
Vec2 Material::GetTextureOffset(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Vec2{0.0f} : it->second.offset;
}
void Material::SetTextureScale(const std::string& name, const Vec2& scale) {
    textures_[name].scale = scale;
    Touch();
}
Vec2 Material::GetTextureScale(const std::string& name) const {
    auto it = textures_.find(name);
    // Matches the default of a new slot, so a name reads the same before and after its texture is
    // first set.
    return it == textures_.end() ? Vec2{1.0f} : it->second.scale;
}
bool Material::HasProperty(const std::string& name) const {
    // A texture slot counts even if its texture is null. Keywords, tags and passes are not
    // searched.
    return floats_.count(name) || colors_.count(name) || vectors_.count(name) ||
           textures_.count(name);
}

void Material::EnableKeyword(const std::string& keyword) {
    keywords_.insert(keyword);
    Touch();
}
void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
    Touch();
}
bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return keywords_.count(keyword) != 0;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    // An empty value removes the tag; GetTag returns an empty string either way.
    if (value.empty()) {
        tags_.erase(tag);
    } else {
        tags_[tag] = value;
    }
    Touch();
}
std::string Material::GetTag(const std::string& tag) const {
    return Lookup(tags_, tag, std::string{});
}

void Material::SetShaderPassEnabled(const std::string& pass, bool enabled) {
    if (enabled) {
        // Only disabled passes are recorded, so a pass name never mentioned counts as enabled.
        disabled_passes_.erase(pass);
    } else {
        disabled_passes_.insert(pass);
    }
    Touch();
}
bool Material::GetShaderPassEnabled(const std::string& pass) const {
    return disabled_passes_.count(pass) == 0;
}

void Material::SetRenderQueue(int queue) {
    render_queue_ = queue;
    Touch();
}

bool Material::IsTransparent() const {
    // The default queue of -1 falls below 3000, leaving the decision to "_Surface". The exact
    // comparison works because 1 is stored without rounding; 0.5 would count as opaque.
    return render_queue_ >= 3000 || GetFloat("_Surface") == 1.0f;
}

}  // namespace engine
