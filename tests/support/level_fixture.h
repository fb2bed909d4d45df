#pragma once
// LevelFixture: the real level, played through input alone, as a person would.
//
//   class KitchenInTheLevel : public LevelFixture {};
//   TEST_F(KitchenInTheLevel, ...) { StartLevel(); Tap(540, 1200);
//   WalkTo(SiteSpot("Site_Kitchen_1")); }
#include <string>

#include "engine/core/math.h"
#include "tests/support/headless_fixture.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {
class GameManager;
class ObjectBuilder;
class RestaurantPlayer;
}  // namespace game

namespace testing_support {

class LevelFixture : public HeadlessFixture {
protected:
    // Boots the game and waits on the level's start screen (GAME_INITIALIZED).
    void StartLevel();

    game::GameManager* Manager() const;
    game::RestaurantPlayer* Player() const;
    // The building site of that name, hidden or not.
    game::ObjectBuilder* Site(const std::string& name) const;
    // Where the cook stands to pay into the site.
    engine::Vec3 SiteSpot(const std::string& name) const;

    // Holds a key until the player stands within `near` of `target` on the floor plane, first
    // along x, then along z.
    void WalkTo(engine::Vec3 target, float near = 0.3f);
    // Taps the centre of an interface element.
    void Press(const engine::RectTransform& element);
    // Whether a point lies over the restaurant's floor (22 x 18 m round the origin) or its
    // jetty (x 7.8 to 10.2, z -8 to -15) rather than over water.
    static bool OverFloorOrJetty(const engine::Vec3& p);
};

}  // namespace testing_support
