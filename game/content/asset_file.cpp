/*
 * Turns a JSON text into checked C++ values and throws AssetError, naming the file and the JSON
 * path, at the first value that does not fit. Load reads a file and passes its text to FromText,
 * which parses it and keeps the label used in messages. From root(), each step by key or index
 * makes a new AssetNode with a longer path, and the typed reads check kind and range before they
 * convert. A node points into the AssetFile's JSON and does not copy it, so the file must outlive
 * its nodes.
 */
#include "game/content/asset_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/json_text.h"

namespace game::content {

namespace {
// 0.01 rather than 0.010000.
std::string Shortest(float v) {
    // %g gives at most six significant digits, so even -3.40282e+38, 12 characters, fits with room
    // to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
}  // namespace

#ifndef KAIYO_ASSETS_DIR
#define KAIYO_ASSETS_DIR "assets"
#endif

std::string AssetFile::Directory() {
    const char* dir = std::getenv("KAIYO_ASSETS_DIR");
    // A variable that is set but empty counts as unset; otherwise the path would start at the root
    // folder.
    return dir && *dir ? std::string(dir) : std::string(KAIYO_ASSETS_DIR);
}

AssetFile AssetFile::Load(const std::string& fileName) {
    std::string error;
    const auto text = engine::ReadFileWithin(Directory() + "/" + fileName, kMaxBytes, &error);
    if (!text) throw AssetError("assets/" + fileName + ": " + error);
    return FromText(*text, fileName);
}

AssetFile AssetFile::FromText(const std::string& text, const std::string& fileName) {
    AssetFile file;
    file.label_ = "assets/" + fileName;
    std::string error;
    // The byte limit is passed here as well, because FromText can be called without going through
    // Load.
    auto parsed = engine::ParseJson(text, &error, {kMaxBytes, 32});
    if (!parsed) throw AssetError(file.label_ + ": not valid JSON: " + error);
    file.json_ = std::move(*parsed);
    return file;
}

void AssetFile::CheckEveryFile() {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so the loop adds no names.
    for (const auto& entry : std::filesystem::directory_iterator(Directory(), ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename());
    }
    // Directory order is unspecified; sorting makes the same bad file come up first on every
    // machine.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const AssetFile file = Load(name);
        if (!file.root().json().is_object()) file.root().Fail("expected an object");
    }
}

void AssetNode::Fail(const std::string& problem) const {
    throw AssetError(file_ + ": " + path_ + ": " + problem);
}

void AssetNode::Expected(const char* what) const {
    Fail(std::string("expected ") + what + ", found " + json_->type_name() + " " +
         engine::JsonExcerpt(*json_));
}

std::optional<AssetNode> AssetNode::Find(const std::string& key) const {
    // Calling this on something other than an object is an error, not an absent member. A key
    // whose value is null is still found and returned as a node.
    if (!json_->is_object()) Expected("an object");
    auto it = json_->find(key);
    if (it == json_->end()) return std::nullopt;
    return AssetNode(&*it, file_, path_ + "." + key);
}

AssetNode AssetNode::operator[](const std::string& key) const {
    // No return is needed after Fail, which is marked noreturn and leaves by throwing.
    if (auto found = Find(key)) return *found;
    Fail("missing \"" + key + "\"");
}

AssetNode AssetNode::operator[](std::size_t index) const {
    if (!json_->is_array()) Expected("an array");
    if (index >= json_->size()) {
        // Index 2 in a list of two reads "needs at least 3 elements, has 2".
        Fail("needs at least " + std::to_string(index + 1) + " elements, has " +
             std::to_string(json_->size()));
    }
    return AssetNode(&(*json_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::size_t AssetNode::Size() const {
    if (!json_->is_array()) Expected("an array");
    return json_->size();
}

float AssetNode::Float() const {
    if (!json_->is_number()) Expected("a number");
    // Within a float's range, so no value becomes infinity on the way in.
    const double v = json_->get<double>();
    // Written as a negated comparison so that NaN fails too. 1e39 is a valid double but lies above
    // the float maximum of about 3.4e38, so it is refused.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) Expected("a number in range");
    return static_cast<float>(v);
}

float AssetNode::Float(float min, float max) const {
    const float v = Float();
    // Both ends are allowed. The test uses the value already rounded to float, so 0.1 in a file
    // passes a minimum of 0.1f, which as a double is slightly above 0.1.
    if (v < min || v > max) {
        Fail("expected a number from " + Shortest(min) + " to " + Shortest(max) + ", found " +
             engine::JsonExcerpt(*json_));
    }
    return v;
}

int AssetNode::Int() const {
    // A number written with a fraction, even 3.0, is parsed as floating point and refused here.
    if (!json_->is_number_integer()) Expected("a whole number");
    // An unsigned number above the signed range must not wrap into it.
    const bool huge = json_->is_number_unsigned() &&
                      json_->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max();
    const auto v = huge ? std::int64_t{0} : json_->get<std::int64_t>();
    if (huge || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Expected("a whole number in range");
    }
    return static_cast<int>(v);
}

int AssetNode::Int(int min, int max) const {
    const int v = Int();
    if (v < min || v > max) {
        Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
             ", found " + engine::JsonExcerpt(*json_));
    }
    return v;
}

bool AssetNode::Bool() const {
    if (!json_->is_boolean()) Expected("true or false");
    return json_->get<bool>();
}

std::string AssetNode::String() const {
    if (!json_->is_string()) Expected("a string");
    return json_->get<std::string>();
}

engine::Vec2 AssetNode::Vec2() const {
    if (!json_->is_array() || json_->size() != 2) Expected("[x, y]");
    return {(*this)[0].Float(-kMaxCoordinate, kMaxCoordinate),
            (*this)[1].Float(-kMaxCoordinate, kMaxCoordinate)};
}

engine::Vec3 AssetNode::Vec3() const {
    if (!json_->is_array() || json_->size() != 3) Expected("[x, y, z]");
    return {(*this)[0].Float(-kMaxCoordinate, kMaxCoordinate),
            (*this)[1].Float(-kMaxCoordinate, kMaxCoordinate),
            (*this)[2].Float(-kMaxCoordinate, kMaxCoordinate)};
}

engine::Color AssetNode::Color() const {
    if (json_->is_string()) {
        const std::string s = json_->get<std::string>();
        // The search starts at 1 to skip the '#'. Since the rest is known to be hex digits, stoi
        // below cannot throw.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Reads two digits starting at `at`: "80" is 128, and 128 / 255 is about 0.502.
        auto channel = [&s](std::size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    }
    if (!json_->is_array() || json_->size() < 3 || json_->size() > 4) {
        Expected("a colour \"#rrggbb\" or [r, g, b(, a)]");
    }
    return {(*this)[0].Float(0, 1), (*this)[1].Float(0, 1), (*this)[2].Float(0, 1),
            json_->size() == 4 ? (*this)[3].Float(0, 1) : 1.0f};
}

}  // namespace game::content
