// The run summary's moments of the whole game: when the last site was built and when the last
// gear level was bought, in game seconds from the first tap.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/summary_fields.h"
#include "game/framework/gameplay_data.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "tests/support/level_fixture.h"

namespace {

class RunCountersTest : public testing_support::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        StartLevel();
        Tap(540, 1200);
        StepSeconds(1.0);
    }
    static bool Known(const char* key) { return engine::SummaryFields::Get(key).is_number(); }
};

TEST_F(RunCountersTest, TheLastSiteBuiltIsTheMomentAllSitesWereBuilt) {
    // The level's sites in their unlock order: each one finished opens the next ones.
    const std::vector<std::string> sites = {"Site_Kitchen_1", "Site_Table_1",   "Site_Table_2",
                                            "Site_Upgrade",   "Site_Waiter_1",  "Site_Kitchen_2",
                                            "Site_Table_3",   "Site_Kitchen_3", "Site_Table_4",
                                            "Site_Waiter_2",  "Site_Table_5",   "Site_Kitchen_4"};
    for (const std::string& name : sites) {
        ASSERT_FALSE(Known("all_sites_s")) << "before " << name;
        game::ObjectBuilder* site = Site(name);
        ASSERT_NE(site, nullptr) << name;
        Manager()->Complete_This_Object_Builder(site);
        StepFrames(2);
    }
    ASSERT_TRUE(Known("all_sites_s"));
    EXPECT_GT(engine::SummaryFields::Get("all_sites_s").get<double>(), 0.0);
}

TEST_F(RunCountersTest, TheLastGearLevelIsTheMomentEveryGearWasAtTheTop) {
    game::Player_Underwater_Data& gear = Manager()->gameplayData->underwaterPlayerData;
    gear.backpackData.level = 10;
    gear.suitData.level = 10;
    gear.oxygenCylinderData.level = 10;
    gear.harpoonData.level = 9;
    StepSeconds(1.0);
    EXPECT_FALSE(Known("all_gear_s"));
    gear.harpoonData.level = 10;
    StepSeconds(1.0);
    ASSERT_TRUE(Known("all_gear_s"));
    const double at = engine::SummaryFields::Get("all_gear_s").get<double>();
    EXPECT_GT(at, 1.0);
    // The moment stays the first time everything was bought.
    StepSeconds(1.0);
    EXPECT_EQ(engine::SummaryFields::Get("all_gear_s").get<double>(), at);
}

}  // namespace
