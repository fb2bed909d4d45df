// The save file on disk: the first launch, an unreadable file kept aside, failed writes that
// keep the old file and are tried again, and the stored-settings forms across a restart.
#include <filesystem>
#include <fstream>

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/storage.h"
#include "game/framework/savefile_manager.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/game_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

namespace fs = std::filesystem;
using game::GameState;

// Works on real files in the test's data folder. The helpers read and write raw bytes past the
// engine, so a test can plant a damaged save or see exactly what was stored.
class SavefileTest : public testing_support::HeadlessFixture {
protected:
    void WriteFile(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before the game looks at it.
        std::ofstream(DataPath(name), std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream in(DataPath(name), std::ios::binary);
        // A missing file reads as an empty string, so a test that cares about the difference has
        // to check that the file exists.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            const std::string name = entry.path().filename().string();
            // Matches only at position 0. Names set aside carry an ending the tests can't predict,
            // so they are found by their prefix.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }
    // The level opens its first building site as soon as the data is loaded (and saves it);
    // everything else in the file is the default tree.
    // The level opens the first site and loads level 1 of each piece of gear (a new game's
    // level 0 reads as 1).
    std::string DefaultTreeWithTheFirstSiteOpened() {
        // Starts from the defaults and copies only the site list and the four gear records from
        // the running level. A change to any other field of the save therefore still fails the
        // comparison.
        game::GameplayData expected;
        if (game::GameManager* m = LevelManager()) {
            expected.restaurantPlayerData.buildableObject_Datas =
                m->gameplayData->restaurantPlayerData.buildableObject_Datas;
            const auto& gear = m->gameplayData->underwaterPlayerData;
            // The gear records are copied from the game, so their levels are checked here.
            // Otherwise a wrong level would match itself.
            EXPECT_EQ(gear.suitData.level, 1);
            EXPECT_EQ(gear.backpackData.level, 1);
            EXPECT_EQ(gear.oxygenCylinderData.level, 1);
            EXPECT_EQ(gear.harpoonData.level, 1);
            expected.underwaterPlayerData.suitData = gear.suitData;
            expected.underwaterPlayerData.backpackData = gear.backpackData;
            expected.underwaterPlayerData.oxygenCylinderData = gear.oxygenCylinderData;
            expected.underwaterPlayerData.harpoonData = gear.harpoonData;
        }
        // Also fails when no level is running, since the list then stays empty.
        EXPECT_EQ(expected.restaurantPlayerData.buildableObject_Datas.size(), 1u);
        return game::SavefileManager::ToText(expected);
    }
    game::GameManager* LevelManager() {
        // Gives null while no level scene is loaded, so tests assert on it before they read its
        // state.
        return engine::GameObject::FindObjectOfType<game::GameManager>();
    }
};

TEST_F(SavefileTest, FirstLaunchWritesTheDefaultRecordAndReachesTheStartScreen) {
    BootGame();
    StepFrames(2);  // the boot scene has loaded the data
    // Pending writes have to reach the disk before the file is read directly. The same holds for
    // each flush that comes before a check of a file.
    engine::Files::Flush();
    ASSERT_TRUE(fs::exists(DataPath("gamedata.json")));
    // At this point the file is still the pure default tree. The level that starts during the next
    // four seconds adds its first site and the gear.
    EXPECT_EQ(ReadFile("gamedata.json"), game::SavefileManager::ToText(game::GameplayData{}));
    StepSeconds(4.0);
    engine::Files::Flush();
    EXPECT_EQ(ReadFile("gamedata.json"), DefaultTreeWithTheFirstSiteOpened());
    // Exactly one, so loading the level afterwards did not create the data a second time.
    EXPECT_EQ(log().Count("============ New Gamedata Created============'"), 1);
    ASSERT_NE(LevelManager(), nullptr);
    EXPECT_EQ(LevelManager()->gameState, GameState::GAME_INITIALIZED);
}

TEST_F(SavefileTest, ACorruptSaveIsKeptAsideAndTheGameGoesOnWithAFreshRecord) {
    // Cut off after a colon, as a write that was interrupted might leave it. The 3 in front must
    // not find its way into the fresh record.
    const std::string garbage = "{\"gameScore\": 3, \"currentLevelNumber\": ";
    WriteFile("gamedata.json", garbage);
    BootGame();
    StepSeconds(4.0);
    engine::Files::Flush();

    const auto aside = FilesStartingWith("gamedata.json.corrupt-");
    // Stops the test here if the list is empty, because the lines below read its first entry.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), garbage);  // the player's file, untouched
    EXPECT_TRUE(log().Contains("kept it as"));
    // The log has to give the new file name, so that the player can find the old save.
    EXPECT_TRUE(log().Contains(aside[0]));
    EXPECT_EQ(ReadFile("gamedata.json"), DefaultTreeWithTheFirstSiteOpened());
    ASSERT_NE(LevelManager(), nullptr);
    EXPECT_EQ(LevelManager()->gameState, GameState::GAME_INITIALIZED);
}

TEST_F(SavefileTest, ASaveOfTheWrongShapeIsKeptAsideWithTheProblemNamed) {
    // Well-formed JSON whose value has the wrong type: reading it as JSON succeeds, and the record
    // reader has to refuse it. The manager is called directly, without booting the game.
    WriteFile("gamedata.json", R"({"restaurantPlayerData": {"buildableObject_Datas": 5}})");
    framework_test::StartLocator();
    const game::GameplayData loaded =
        game::ZorvikTools::Instance()->savefileManager->LoadGameData();
    EXPECT_EQ(loaded.restaurantPlayerData.buildableObject_Datas.size(), 0u);
    EXPECT_EQ(FilesStartingWith("gamedata.json.corrupt-").size(), 1u);
    EXPECT_TRUE(log().Contains("$.restaurantPlayerData.buildableObject_Datas: expected an array"));
}

// A file no play writes: the game must still reach its start screen with a fresh record, keep
// the file aside untouched and say what is wrong in one short line.
struct HostileSave {
    // Also becomes the end of the test's name, where only letters, digits and underscores are
    // allowed.
    const char* name;
    std::string text;
    // A part of the log line that is specific to this fault, so that a file refused for some other
    // reason does not pass.
    const char* problem;
};

// GoogleTest calls this to describe the parameter. Printing just the name keeps texts of up to
// three million characters out of the output.
void PrintTo(const HostileSave& c, std::ostream* os) {
    *os << c.name;
}

class HostileSaveTest : public SavefileTest, public ::testing::WithParamInterface<HostileSave> {};

TEST_P(HostileSaveTest, IsKeptAsideAndTheGameStartsFresh) {
    WriteFile("gamedata.json", GetParam().text);
    BootGame();
    StepSeconds(4.0);
    engine::Files::Flush();
    const auto aside = FilesStartingWith("gamedata.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Compared with == inside EXPECT_TRUE on purpose: EXPECT_EQ would print both huge texts on
    // failure.
    EXPECT_TRUE(ReadFile(aside[0]) == GetParam().text);
    ASSERT_NE(LevelManager(), nullptr);
    EXPECT_EQ(LevelManager()->gameState, GameState::GAME_INITIALIZED);
    EXPECT_EQ(ReadFile("gamedata.json"), DefaultTreeWithTheFirstSiteOpened());
    int lines = 0;
    for (const std::string& line : log().lines()) {
        if (line.find("was not loaded") == std::string::npos) continue;
        ++lines;
        EXPECT_THAT(line, ::testing::HasSubstr(GetParam().problem));
        // Keeps the offending value from being copied into the log in full. One of the files holds
        // a string of 500,000 characters.
        EXPECT_LT(line.size(), 600u);
    }
    // One line per refused file. This also fails if no line matched, in which case the checks
    // inside the loop would never have run.
    EXPECT_EQ(lines, 1);
}

// 1e400 is past the largest double, about 1.8e308. The value of the wrong type is large, but the
// message must still be about its type and quote only its start. A run of three million zeros is
// not valid JSON either, so the expected message shows that the limit is noticed first.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSaveTest,
    ::testing::Values(
        HostileSave{"DeepNesting", std::string(50000, '[') + std::string(50000, ']'),
                    "nested deeper than 32 levels"},
        HostileSave{"NumberBeyondADouble", R"({"gameScore": 1, "gameStartTime": 1e400})",
                    "number overflow parsing '1e400'"},
        HostileSave{"HugeValueOfTheWrongType",
                    "{\"weaponIds\": [\"" + std::string(500'000, 'w') + "\"]}",
                    "$.weaponIds: expected a string, found array [\"www"},
        HostileSave{"HugeUnknownArray",
                    "{\"gameScore\": 1, \"junk\": [" + std::string(3'000'000, '0') + "]}",
                    "more than the 1048576"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavefileTest, WhatTheGameWritesItReadsBack) {
    // A float beyond its field's range, and counts at the int limit, as a hand-edited file may
    // hold: read as the nearest values the fields hold, written as numbers, read back the same.
    const auto loaded = game::SavefileManager::FromText(R"({
        "gameStartTime": 1e39, "gameEndTime": -1e300,
        "underwaterPlayerData": {"totalFishCapturedList": [{"fishType": 1, "quantity": 2147483647}]},
        "restaurantPlayerData": {"totalFishAvailableList": [{"fishType": 2, "quantity": 2147483640}],
            "buildableObject_Datas": [{"uniqueID": "Site_A", "resourceNeeded": 2147483647,
                                       "resourceTaken": -5}]}})");
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it is pulled
    // back to the limit. A number too big even for a double makes the whole file unreadable
    // instead, as the cases above show.
    EXPECT_EQ(loaded.gameStartTime, std::numeric_limits<float>::max());
    EXPECT_EQ(loaded.gameEndTime, std::numeric_limits<float>::lowest());
    // A negative amount taken is raised to 0.
    EXPECT_EQ(loaded.restaurantPlayerData.buildableObject_Datas[0].resourceTaken, 0);
    const std::string text = game::SavefileManager::ToText(loaded);
    // A null would be written where a number belongs, and the reader would refuse the game's own
    // save the next time.
    EXPECT_EQ(text.find("null"), std::string::npos);
    EXPECT_EQ(game::SavefileManager::ToText(game::SavefileManager::FromText(text)), text);

    game::GameplayData played = loaded;
    game::FishData more;
    more.fishType = game::FishType::Rainbow_Wrasse;
    more.quantity = 100;
    // 2147483640 + 100 does not fit an int, so the stock has to stop at the largest one instead of
    // wrapping to a negative count.
    played.restaurantPlayerData.Set_Fish_Data(more);
    // The captured count is already at the limit, so one more catch must leave it there.
    played.underwaterPlayerData.Set_Fish_Data(
        game::FishData{.fishType = game::FishType::Bluefin_Tuna});
    EXPECT_EQ(played.restaurantPlayerData.Get_Fish_Data(game::FishType::Rainbow_Wrasse).quantity,
              std::numeric_limits<int>::max());
    EXPECT_EQ(played.underwaterPlayerData.totalFishCapturedList[0].quantity,
              std::numeric_limits<int>::max());

    game::GameplayData infinite;
    infinite.gameStartTime = std::numeric_limits<float>::infinity();
    infinite.gameEndTime = std::numeric_limits<float>::quiet_NaN();
    const game::GameplayData back =
        game::SavefileManager::FromText(game::SavefileManager::ToText(infinite));
    // Infinity comes back as the largest float and NaN as 0, so even a record with broken times
    // can be saved and loaded again.
    EXPECT_EQ(back.gameStartTime, std::numeric_limits<float>::max());
    EXPECT_EQ(back.gameEndTime, 0.0f);
}

TEST_F(SavefileTest, AFailedWriteKeepsThePreviousFileAndIsTriedAgainQuietly) {
    framework_test::StartLocator();
    game::SavefileManager* saves = game::ZorvikTools::Instance()->savefileManager.Get();
    game::GameplayData first;
    first.currentLevelNumber = 1;
    saves->SaveGameData(first);
    StepFrames(1);
    engine::Files::Flush();
    StepFrames(1);
    // Makes sure there is a good file on disk. IsSaved is asked a frame after the flush, so the
    // manager has had a step in which to learn the result.
    ASSERT_TRUE(saves->IsSaved());

    // A directory where the temporary file must go makes every write fail.
    fs::create_directory(DataPath("gamedata.json.tmp"));
    game::GameplayData second;
    second.currentLevelNumber = 2;
    saves->SaveGameData(second);
    engine::Files::Flush();
    StepFrames(1);
    EXPECT_FALSE(saves->IsSaved());
    // The text goes to the temporary name first, so a failure there leaves the real file with
    // level 1.
    EXPECT_EQ(game::SavefileManager::FromText(ReadFile("gamedata.json")).currentLevelNumber, 1);

    // Five minutes of retries, less and less often, and one line for all of them.
    for (int i = 0; i < 300; ++i) {
        // Steps one second at a time and flushes after each, so that every retry has failed before
        // the next one can come due.
        StepSeconds(1.0);
        engine::Files::Flush();
    }
    EXPECT_FALSE(saves->IsSaved());
    EXPECT_GT(engine::Files::FailedWrites(), 5u);
    // Retrying at a fixed short interval would fail far more often in 300 seconds. Between 6 and
    // 14 failures means that the waits grow but the retries never stop.
    EXPECT_LT(engine::Files::FailedWrites(), 15u);
    EXPECT_EQ(log().Count("Could not save gamedata.json"), 1);
    EXPECT_EQ(log().Count("saving is tried again"), 1);
    fs::remove(DataPath("gamedata.json.tmp"));
    // The wait may have grown to its longest by now, so half a second more than that is sure to
    // include the next try.
    StepSeconds(engine::Files::kMaxRetrySeconds + 0.5);
    engine::Files::Flush();
    StepFrames(1);
    EXPECT_TRUE(saves->IsSaved());
    EXPECT_EQ(log().Count("works again"), 1);
    // The retry wrote the record that had failed, with no new call to SaveGameData.
    EXPECT_EQ(game::SavefileManager::FromText(ReadFile("gamedata.json")).currentLevelNumber, 2);
}

TEST_F(SavefileTest, ANewerSaveReplacesAPendingRetry) {
    framework_test::StartLocator();
    game::SavefileManager* saves = game::ZorvikTools::Instance()->savefileManager.Get();
    fs::create_directory(DataPath("gamedata.json.tmp"));
    game::GameplayData stale;
    stale.gameScore = 1;
    saves->SaveGameData(stale);
    engine::Files::Flush();
    StepFrames(1);
    fs::remove(DataPath("gamedata.json.tmp"));
    game::GameplayData fresh;
    fresh.gameScore = 2;
    // Comes after the obstacle is removed but before the failed save is due again, so two records
    // compete for the same file.
    saves->SaveGameData(fresh);
    // Waits past the time at which the stale record would have been tried again. If the newer save
    // had not replaced it, score 1 could end up on disk.
    StepSeconds(engine::Files::kRetrySeconds + 0.5);
    engine::Files::Flush();
    StepFrames(1);
    EXPECT_TRUE(saves->IsSaved());
    EXPECT_EQ(game::SavefileManager::FromText(ReadFile("gamedata.json")).gameScore, 2);
}

TEST_F(SavefileTest, The64BitFormKeepsBothHalvesAcrossARestart) {
    const std::uint64_t balance = 1ull << 40;
    game::StoredSettings::SetUInt64("COIN_SYSTEM", balance + 5);
    game::StoredSettings::SetInt64("debt", -3);
    // Drops what is in memory, so the values checked below come from the settings file.
    Restart();
    EXPECT_EQ(game::StoredSettings::GetUInt64("COIN_SYSTEM"), balance + 5);
    // The value is stored as two ints. 2^40 + 5 has 5 in its low 32 bits, and 2^40 / 2^32 = 256 in
    // its high ones.
    EXPECT_EQ(engine::Settings::GetInt("COIN_SYSTEM_lowBits"), 5);
    EXPECT_EQ(engine::Settings::GetInt("COIN_SYSTEM_highBits"), 256);
    EXPECT_EQ(game::StoredSettings::GetInt64("debt"), -3);
    // With nothing stored, the given fallback comes back whole, including its upper half.
    EXPECT_EQ(game::StoredSettings::GetUInt64("missing", balance), balance);

    // Equals 2^32 + 1, so both halves become 1. The high half has to be rewritten from 256, or the
    // old balance would show through.
    game::StoredSettings::SetUInt64("COIN_SYSTEM", 4294967297ull);
    EXPECT_EQ(game::StoredSettings::GetUInt64("COIN_SYSTEM"), 4294967297ull);
}

TEST_F(SavefileTest, TheBooleanFormIsTrueOnlyForOne) {
    engine::Settings::SetInt("flag", 2);
    // The key exists, so the fallback of true plays no part, and 2 is not 1 and reads as false.
    EXPECT_FALSE(game::StoredSettings::GetBool("flag", true));
    game::StoredSettings::SetBool("flag", true);
    EXPECT_EQ(engine::Settings::GetInt("flag"), 1);
    EXPECT_TRUE(game::StoredSettings::GetBool("flag"));
    // Nothing was stored under this key, so here the fallback does decide.
    EXPECT_TRUE(game::StoredSettings::GetBool("Unlocking_Waiter_First_Time", true));
}

TEST_F(SavefileTest, BrokenSettingsAreKeptAsideAndStartEmpty) {
    engine::Settings::SetInt("__InitilaCash", 1);
    engine::Settings::Save();
    // The good file has to be on disk before it is overwritten below. A write still pending could
    // otherwise replace the broken text.
    engine::Files::Flush();
    WriteFile("settings.json", "{\"__InitilaCash\": ");
    Restart();
    // The value from before the restart must not come back: with an unreadable file, the settings
    // begin with no keys.
    EXPECT_FALSE(engine::Settings::HasKey("__InitilaCash"));
    const auto aside = FilesStartingWith("settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), "{\"__InitilaCash\": ");
}

}  // namespace
