// The save record's JSON form and its record operations.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/record_json.h"
#include "game/framework/savefile_manager.h"

namespace {

using game::FishData;
using game::FishType;
using game::GameplayData;
using nlohmann::ordered_json;

// The whole default tree, every key in file order with its default.
const char* const kDefaultTree = R"({
  "gameScore": 0,
  "currentLevelNumber": 0,
  "gameStartTime": 0.0,
  "gameEndTime": 0.0,
  "totalLevelCompletedTime": 0.0,
  "totalCoin": 0,
  "gameoverSuccess": false,
  "weaponIds": "",
  "underwaterPlayerData": {
    "movementSpeed": 0.0,
    "maxDepthTraveled": 0,
    "maxFishCapturedCount": 0,
    "totalFishCapturedList": [],
    "suitData": {"level": 0, "incrementValue": 0, "boostPower": 0},
    "backpackData": {"level": 0, "incrementValue": 0.0, "kgCapacity": 0.0},
    "oxygenCylinderData": {"level": 0, "incrementValue": 0, "gasLiter": 0},
    "harpoonData": {"level": 0, "incrementValue": 0, "damagePower": 0, "range": 0.0},
    "alreadyUnlockedFishList": []
  },
  "restaurantPlayerData": {
    "movementVelocity": 0.0,
    "totalFishAvailableList": [],
    "totalAssignedFishList": [],
    "buildableObject_Datas": []
  }
})";

// Both sides are parsed before they are compared, so spacing does not matter here. The exact
// characters are checked by the dump test further down.
TEST(SaveRecord, ADefaultRecordIsTheFullDefaultTreeInOrder) {
    const ordered_json written = ordered_json::parse(game::SavefileManager::ToText(GameplayData{}));
    // ordered_json compares key order too.
    EXPECT_EQ(written, ordered_json::parse(kDefaultTree));
}

TEST(SaveRecord, ANewFishRecordStartsAtLevelOne) {
    // A level of 1 is the one default that is not zero. The comparison is with the compact dump,
    // so it also fixes the key names and their order.
    const ordered_json j = game::RecordToJson(FishData{});
    EXPECT_EQ(j.dump(), R"({"fishType":0,"weight":0.0,"movementVelocity":0.0,"sellingPrice":0,)"
                        R"("attackPower":0,"quantity":0,"fleeingDistance":0.0,"fleeingDuration":)"
                        R"(0.0,"currentLvl":1})");
}

TEST(SaveRecord, RoundTripKeepsEveryFieldIncludingBalancesAbove32Bits) {
    GameplayData d;
    d.gameScore = -4;
    d.currentLevelNumber = 3;
    d.gameStartTime = 12.5f;
    // Equals 1099511627783. Passing through a 32-bit number anywhere on the way would leave just
    // 7.
    d.totalCoin = (1ull << 40) + 7;
    d.gameoverSuccess = true;
    // The quotes inside the text have to be escaped when written and restored when read.
    d.weaponIds = "harpoon \"gold\"";
    FishData tuna;
    tuna.fishType = FishType::Bluefin_Tuna;
    tuna.quantity = 4;
    tuna.weight = 2.25f;
    d.underwaterPlayerData.totalFishCapturedList = {tuna};
    d.underwaterPlayerData.harpoonData.range = 7.5f;
    d.restaurantPlayerData.buildableObject_Datas = {{"Kitchen_1", true, 120, 45}};
    d.restaurantPlayerData.totalFishAvailableList = {tuna, tuna};

    const std::string text = game::SavefileManager::ToText(d);
    const GameplayData back = game::SavefileManager::FromText(text);
    // Comparing texts covers the fields set above without naming each: one that was lost would
    // come back as its default and change the text. The two direct checks below guard against
    // writer and reader sharing the same mistake.
    EXPECT_EQ(game::SavefileManager::ToText(back), text);
    EXPECT_EQ(back.totalCoin, (1ull << 40) + 7);
    EXPECT_EQ(back.restaurantPlayerData.buildableObject_Datas[0].resourceTaken, 45);
}

