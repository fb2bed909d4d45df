/*
 * Keeps the save record's lists and counts consistent. Fish lists are searched by kind and
 * building sites by uniqueID: a match is updated in place, otherwise a record is appended. Fish
 * additions go through AddCounts, so the bag and the stock share the same limits. ClampCounts is a
 * separate pass over a whole record that raises values below their floor.
 */
#include "game/framework/gameplay_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene.h"

namespace game {

std::string FishTypeName(FishType type) {
    switch (type) {
        case FishType::Blue_Tang:
            return "Blue_Tang";
        case FishType::Bluefin_Tuna:
            return "Bluefin_Tuna";
        case FishType::Rainbow_Wrasse:
            return "Rainbow_Wrasse";
        case FishType::Ornate_Wrasse:
            return "Ornate_Wrasse";
        case FishType::Blackspot_Seabream:
            return "Blackspot_Seabream";
        case FishType::Yellowback_Fusiller:
            return "Yellowback_Fusiller";
        case FishType::Cardinal_Fish:
            return "Cardinal_Fish";
        case FishType::PyramidButter_Fish:
            return "PyramidButter_Fish";
        case FishType::Comber_Fish:
            return "Comber_Fish";
        case FishType::Clown_Fish:
            return "Clown_Fish";
    }
    // An out-of-range number, as a loaded record might hold, still gets a distinct text: 42 gives
    // "42".
    return std::to_string(static_cast<int>(type));
}

std::string FishDisplayName(FishType type) {
    std::string name = FishTypeName(type);
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

int AddCounts(int a, int b) {
    // The sum is formed in long long because int overflow is undefined: 2147483647 + 1 becomes
    // 2147483648 here and is clamped back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

FishData FishData::Extract_Data() const {
    FishData copy = *this;
    copy.currentLvl = 1;
    return copy;
}

std::string Object_Builder_Data::WORLD_NAME() {
    return engine::SceneManager::ActiveScene().name();
}

namespace {
// Returns the first record of the kind, or end(). The list is taken by non-const reference so
// callers can change the record through the iterator.
template <class List>
auto FindKind(List& list, FishType fishType) {
    return std::find_if(list.begin(), list.end(),
                        [fishType](const FishData& f) { return f.fishType == fishType; });
}
}  // namespace

void Player_Underwater_Data::Set_Fish_Data(FishData fishData) {
    if (auto it = FindKind(totalFishCapturedList, fishData.fishType);
        it != totalFishCapturedList.end()) {
        // One call is one fish: the incoming quantity is ignored, and the other attributes of the
        // existing bag record stay as they were.
        it->quantity = AddCounts(it->quantity, 1);
        return;
    }
    // Set before both lists are filled, so the bag record and a newly unlocked record each start
    // with quantity 1.
    fishData.quantity = 1;
    totalFishCapturedList.push_back(fishData);
    // The bag may lack a kind that was unlocked earlier; this test keeps the unlocked list to one
    // record per kind and preserves that record's level.
    if (Is_This_Fish_Caught_Already(fishData.fishType) == nullptr) {
        alreadyUnlockedFishList.push_back(fishData.Extract_Data());
    }
}

FishData* Player_Underwater_Data::Is_This_Fish_Caught_Already(FishType fishType) {
    auto it = FindKind(alreadyUnlockedFishList, fishType);
    return it == alreadyUnlockedFishList.end() ? nullptr : &*it;
}

FishData& Player_Restaurant_Data::Get_Fish_Data(FishType fishType) {
    if (auto it = FindKind(totalFishAvailableList, fishType); it != totalFishAvailableList.end()) {
        return *it;
    }
    FishData empty;
    empty.fishType = fishType;
    Set_Fish_Data(empty);
    // Searched again because the append may have moved the list's storage; the record was just
    // added, so the search succeeds.
    return *FindKind(totalFishAvailableList, fishType);
}

void Player_Restaurant_Data::Set_Fish_Data(const FishData& fishData) {
    if (auto it = FindKind(totalFishAvailableList, fishData.fishType);
        it != totalFishAvailableList.end()) {
        // A negative quantity takes stock away, with no floor at 0 here: 5 plus -2 leaves 3.
        it->quantity = AddCounts(it->quantity, fishData.quantity);
        return;
    }
    // Built from defaults rather than copied, so weight, price and level of the argument do not
    // enter the stock.
    FishData stock;
    stock.fishType = fishData.fishType;
    stock.quantity = fishData.quantity;
    totalFishAvailableList.push_back(stock);
}

Object_Builder_Data* Player_Restaurant_Data::Get_ObjectBuilderData(const std::string& uniqueID) {
    auto it = std::find_if(buildableObject_Datas.begin(), buildableObject_Datas.end(),
                           [&](const Object_Builder_Data& d) { return d.uniqueID == uniqueID; });
    return it == buildableObject_Datas.end() ? nullptr : &*it;
}

void Player_Restaurant_Data::Set_ObjectBuilderData(
    const Object_Builder_Data& buildableObject_Data) {
    // The whole record is replaced, including both resource counts, so callers pass the complete
    // state of the site and not a change to it.
    if (Object_Builder_Data* slot = Get_ObjectBuilderData(buildableObject_Data.uniqueID)) {
        *slot = buildableObject_Data;
        return;
    }
    buildableObject_Datas.push_back(buildableObject_Data);
}

namespace {
// Raises a count to the floor and leaves larger ones alone: -3 with floor 0 becomes 0, while 7
// stays 7.
void AtLeast(int& count, int least) {
    count = std::max(count, least);
}
void ClampFish(std::vector<FishData>& list) {
    for (FishData& fish : list) {
        AtLeast(fish.quantity, 0);
        AtLeast(fish.currentLvl, 1);
    }
}
}  // namespace

// Equipment levels have floor 0, while fish levels have floor 1, the level a new FishData starts
// with. Every fish list is covered, both in the dive and in the restaurant record.
void GameplayData::ClampCounts() {
    Player_Underwater_Data& dive = underwaterPlayerData;
    AtLeast(dive.maxDepthTraveled, 0);
    AtLeast(dive.maxFishCapturedCount, 0);
    ClampFish(dive.totalFishCapturedList);
    ClampFish(dive.alreadyUnlockedFishList);
    AtLeast(dive.suitData.level, 0);
    AtLeast(dive.backpackData.level, 0);
    AtLeast(dive.oxygenCylinderData.level, 0);
    AtLeast(dive.harpoonData.level, 0);
    ClampFish(restaurantPlayerData.totalFishAvailableList);
    ClampFish(restaurantPlayerData.totalAssignedFishList);
    for (Object_Builder_Data& site : restaurantPlayerData.buildableObject_Datas) {
        AtLeast(site.resourceNeeded, 0);
        AtLeast(site.resourceTaken, 0);
    }
}

}  // namespace game
