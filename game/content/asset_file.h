#pragma once
// Designer data in assets/*.json. A bad asset stops start-up with one message naming the file,
// the JSON path and what is wrong:
//
//   assets/level_shell.json: $.floor.size[1]: expected a number, found string "wide"
//
// AssetNode is a value in an asset file that knows where it is, so every read can say so.
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace game::content {

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AssetNode {
public:
    AssetNode(const nlohmann::ordered_json* json, std::string file, std::string path)
        : json_(json), file_(std::move(file)), path_(std::move(path)) {}

    // A member that must be there.
    AssetNode operator[](const std::string& key) const;
    // A member that may be left out.
    std::optional<AssetNode> Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key).has_value(); }
    // An element of an array.
    AssetNode operator[](std::size_t index) const;
    std::size_t Size() const;  // of an array

    float Float() const;
    float Float(float min, float max) const;  // and within the range
    int Int() const;
    int Int(int min, int max) const;
    bool Bool() const;
    std::string String() const;
    // Positions, offsets and sizes stay within kMaxCoordinate of the origin.
    static constexpr float kMaxCoordinate = 10000.0f;
    engine::Vec2 Vec2() const;    // [x, y]
    engine::Vec3 Vec3() const;    // [x, y, z]
    engine::Color Color() const;  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1

    const nlohmann::ordered_json& json() const { return *json_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    // Throws AssetError for this node.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    [[noreturn]] void Expected(const char* what) const;
    const nlohmann::ordered_json* json_;
    std::string file_;
    std::string path_;
};

// A whole asset file, parsed.
class AssetFile {
public:
    // Far above any asset we write; a larger file is refused unread.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    // Reads assets/<fileName>; throws AssetError when it is missing or not JSON.
    static AssetFile Load(const std::string& fileName);
    // Parses a text as if it were that file (tests).
    static AssetFile FromText(const std::string& text, const std::string& fileName);
    // Reads every *.json file of the folder; throws AssetError for the first, by name, that is
    // not a JSON object.
    static void CheckEveryFile();

    AssetNode root() const { return AssetNode(&json_, label_, "$"); }

    // The assets folder: $KAIYO_ASSETS_DIR, else the one next to the sources at build time.
    static std::string Directory();

private:
    nlohmann::ordered_json json_;
    std::string label_;  // "assets/level_shell.json"
};

}  // namespace game::content
