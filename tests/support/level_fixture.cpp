/*
 * Boots the real level and plays it through injected keys and taps, looking the manager, player
 * and sites up afresh on each call. StartLevel has to come first, since the walking and site
 * helpers use the objects they find without a null check.
 */
#include "tests/support/level_fixture.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_player.h"

namespace testing_support {

using engine::GameObject;

void LevelFixture::StartLevel() {
    BootGame();
    // Waits up to 600 frames (10 s) for the manager to appear, then up to 60 more for its state.
    for (int i = 0; i < 600 && !Manager(); ++i) StepFrames(1);
    ASSERT_NE(Manager(), nullptr);
    for (int i = 0; i < 60 && Manager()->gameState != game::GameState::GAME_INITIALIZED; ++i) {
        StepFrames(1);
    }
    ASSERT_EQ(Manager()->gameState, game::GameState::GAME_INITIALIZED);
}

game::GameManager* LevelFixture::Manager() const {
    return GameObject::FindObjectOfType<game::GameManager>();
}

game::RestaurantPlayer* LevelFixture::Player() const {
    return GameObject::FindObjectOfType<game::RestaurantPlayer>();
}

game::ObjectBuilder* LevelFixture::Site(const std::string& name) const {
    GameObject* go = nullptr;
    for (GameObject* g : GameObject::AllObjects()) {
        // Objects on their way out are passed over; among several of one name the last wins.
        if (g->name() == name && !g->IsDestroying()) go = g;
    }
    return go ? go->GetComponent<game::ObjectBuilder>() : nullptr;
}

engine::Vec3 LevelFixture::SiteSpot(const std::string& name) const {
    return Site(name)->transform().position() + engine::Vec3{0.0f, 0.0f, -0.8f};
}

void LevelFixture::WalkTo(engine::Vec3 target, float near) {
    // Gives up after 600 frames without reporting it, so a test that depends on arriving must
    // check the position.
    for (int guard = 0; guard < 600; ++guard) {
        const engine::Vec3 p = Player()->transform().position();
        const engine::Vec3 d = target - p;
        if (std::abs(d.x) <= near && std::abs(d.z) <= near) break;
        const engine::Key key = std::abs(d.x) > near
                                    ? (d.x > 0 ? engine::Key::kD : engine::Key::kA)
                                    : (d.z > 0 ? engine::Key::kW : engine::Key::kS);
        KeyDown(key);
        StepFrames(1);
        KeyUp(key);
    }
    // The last KeyUp was queued after its frame, so one more step delivers it and the player
    // stops.
    StepFrames(1);
}

void LevelFixture::Press(const engine::RectTransform& element) {
    const engine::Vec2 at = element.ScreenPosition();
    Tap(at.x, at.y);
    // The first of these frames delivers the release that Tap left queued.
    StepFrames(3);
}

bool LevelFixture::OverFloorOrJetty(const engine::Vec3& p) {
    const bool floor = std::abs(p.x) <= 11.0f && std::abs(p.z) <= 9.0f;
    // The jetty overlaps the floor from z -9 to -8, so no gap opens between them.
    const bool jetty = p.x >= 7.8f && p.x <= 10.2f && p.z >= -15.0f && p.z <= -8.0f;
    return floor || jetty;
}

}  // namespace testing_support
