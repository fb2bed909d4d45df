#pragma once
// The level's feedback effects (assets/ui_effects.json): coins and notes that burst from a
// paying customer and fly into the money counter, a "+$N" rising from the customer, "MAX" when
// the cook's hands are full, a pop-up for each piece of news (a site built, a recipe or gear
// level bought); in the dive, bubbles and a "+1" with the fish's picture flying to the bag, and
// stars on a new best; and wakes where a finger presses the water and behind a boat as it sails,
// on the bay around the jetty and on the dive's sea (seen from below too, where the diver
// splashes in).
#include <string>

#include "game/content/asset_file.h"
#include "game/content/level_scene.h"

namespace game {
class UiObjPopUpEffectManager;
}  // namespace game

namespace game::content {

// What the level's effects are tuned to; every value checked as it is read.
struct LevelEffectsData {
    struct Burst {
        int units = 8;
        float rate = 40.0f;
        float duration = 0.2f;
        engine::Vec2 lifetime{0.8f, 1.0f};
        engine::Vec2 speed{3.0f, 5.0f};
        float coneAngle = 120.0f;
        engine::Vec2 size{40.0f, 40.0f};
        engine::Vec2 gravity{0.0f, 0.0f};
        engine::Color color;
    };
    int bursts = 8;
    Burst coins, notes;
    int paymentPopUps = 10;
    float paymentPopUpLifetime = 1.1f;
    engine::Color paymentPopUpColor;
    int newsPopUps = 4;
    float newsPopUpLifetime = 1.6f;
    engine::Color newsColor;
    Burst bubbles, stars;
    int bubbleBursts = 4;
    int catchPopUps = 6;
    float catchPopUpLifetime = 1.0f;
    engine::Color catchColor;
    // A rippling surface: where it lies (the bay in the level, the sea's from the dive's surface),
    // how large and how tall its rings stand, its grid and its colour.
    struct Water {
        engine::Vec3 center{0.0f};
        engine::Vec3 scale{1.0f};
        float waterWidth = 3.0f;
        float gridSpacing = 0.1f;
        int kernelHalfWidth = 8;
        float damping = 0.9f;
        engine::Color color;
    };
    Water bay, sea;
    // The sea's surface seen from below in the dive: the colour its glints take from the sun,
    // the glow of the sheet itself, and how far under the top it is drawn.
    engine::Color seaColorBelow;
    engine::Color seaGlowBelow;
    float seaBelowDrop = 0.3f;

    static LevelEffectsData FromAsset(const AssetNode& root);
};

// The effects' parts of the level's build: the effects, then their waters' ripple kernel a
// share a slice (tens of milliseconds of sums in all).
std::vector<LevelPart> LevelEffectsParts();

// A pool of `units` labels under `parent` that rise and fade from a spot of their own (the
// manager's `objForRefPoint`), each for `lifetime` seconds (more than 0.1); `withIcon` puts a
// picture beside each label.
UiObjPopUpEffectManager* BuildPopUps(const std::string& name, engine::Transform* parent, int units,
                                     float lifetime, float fontSize, const engine::Color& color,
                                     bool withIcon = false);
// The next free unit of such a pool shown at a screen point with `text`; nullptr when every unit
// is out. Those already out stay where they rose from.
engine::GameObject* ShowPopUp(UiObjPopUpEffectManager* manager, engine::Vec2 at,
                              const std::string& text);

}  // namespace game::content
