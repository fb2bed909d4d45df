#include "game/content/models.h"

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
