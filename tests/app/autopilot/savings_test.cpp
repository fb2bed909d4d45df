// How the autopilot decides between saving for the next site or gear level and buying recipe
// levels.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/autopilot/savings.h"

namespace {

using app::LevelOffer;
using app::Savings;

TEST(SavingsTest, TheGoalIsTheCheapestOfTheOpenSiteAndTheNextGearLevel) {
    Savings s;
    EXPECT_EQ(s.Goal(std::nullopt), std::nullopt);
    EXPECT_EQ(s.Goal(600), 600);  // the boat not seen yet
    s.SeeGear({140, 90, 2500});
    EXPECT_EQ(s.GearPrice(), 90);
    EXPECT_EQ(s.Goal(600), 90);
    EXPECT_EQ(s.Goal(50), 50);
    EXPECT_EQ(s.Goal(std::nullopt), 90);
    // Every card maxed out: only sites are left to save for, then nothing.
    s.SeeGear({});
    EXPECT_EQ(s.GearPrice(), std::nullopt);
    EXPECT_EQ(s.Goal(17500), 17500);
    EXPECT_EQ(s.Goal(std::nullopt), std::nullopt);
}

TEST(SavingsTest, BuysLevelsThatPayForThemselvesBeforeTheGoalAndOtherwiseSaves) {
    struct Case {
        const char* name;
        LevelOffer offer;
        long long money;
        std::optional<long long> site;
        bool worth;
    };
    // A round of the menu: one dish of every kind on the panel at its price now.
    const LevelOffer late{2010, 200, 12000};
    const LevelOffer early{20, 1, 10};
    const LevelOffer busy{40, 3, 400};
    const std::vector<Case> cases = {
        {"nothing to save for", late, 5000, std::nullopt, true},
        {"not affordable", late, 2000, std::nullopt, false},
        {"early: a cheap level pays back at once", early, 100, 600, true},
        {"late: a level slower to pay back than the site", late, 3000, 17500, false},
        {"late, with the site's money left over", late, 19510, 17500, true},
        {"left over just short of the site", late, 19509, 17500, false},
        {"a goal far off: the level first", busy, 100, 600, true},
        {"the same goal ten dollars away: kept for it", busy, 590, 600, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Savings{}.LevelWorthBuying(c.offer, c.money, c.site), c.worth) << c.name;
    }
}

TEST(SavingsTest, TheNextGearLevelIsSavedForLikeASite) {
    Savings s;
    const LevelOffer late{2010, 200, 12000};
    EXPECT_TRUE(s.LevelWorthBuying(late, 3000, std::nullopt));
    s.SeeGear({8000, 6500});
    EXPECT_FALSE(s.LevelWorthBuying(late, 3000, std::nullopt));
    EXPECT_TRUE(s.LevelWorthBuying(late, 9000, std::nullopt));
    s.SeeGear({});
    EXPECT_TRUE(s.LevelWorthBuying(late, 3000, std::nullopt));
}

}  // namespace
