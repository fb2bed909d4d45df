// The whole game loop, played by the autopilot on the real level from a fresh data folder:
// sites built, dives for fish, a recipe chosen, dishes cooked and served, customers paying; the
// same seed playing the same run; and a second run in the same folder keeping what
// the first one built.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/runner.h"

namespace {

namespace fs = std::filesystem;

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kaiyo-autoplay-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays `seconds` with the autopilot in data folder `data`; returns the summary.
    nlohmann::json Play(const std::string& data, double seconds) {
        app::Options o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 1;
        o.seconds = seconds;
        o.dataDir = dir_ + "/" + data;
        o.summary = dir_ + "/" + data + ".json";
        EXPECT_EQ(app::RunHeadless(o), 0);
        std::ifstream in(o.summary);
        return nlohmann::json::parse(in);
    }

    // The sites the save file of `data` holds as finished.
    std::set<std::string> FinishedSites(const std::string& data) {
        std::ifstream in(dir_ + "/" + data + "/gamedata.json");
        const auto save = nlohmann::json::parse(in);
        std::set<std::string> done;
        for (const auto& site : save["restaurantPlayerData"]["buildableObject_Datas"]) {
            if (site["resourceTaken"] >= site["resourceNeeded"]) done.insert(site["uniqueID"]);
        }
        return done;
    }

    // Notes paid into sites of `data` that are not finished yet.
    int NotesPaidIntoOpenSites(const std::string& data) {
        std::ifstream in(dir_ + "/" + data + "/gamedata.json");
        const auto save = nlohmann::json::parse(in);
        int paid = 0;
        for (const auto& site : save["restaurantPlayerData"]["buildableObject_Datas"]) {
            if (site["resourceTaken"] < site["resourceNeeded"])
                paid += site["resourceTaken"].get<int>();
        }
        return paid;
    }

    std::string dir_;
};

TEST_F(AutoplayTest, AFreshRestaurantIsBuiltAndServesItsCustomers) {
    const nlohmann::json first = Play("a", 300.0);
    EXPECT_EQ(first["state"], "GAME_PLAY_STARTED");
    EXPECT_GE(first["sites_built"], 2);  // a kitchen and a table at least
    EXPECT_GT(first["dishes_cooked"], 0);
    EXPECT_GT(first["dishes_served"], 0);
    EXPECT_GT(first["customers_served"], 0);
    // The fish came from dives (no development aid).
    EXPECT_GT(first["dives"], 0);
    EXPECT_GT(first["fish_caught"], 0);
    // What the customers paid is kept, or went into recipe levels or towards the next site.
    EXPECT_GT(first["money"].get<long long>() + first["recipe_upgrades"].get<long long>() +
                  NotesPaidIntoOpenSites("a"),
              0);
    ASSERT_TRUE(first["first_served_s"].is_number());
    EXPECT_LT(first["first_served_s"].get<double>(), 240.0);
    EXPECT_LT(first["longest_stall_s"].get<double>(), 60.0);

    // The same seed plays the same run.
    nlohmann::json again = Play("b", 300.0);
    nlohmann::json expected = first;
    expected.erase("logic_ms");
    again.erase("logic_ms");
    EXPECT_EQ(again, expected);

    // Coming back to the same folder: every finished site is still there, and play goes on.
    const std::set<std::string> built = FinishedSites("a");
    EXPECT_EQ(built.size(), first["sites_built"].get<std::size_t>());
    // Long enough for a dive and a dish, however little fish the first run's last dive left.
    const nlohmann::json resumed = Play("a", 120.0);
    const std::set<std::string> still = FinishedSites("a");
    for (const std::string& site : built) EXPECT_TRUE(still.count(site)) << site;
    // Only sites finished in this run count as built in it.
    EXPECT_EQ(resumed["sites_built"].get<std::size_t>(), still.size() - built.size());
    EXPECT_GT(resumed["dishes_cooked"], 0);
}

}  // namespace
