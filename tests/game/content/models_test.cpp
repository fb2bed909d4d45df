#include "game/content/models.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/content/asset_file.h"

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
