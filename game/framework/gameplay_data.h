#pragma once
// The save record: GameplayData and its nested records, written whole to gamedata.json.
//
// Each record lists its fields once, in file order, in a static Fields(self, visit) so the JSON
// form (record_json.h) and the property reader (class_property_reader.h) walk the same list.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class FishType {
    Blue_Tang = 0,
    Bluefin_Tuna = 1,
    Rainbow_Wrasse = 2,
    Ornate_Wrasse = 3,
    Blackspot_Seabream = 4,
    Yellowback_Fusiller = 5,
    Cardinal_Fish = 6,
    PyramidButter_Fish = 7,
    Comber_Fish = 8,
    Clown_Fish = 9,
};
inline constexpr int kFishTypeCount = 10;
// "Blue_Tang", ...; a value outside the enumeration gives its number.
std::string FishTypeName(FishType type);
// The kind as a player reads it: "Blue Tang".
std::string FishDisplayName(FishType type);

// Counts add up to the int limits and stop there, so a full stock never wraps round.
int AddCounts(int a, int b);

// A fish kind with its attributes and a count.
struct FishData {
    static constexpr const char* kTypeName = "FishData";
    FishType fishType = FishType::Blue_Tang;
    float weight = 0.0f;
    float movementVelocity = 0.0f;
    int sellingPrice = 0;
    int attackPower = 0;
    int quantity = 0;
    float fleeingDistance = 0.0f;
    float fleeingDuration = 0.0f;
    int currentLvl = 1;

    // A copy of every field but the level, which starts again at 1.
    FishData Extract_Data() const;

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("fishType", s.fishType);
        v("weight", s.weight);
        v("movementVelocity", s.movementVelocity);
        v("sellingPrice", s.sellingPrice);
        v("attackPower", s.attackPower);
        v("quantity", s.quantity);
        v("fleeingDistance", s.fleeingDistance);
        v("fleeingDuration", s.fleeingDuration);
        v("currentLvl", s.currentLvl);
    }
};

// One building site's progress; uniqueID is the site's object name.
struct Object_Builder_Data {
    static constexpr const char* kTypeName = "Object_Builder_Data";
    std::string uniqueID;
    bool isUnlocked = false;
    int resourceNeeded = 0;
    int resourceTaken = 0;

    bool IS_FINISHED_JOB() const { return resourceTaken >= resourceNeeded; }
    // The name of the active scene.
    static std::string WORLD_NAME();

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("uniqueID", s.uniqueID);
        v("isUnlocked", s.isUnlocked);
        v("resourceNeeded", s.resourceNeeded);
        v("resourceTaken", s.resourceTaken);
    }
};

struct Suite_Data {
    static constexpr const char* kTypeName = "Suite_Data";
    int level = 0;
    int incrementValue = 0;
    int boostPower = 0;

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("level", s.level);
        v("incrementValue", s.incrementValue);
        v("boostPower", s.boostPower);
    }
};

struct Backpack_Data {
    static constexpr const char* kTypeName = "Backpack_Data";
    int level = 0;
    float incrementValue = 0.0f;
    float kgCapacity = 0.0f;

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("level", s.level);
        v("incrementValue", s.incrementValue);
        v("kgCapacity", s.kgCapacity);
    }
};

struct Oxygen_Cylinder_Data {
    static constexpr const char* kTypeName = "Oxygen_Cylinder_Data";
    int level = 0;
    int incrementValue = 0;
    int gasLiter = 0;

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("level", s.level);
        v("incrementValue", s.incrementValue);
        v("gasLiter", s.gasLiter);
    }
};

struct Harpoon_Data {
    static constexpr const char* kTypeName = "Harpoon_Data";
    int level = 0;
    int incrementValue = 0;
    int damagePower = 0;
    float range = 0.0f;

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("level", s.level);
        v("incrementValue", s.incrementValue);
        v("damagePower", s.damagePower);
        v("range", s.range);
    }
};