// The save is written straight into a reused text; it must stay the very characters the JSON
// library's indented dump of the record tree gives, which every save so far was written as.
TEST(SaveRecord, TheTextIsCharacterForCharacterTheLibrarysIndentedDumpOfTheTree) {
    struct Case {
        const char* name;
        GameplayData record;
    };
    std::vector<Case> cases;
    cases.push_back({"default", GameplayData{}});
    GameplayData awkward;
    // The smallest int, -2147483648. It is spelled as a subtraction because 2147483648 by itself
    // does not fit an int.
    awkward.gameScore = -2147483647 - 1;
    // The largest unsigned 64-bit value, 18446744073709551615, which would come out as -1 if it
    // were written as signed.
    awkward.totalCoin = ~0ull;
    awkward.gameStartTime = 0.1f;
    // Negative zero equals zero in a comparison but is written with its sign, so a shortcut for
    // zero values would show up here.
    awkward.gameEndTime = -0.0f;
    awkward.totalLevelCompletedTime = 3.4028235e38f;
    // JSON has no number for NaN or the infinities. The direct writer has to put the same thing in
    // their place as RecordToJson does.
    awkward.underwaterPlayerData.movementSpeed = std::numeric_limits<float>::quiet_NaN();
    awkward.underwaterPlayerData.backpackData.kgCapacity = std::numeric_limits<float>::infinity();
    awkward.underwaterPlayerData.backpackData.incrementValue = 1e-7f;
    awkward.underwaterPlayerData.harpoonData.range = 123456.789f;
    awkward.restaurantPlayerData.movementVelocity = -std::numeric_limits<float>::infinity();
    // Mixes characters with a short escape, such as the tab, with the bell, which needs the
    // numeric form, and with 0x7f, which lies just past the range that JSON requires to be
    // escaped.
    awkward.weaponIds = "quote \" slash \\ tab \t nl \n cr \r bell \a del \x7f";
    cases.push_back({"awkward numbers and escapes", awkward});
    GameplayData lists;
    // The literal is split after \xa9 because the following c is a hex digit and would be read as
    // part of the escape. The bytes are one two-byte and one three-byte UTF-8 character.
    lists.weaponIds =
        "sp\xc3\xa9"
        "cial \xe2\x82\xac";  // beyond ASCII
    FishData tuna;
    tuna.fishType = FishType::Bluefin_Tuna;
    tuna.quantity = 4;
    tuna.weight = 2.25f;
    tuna.fleeingDuration = 1.0f / 3.0f;
    lists.underwaterPlayerData.totalFishCapturedList = {tuna};
    // Together with the empty lists of the default record and the single entry above, this covers
    // lists of none, one, two and three elements, where separators and line breaks differ.
    lists.underwaterPlayerData.alreadyUnlockedFishList = {tuna, FishData{}, tuna};
    lists.restaurantPlayerData.buildableObject_Datas = {{"Kitchen_1", true, 120, 45},
                                                        {"", false, 0, 0}};
    cases.push_back({"lists and text beyond ASCII", lists});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dump ends without a line break and the save text has one, so it is added here.
        EXPECT_EQ(game::SavefileManager::ToText(c.record),
                  game::RecordToJson(c.record).dump(2) + "\n");
    }
    // A reused text holds only the newest record.
    std::string text = game::SavefileManager::ToText(lists);
    // The text still holds the longer record with the lists, so any characters left behind after
    // the short default record would make the comparison fail.
    game::SavefileManager::WriteText(GameplayData{}, text);
    EXPECT_EQ(text, game::SavefileManager::ToText(GameplayData{}));
}

TEST(SaveRecord, UnknownKeysAreIgnoredAndMissingKeysKeepTheirDefaults) {
    // Has unknown keys at two depths, futureFeature at the top and colour inside suitData, and
    // objects that are only partly filled in. Neither may disturb the values next to them.
    const GameplayData d = game::SavefileManager::FromText(R"({
        "currentLevelNumber": 2,
        "futureFeature": {"x": [1, 2]},
        "underwaterPlayerData": {"maxDepthTraveled": 40, "suitData": {"level": 3, "colour": 1}},
        "restaurantPlayerData": {"totalFishAvailableList": [{"fishType": 9, "quantity": 5}]}
    })");
    EXPECT_EQ(d.currentLevelNumber, 2);
    EXPECT_EQ(d.gameScore, 0);
    EXPECT_EQ(d.underwaterPlayerData.maxDepthTraveled, 40);
    EXPECT_EQ(d.underwaterPlayerData.suitData.level, 3);
    EXPECT_EQ(d.underwaterPlayerData.backpackData.kgCapacity, 0.0f);
    ASSERT_EQ(d.restaurantPlayerData.totalFishAvailableList.size(), 1u);
    const FishData& clown = d.restaurantPlayerData.totalFishAvailableList[0];
    // The kind is stored as a number, and 9 reads as Clown_Fish. The rejection test uses 10, the
    // first number past it.
    EXPECT_EQ(clown.fishType, FishType::Clown_Fish);
    EXPECT_EQ(clown.quantity, 5);
    EXPECT_EQ(clown.currentLvl, 1);  // missing, so the record's own default
}

TEST(SaveRecord, ABadValueIsRejectedWithItsJsonPath) {
    // Each expected text is only part of the message. The path names the exact spot, counting list
    // entries from 0, so [1] is the second fish. 1.5 is refused rather than rounded, and
    // 3000000000 is refused because an int ends at 2147483647.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{", "not JSON"},
        {"[1, 2]", "$: expected an object"},
        {R"({"gameScore": "ten"})", "$.gameScore: expected a whole number"},
        {R"({"gameScore": 1.5})", "$.gameScore: expected a whole number"},
        {R"({"gameScore": 3000000000})", "$.gameScore: expected a whole number in range"},
        {R"({"totalCoin": -1})", "$.totalCoin: expected a whole number not below 0"},
        {R"({"gameoverSuccess": 1})", "$.gameoverSuccess: expected true or false"},
        {R"({"weaponIds": null})", "$.weaponIds: expected a string"},
        {R"({"underwaterPlayerData": {"totalFishCapturedList": {}}})",
         "$.underwaterPlayerData.totalFishCapturedList: expected an array"},
        {R"({"restaurantPlayerData": {"totalFishAvailableList": [{}, {"fishType": 10}]}})",
         "$.restaurantPlayerData.totalFishAvailableList[1].fishType: expected a member"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            game::SavefileManager::FromText(text);
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test too, so callers can rely on RecordFormatError.
            ADD_FAILURE() << "accepted " << text;
        } catch (const game::RecordFormatError& e) {
            // Searches the message for the expected part, so wording around it may change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos)
                << text << " gave: " << e.what();
        }
    }
}

