// A fish's tint: white, as every fish starts, keeps the material its kind shares; another
// colour takes a copy of its own, which no other fish sees.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/diving/fish_color_visual_feed_back.h"
#include "tests/support/headless_fixture.h"

namespace {

class FishColorTest : public testing_support::HeadlessFixture {};

TEST_F(FishColorTest, AWhiteTintSharesTheKindsMaterialAndAnotherColourCopiesIt) {
    const auto kind = std::make_shared<engine::Material>("Base");
    const auto fishWithBody = [&] {
        engine::GameObject* fish = engine::GameObject::Create("Fish");
        auto* body = fish->AddComponent<engine::MeshRenderer>(nullptr, kind);
        auto* tint = fish->AddComponent<game::FishColorVisualFeedBack>();
        tint->meshRenderer = body;
        return std::pair{tint, body};
    };
    const auto [aimed, aimedBody] = fishWithBody();
    const auto [other, otherBody] = fishWithBody();
    StepFrames(1);  // each starts white
    EXPECT_EQ(aimedBody->sharedMaterial(), kind);
    EXPECT_EQ(otherBody->sharedMaterial(), kind);

    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    aimed->SetFishColor(red);
    EXPECT_NE(aimedBody->sharedMaterial(), kind);
    EXPECT_EQ(aimedBody->sharedMaterial()->color(), red);
    EXPECT_EQ(kind->color(), engine::Color::White());
    EXPECT_EQ(otherBody->sharedMaterial(), kind);

    aimed->SetFishColor(engine::Color::White());  // back to white on its own copy
    EXPECT_EQ(aimedBody->sharedMaterial()->color(), engine::Color::White());
    EXPECT_EQ(kind->color(), engine::Color::White());
}

}  // namespace