// Diving progress.
struct Player_Underwater_Data {
    static constexpr const char* kTypeName = "Player_Underwater_Data";
    float movementSpeed = 0.0f;
    int maxDepthTraveled = 0;
    int maxFishCapturedCount = 0;
    std::vector<FishData> totalFishCapturedList;  // the bag: one record per kind with a count
    Suite_Data suitData;
    Backpack_Data backpackData;
    Oxygen_Cylinder_Data oxygenCylinderData;
    Harpoon_Data harpoonData;
    std::vector<FishData> alreadyUnlockedFishList;  // every kind ever caught, with its recipe level

    // A caught fish: counts it in the bag, and remembers its kind on the first catch.
    void Set_Fish_Data(FishData fishData);
    // The kind's record in alreadyUnlockedFishList, or nullptr. Valid until the list changes.
    FishData* Is_This_Fish_Caught_Already(FishType fishType);

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("movementSpeed", s.movementSpeed);
        v("maxDepthTraveled", s.maxDepthTraveled);
        v("maxFishCapturedCount", s.maxFishCapturedCount);
        v("totalFishCapturedList", s.totalFishCapturedList);
        v("suitData", s.suitData);
        v("backpackData", s.backpackData);
        v("oxygenCylinderData", s.oxygenCylinderData);
        v("harpoonData", s.harpoonData);
        v("alreadyUnlockedFishList", s.alreadyUnlockedFishList);
    }
};

// Restaurant progress.
struct Player_Restaurant_Data {
    static constexpr const char* kTypeName = "Player_Restaurant_Data";
    float movementVelocity = 0.0f;
    std::vector<FishData> totalFishAvailableList;  // the stock: one record per kind with a count
    std::vector<FishData> totalAssignedFishList;   // fish handed to kitchens
    std::vector<Object_Builder_Data> buildableObject_Datas;

    // The stock record of the kind, added (quantity 0, level 1) when missing. The reference is
    // valid until the stock list changes.
    FishData& Get_Fish_Data(FishType fishType);
    // Adds the argument's quantity to the stock record of its kind (or appends a new record
    // holding only the kind and the quantity).
    void Set_Fish_Data(const FishData& fishData);
    // The site's record, or nullptr. Valid until the list changes.
    Object_Builder_Data* Get_ObjectBuilderData(const std::string& uniqueID);
    // Replaces the record with the same uniqueID, or appends it.
    void Set_ObjectBuilderData(const Object_Builder_Data& buildableObject_Data);

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("movementVelocity", s.movementVelocity);
        v("totalFishAvailableList", s.totalFishAvailableList);
        v("totalAssignedFishList", s.totalAssignedFishList);
        v("buildableObject_Datas", s.buildableObject_Datas);
    }
};

// The root of gamedata.json.
struct GameplayData {
    static constexpr const char* kTypeName = "GameplayData";
    int gameScore = 0;
    int currentLevelNumber = 0;
    float gameStartTime = 0.0f;
    float gameEndTime = 0.0f;
    float totalLevelCompletedTime = 0.0f;
    std::uint64_t totalCoin = 0;
    bool gameoverSuccess = false;
    std::string weaponIds;
    Player_Underwater_Data underwaterPlayerData;
    Player_Restaurant_Data restaurantPlayerData;

    // A record read from a file may hold counts no play makes: counts below 0 become 0 and
    // recipe levels below 1 become 1.
    void ClampCounts();

    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("gameScore", s.gameScore);
        v("currentLevelNumber", s.currentLevelNumber);
        v("gameStartTime", s.gameStartTime);
        v("gameEndTime", s.gameEndTime);
        v("totalLevelCompletedTime", s.totalLevelCompletedTime);
        v("totalCoin", s.totalCoin);
        v("gameoverSuccess", s.gameoverSuccess);
        v("weaponIds", s.weaponIds);
        v("underwaterPlayerData", s.underwaterPlayerData);
        v("restaurantPlayerData", s.restaurantPlayerData);
    }
};

}  // namespace game
