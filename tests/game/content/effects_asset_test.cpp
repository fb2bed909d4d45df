// The level's effects data: the shipped file reads cleanly; a pop-up whose transition could
// never end, a particle with no lifetime, or a water grid too small for its kernel is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/content/asset_file.h"
#include "game/content/level_effects.h"

namespace {

using game::content::AssetError;
using game::content::AssetFile;
using game::content::LevelEffectsData;
using nlohmann::ordered_json;

// Puts `j` through the same text parsing and reading as a file and returns the refusal's message,
// or "accepted" if nothing was thrown. Only AssetError is caught, so an exception of another type
// fails the calling test.
std::string ErrorOf(const ordered_json& j) {
    try {
        LevelEffectsData::FromAsset(AssetFile::FromText(j.dump(), "ui_effects.json").root());
    } catch (const AssetError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(EffectsAsset, TheShippedEffectsRead) {
    const LevelEffectsData d =
        LevelEffectsData::FromAsset(AssetFile::Load("ui_effects.json").root());
    EXPECT_GT(d.paymentPopUpLifetime, 0.1f);
    EXPECT_GT(d.coins.lifetime.x, 0.0f);
}

TEST(EffectsAsset, ValuesTheEffectsCannotRunWithAreRefusedWithTheirPath) {
    const ordered_json shipped = AssetFile::Load("ui_effects.json").root().json();
    // Each call changes one value in a fresh copy of the shipped data, so a refusal can only come
    // from that value.
    const auto with = [&](const char* group, const char* key, ordered_json value) {
        ordered_json j = shipped;
        j[group][key] = std::move(value);
        return j;
    };
    ordered_json noLife = shipped;
    // Set by hand because the value lies one level deeper than `with` reaches. The minimum of 0.0
    // is what breaks the rule.
    noLife["payment"]["coins"]["lifetime"] = {0.0, 1.0};
    // The limit itself is refused: 0.1 fails just as 0.05 does. A wrong spacing or width may be
    // reported at `$.bay.P`, not at the key that was changed.
    const std::vector<std::pair<ordered_json, std::string>> cases = {
        {with("payment", "popUpLifetime", 0.1),
         "assets/ui_effects.json: $.payment.popUpLifetime: must be more than 0.1 seconds"},
        {with("news", "popUpLifetime", 0.05),
         "assets/ui_effects.json: $.news.popUpLifetime: must be more than 0.1 seconds"},
        {noLife, "assets/ui_effects.json: $.payment.coins.lifetime: must be [min, max] with 0 <"},
        {with("bay", "gridSpacing", 1.0), "assets/ui_effects.json: $.bay.P: reaches past"},
        {with("bay", "waterWidth", 0.5), "assets/ui_effects.json: $.bay.P: reaches past"},
        {with("bay", "gridSpacing", 0.01), "assets/ui_effects.json: $.bay.gridSpacing: gives more"},
    };
    for (const auto& [j, expected] : cases) {
        const std::string error = ErrorOf(j);
        // Searching backwards from position 0 can match only at the start, so the expected texts
        // may stop partway through the message.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

}  // namespace