TEST(SaveRecord, CatchingAKindTwiceCountsItAndRemembersTheKindOnce) {
    game::Player_Underwater_Data dive;
    FishData caught;
    caught.fishType = FishType::Ornate_Wrasse;
    caught.sellingPrice = 30;
    caught.currentLvl = 4;
    // The quantity was left at its default, yet the captured record counts 1: each call stands for
    // one fish. The remembered record takes over the price of 30 but starts at level 1, not at the
    // caught fish's 4.
    dive.Set_Fish_Data(caught);
    ASSERT_EQ(dive.totalFishCapturedList.size(), 1u);
    ASSERT_EQ(dive.alreadyUnlockedFishList.size(), 1u);
    EXPECT_EQ(dive.totalFishCapturedList[0].quantity, 1);
    EXPECT_EQ(dive.alreadyUnlockedFishList[0].currentLvl, 1);
    EXPECT_EQ(dive.alreadyUnlockedFishList[0].sellingPrice, 30);

    dive.Set_Fish_Data(caught);
    EXPECT_EQ(dive.totalFishCapturedList[0].quantity, 2);
    // The second catch raises the count, but the list of known kinds must keep one entry per kind.
    EXPECT_EQ(dive.alreadyUnlockedFishList.size(), 1u);
    EXPECT_NE(dive.Is_This_Fish_Caught_Already(FishType::Ornate_Wrasse), nullptr);
    // For a kind that was never caught the lookup gives null, so callers have to test the result
    // before using it.
    EXPECT_EQ(dive.Is_This_Fish_Caught_Already(FishType::Clown_Fish), nullptr);
}

TEST(SaveRecord, TheStockAddsQuantitiesPerKindAndMakesMissingKindsEmpty) {
    game::Player_Restaurant_Data restaurant;
    FishData three;
    three.fishType = FishType::Cardinal_Fish;
    three.quantity = 3;
    three.sellingPrice = 99;  // the stock keeps only kind and count
    restaurant.Set_Fish_Data(three);
    // Adds the given quantity, 3 + 3 = 6, unlike a catch under water, which counts one per call.
    restaurant.Set_Fish_Data(three);
    ASSERT_EQ(restaurant.totalFishAvailableList.size(), 1u);
    EXPECT_EQ(restaurant.totalFishAvailableList[0].quantity, 6);
    EXPECT_EQ(restaurant.totalFishAvailableList[0].sellingPrice, 0);

    // Asking for a kind that is not in stock adds an empty record for it. This lookup therefore
    // changes the list, which grows from one entry to two.
    FishData& none = restaurant.Get_Fish_Data(FishType::Comber_Fish);
    EXPECT_EQ(none.quantity, 0);
    EXPECT_EQ(none.currentLvl, 1);
    EXPECT_EQ(restaurant.totalFishAvailableList.size(), 2u);
    none.quantity = 2;  // the reference is the stock's own record
    // Asks again by kind and finds the 2 written through the reference, so the lookup returned the
    // stored record and did not add another.
    EXPECT_EQ(restaurant.Get_Fish_Data(FishType::Comber_Fish).quantity, 2);
}

TEST(SaveRecord, SiteRecordsAreReplacedByIdOrAppended) {
    game::Player_Restaurant_Data restaurant;
    // An unknown id gives null here, unlike the fish stock, which creates what is missing.
    EXPECT_EQ(restaurant.Get_ObjectBuilderData("Table_1"), nullptr);
    restaurant.Set_ObjectBuilderData({"Table_1", true, 50, 10});
    restaurant.Set_ObjectBuilderData({"Kitchen_1", true, 80, 0});
    // Uses the id of the first entry, so it replaces that record: the list stays at two and the
    // taken amount goes from 10 to 50.
    restaurant.Set_ObjectBuilderData({"Table_1", true, 50, 50});
    ASSERT_EQ(restaurant.buildableObject_Datas.size(), 2u);
    EXPECT_EQ(restaurant.Get_ObjectBuilderData("Table_1")->resourceTaken, 50);
    // Table_1 needs 50 and has taken 50, so its job is finished. Kitchen_1 has taken 0 of 80.
    EXPECT_TRUE(restaurant.Get_ObjectBuilderData("Table_1")->IS_FINISHED_JOB());
    EXPECT_FALSE(restaurant.Get_ObjectBuilderData("Kitchen_1")->IS_FINISHED_JOB());
}

}  // namespace
