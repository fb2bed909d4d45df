#include "game/content/models.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/model_animation.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/asset_file.h"
#include "tests/support/headless_fixture.h"

namespace game::content {
namespace {

// The animations the characters' animators are built from.
TEST(ModelsTest, EveryCharacterLoadsWithTheAnimationsItsAnimatorPlays) {
    ASSERT_NO_THROW(LoadEveryModel());
    for (const char* name :
         {"cook", "waiter", "customer_slim", "customer_round", "customer_tall"}) {
        const engine::Model& model = ModelNamed(name);
        for (const char* node : {"Body", "ArmL", "ArmR", "LegL", "LegR"})
            EXPECT_GE(model.FindNode(node), 0) << name << " " << node;
        for (const char* clip : {"Idle", "Walk", "Hold", "Carry", "Sit", "Eat", "Stretch"})
            EXPECT_NE(model.FindAnimation(clip), nullptr) << name << " " << clip;
    }
}

// Each fish kind's animator beats its tail and bends its body, and thrashes both when hooked.
TEST(ModelsTest, EveryFishKindLoadsWithATailAndTheAnimationsItsAnimatorPlays) {
    for (int i = 0; i < kFishTypeCount; ++i) {
        const std::string name = FishModelName(static_cast<FishType>(i));
        const engine::Model& model = ModelNamed(name);
        const int body = model.FindNode("Body");
        const int tail = model.FindNode("Tail");
        ASSERT_GE(body, 0) << name;
        ASSERT_GE(tail, 0) << name;
        EXPECT_EQ(model.nodes()[static_cast<std::size_t>(tail)].parent, body) << name;
        for (const char* clip : {"Swim", "Struggle"}) {
            const engine::ModelAnimation* anim = model.FindAnimation(clip);
            ASSERT_NE(anim, nullptr) << name << " " << clip;
            std::set<int> moved;
            for (const engine::ModelChannel& c : anim->channels) moved.insert(c.node);
            EXPECT_EQ(moved, (std::set<int>{body, tail})) << name << " " << clip;
        }
    }
}

// A clip starting below a limb's rest pose starts at a small negative angle, not at nearly a
// whole turn, so a blend into it from another clip does not swing the limb the long way round.
TEST(ModelsTest, EveryClipStartsWithinHalfATurnOfTheRestPose) {
    std::vector<std::string> animated{"cook",           "waiter",        "customer_slim",
                                      "customer_round", "customer_tall", "diver"};
    for (int i = 0; i < kFishTypeCount; ++i)
        animated.push_back(FishModelName(static_cast<FishType>(i)));
    for (const std::string& name : animated) {
        const engine::Model& model = ModelNamed(name);
        for (const engine::ModelAnimation& anim : model.animations()) {
            const engine::AnimationClip clip = engine::ModelClip(model, anim.name, anim.name);
            for (const auto& [property, curve] : clip.properties) {
                if (property.find(":r") == std::string::npos) continue;
                EXPECT_LE(std::abs(curve.Evaluate(0.0f)), 180.0f)
                    << name << " " << anim.name << " " << property;
            }
        }
    }
}

// What the game paints or moves in each prop is there under the name it looks for.
TEST(ModelsTest, PropsHaveThePartsTheGamePaintsAndMoves) {
    ASSERT_NO_THROW(LoadEveryModel());
    const auto hasMaterial = [](const engine::Model& m, const std::string& name) {
        for (const auto& material : m.materials())
            if (material->name() == name) return true;
        return false;
    };
    for (const char* dish :
         {"dish_nigiri", "dish_maki", "dish_sashimi", "dish_temaki", "dish_gunkan", "dish_fish"})
        EXPECT_TRUE(hasMaterial(ModelNamed(dish), "Fish")) << dish;
    EXPECT_TRUE(hasMaterial(ModelNamed("waiter_station"), "Accent"));
    const engine::Model& bin = ModelNamed("trash_bin");
    EXPECT_GE(bin.FindNode("Lid"), 0);
    EXPECT_NE(bin.FindAnimation("Open"), nullptr);
    EXPECT_NE(bin.FindAnimation("Closed"), nullptr);
}

class PropTest : public testing_support::HeadlessFixture {
protected:
    // The renderer drawing `material` in a copy.
    static engine::MeshRenderer* Drawing(engine::GameObject& copy, const std::string& material) {
        for (auto* r : copy.GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->sharedMaterial()->name() == material) return r;
        return nullptr;
    }
};

// Dishes come in stacks: two of one recipe draw their topping with one material, a dish of
// another recipe with its own, and the parts nobody paints keep the model's.
TEST_F(PropTest, CopiesPaintedAlikeShareOneMaterial) {
    const engine::Color red{0.9f, 0.2f, 0.2f, 1.0f}, blue{0.2f, 0.4f, 1.0f, 1.0f};
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* a =
        Prop("dish_maki", &holder->transform(), engine::Vec3{0.0f}, {{"Fish", red}});
    engine::GameObject* b =
        Prop("dish_maki", &holder->transform(), engine::Vec3{0.0f, 0.2f, 0.0f}, {{"Fish", red}});
    engine::GameObject* c =
        Prop("dish_maki", &holder->transform(), engine::Vec3{0.0f}, {{"Fish", blue}});
    ASSERT_NE(Drawing(*a, "Fish"), nullptr);
    ASSERT_NE(Drawing(*c, "Fish"), nullptr);
    EXPECT_EQ(Drawing(*a, "Fish")->sharedMaterial(), Drawing(*b, "Fish")->sharedMaterial());
    EXPECT_EQ(Drawing(*a, "Fish")->sharedMaterial()->color(), red);
    EXPECT_EQ(Drawing(*c, "Fish")->sharedMaterial()->color(), blue);
    EXPECT_EQ(Drawing(*a, "Base")->sharedMaterial(), Drawing(*c, "Base")->sharedMaterial());
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 0.2f);
    // The model's own material is left as it was for the next copy.
    const engine::Model& maki = ModelNamed("dish_maki");
    for (const auto& material : maki.materials())
        EXPECT_EQ(material->color(), engine::Color::White());
}

// A wall of pieces is drawn as one: every copy in one mesh, each stretched and turned in place.
TEST_F(PropTest, ARowOfPropsIsOneMeshOfEveryCopyInItsPlace) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    const engine::Model& panel = ModelNamed("wall_panel");
    const int pieceVertices = panel.nodes()[0].primitives[0].mesh->vertexCount();
    // Two pieces along z, each stretched to 3 m: the panel is 2 m long along its own x.
    engine::GameObject* row =
        PropRow("wall_panel", &holder->transform(),
                {{engine::Vec3{0.0f, 0.0f, -1.5f}, 90.0f, engine::Vec3{1.5f, 1.0f, 1.0f}},
                 {engine::Vec3{0.0f, 0.0f, 1.5f}, 90.0f, engine::Vec3{1.5f, 1.0f, 1.0f}}});
    const auto renderers = row->GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    const engine::Mesh& mesh = *renderers[0]->mesh();
    EXPECT_EQ(mesh.vertexCount(), 2 * pieceVertices);
    EXPECT_EQ(mesh.colors().size(), mesh.positions().size());
    EXPECT_EQ(renderers[0]->sharedMaterial(), panel.materials()[0]);
    const engine::Vec3 size = mesh.bounds().Size();
    EXPECT_NEAR(size.z, 6.06f, 0.05f) << "end to end along z, the beam 2 cm proud at each end";
    EXPECT_LT(size.x, 0.4f) << "as thick as one piece";
    EXPECT_NEAR(size.y, 2.0f, 0.01f);
}

TEST(ModelsTest, AMissingModelNamesItsFile) {
    try {
        ModelNamed("no_such_model");
        FAIL() << "a missing model loaded";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "assets/models/no_such_model.glb: cannot be opened");
    }
}

}  // namespace
}  // namespace game::content
