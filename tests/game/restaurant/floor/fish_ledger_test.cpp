// Every fish is accounted for: the real level, played through input alone by a restless player
// (stick drags between kitchens, tables and nowhere, stepping off zones and back at random
// moments, taps on the menu and anywhere, fish fetched with the secondary button, a restart),
// with the books checked after every frame.
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/recipe_ui.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/storage.h"
#include "tests/support/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::FishType;
using game::Kitchen_Controller;
using game::Kitchen_Status;

constexpr int kSeeds = 8;
constexpr double kPlaySeconds = 70.0;
constexpr float kStickRadius = 120.0f;  // reference pixels from the press to the finger

// Three kitchens, two tables and a waiter's station already built, fish in stock and an order left
// over from the last session (the game gives it back to the stock when play starts).
nlohmann::json StartingRecord(std::mt19937& rng) {
    auto site = [](const char* name, int notes) {
        return nlohmann::json{{"uniqueID", name},
                              {"isUnlocked", true},
                              {"resourceNeeded", notes},
                              {"resourceTaken", notes}};
    };
    auto fish = [](FishType type, int quantity) {
        return nlohmann::json{{"fishType", static_cast<int>(type)}, {"quantity", quantity}};
    };
    std::uniform_int_distribution<int> some(0, 24);  // some orders outgrow the tray
    nlohmann::json record;
    record["restaurantPlayerData"] = {
        {"totalFishAvailableList",
         {fish(FishType::Blue_Tang, some(rng)), fish(FishType::Bluefin_Tuna, some(rng))}},
        {"totalAssignedFishList", {fish(FishType::Bluefin_Tuna, some(rng))}},
        {"buildableObject_Datas",
         {site("Site_Kitchen_1", 5), site("Site_Table_1", 5), site("Site_Table_2", 10),
          site("Site_Waiter_1", 20), site("Site_Kitchen_2", 30), site("Site_Kitchen_3", 40)}}};
    record["underwaterPlayerData"]["alreadyUnlockedFishList"] = {fish(FishType::Blue_Tang, 0),
                                                                 fish(FishType::Bluefin_Tuna, 0)};
    return record;
}

int Quantity(const std::vector<game::FishData>& list, FishType type) {
    int total = 0;
    for (const game::FishData& f : list) {
        if (f.fishType == type) total += f.quantity;
    }
    return total;
}

class FishLedgerTest : public testing_support::LevelFixture,
                       public testing::WithParamInterface<int> {
protected:
    std::uint64_t Seed() const override { return static_cast<std::uint64_t>(GetParam()); }

    void SetUp() override {
        LevelFixture::SetUp();
        rng_.seed(static_cast<std::mt19937::result_type>(GetParam()));
        cookedToken_ =
            game::ResourceConverter::OnDishCooked.Subscribe([this](game::ResourceConverter* c) {
                const Kitchen_Controller& k = *c->kitchenController;
                cooked_[k.kitchenData.assigned_Recipe.ingredient.fishType] += 1;
                if (k.kitchenData.status == Kitchen_Status::FREE) ++dishesOfNoOrder_;
            });
    }
    void TearDown() override {
        game::ResourceConverter::OnDishCooked.Unsubscribe(cookedToken_);
        LevelFixture::TearDown();
    }

    void StartFromRecord(const nlohmann::json& record) {
        std::ofstream(DataPath("gamedata.json")) << record.dump();
        // Long past the first start: the first site and the cash pile are behind the player.
        engine::Settings::SetInt("__FirstTimeOpeningCheck", 1);
        engine::Settings::SetInt("__InitilaCash", 1);
        game::StoredSettings::SetBool("Unlocking_Customer_First_Time", false);
        game::StoredSettings::SetBool("Unlocking_Waiter_First_Time", false);
        engine::Settings::SetInt("COIN_SYSTEM", 0);
        game::StoredSettings::SetUInt64("COIN_SYSTEM", 100000);
        for (const auto& f : record["restaurantPlayerData"]["totalFishAvailableList"])
            came_in_[static_cast<FishType>(f["fishType"].get<int>())] += f["quantity"].get<int>();
        for (const auto& f : record["restaurantPlayerData"]["totalAssignedFishList"])
            came_in_[static_cast<FishType>(f["fishType"].get<int>())] += f["quantity"].get<int>();
        Open();
    }

    // The level up to the first tap.
    void Open() {
        StartLevel();
        Tap(540, 1200);
        for (int i = 0; i < 900 && Manager()->gameState != game::GameState::GAME_PLAY_STARTED;
             ++i) {
            StepFrames(1);
        }
        ASSERT_EQ(Manager()->gameState, game::GameState::GAME_PLAY_STARTED);
        kitchens_ = GameObject::FindObjectsOfType<Kitchen_Controller>();
        ASSERT_EQ(kitchens_.size(), 3u);
        fishTags_.clear();
        for (const game::Fish_Asset& asset : Manager()->fishAssetList)
            fishTags_[asset.fish3D->tag] = asset.fishType;
        dragging_ = false;
    }

    // --- The player's hands. ---

    // A spot of the play area, clear of the interface, for the stick's press.
    Vec2 FreeSpot() {
        static const Vec2 spots[] = {{540, 1500}, {300, 1650}, {780, 1650}, {540, 1200},
                                     {540, 500},  {250, 400},  {830, 400}};
        for (const Vec2& s : spots) {
            if (!engine::Interface::RaycastAt(s)) return s;
        }
        return spots[0];
    }

    void Steer(Vec3 direction) {
        direction.y = 0.0f;
        const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        if (!dragging_) {
            anchor_ = FreeSpot();
            PointerDown(anchor_.x, anchor_.y);
            dragging_ = true;
            return;
        }
        if (length < 1e-4f) return;
        // Up the screen walks away from the camera, along +z.
        PointerMove(anchor_.x + kStickRadius * direction.x / length,
                    anchor_.y - kStickRadius * direction.z / length);
    }

    // The finger leaves the screen; a press comes no sooner than the next frame.
    void Release() {
        if (!dragging_) return;
        PointerUp(anchor_.x + 1.0f, anchor_.y);
        dragging_ = false;
        Frame();
    }

    // One frame, then the books (until they are first found wrong).
    void Frame() {
        StepFrames(1);
        if (!HasFatalFailure()) CheckBooks();
    }

    void WalkTowards(const Vec3& target, int frames) {
        for (int i = 0; i < frames; ++i) {
            const Vec3 d = target - Player()->transform().position();
            if (d.x * d.x + d.z * d.z < 0.09f) break;
            Steer(d);
            Frame();
        }
        Release();
    }

    void FetchFish() {
        Release();
        const Vec2 at = FreeSpot();
        PointerDown(at.x, at.y, 1);
        // The aid gives one of each kind in the frame that sees the press.
        came_in_[FishType::Blue_Tang] += 1;
        came_in_[FishType::Bluefin_Tuna] += 1;
        Frame();
        PointerUp(at.x, at.y, 1);
        Frame();
    }

    void TapAt(const Vec2& at) {
        Release();
        PointerDown(at.x, at.y);
        Frame();
        PointerUp(at.x, at.y);
        Frame();
    }

    // A recipe's button when the menu is open, else anywhere on the screen.
    void TapSomething() {
        game::Menu_Controller* menu = Manager()->menuController.Get();
        std::vector<engine::Button*> buttons;
        if (menu && menu->IsOpen()) {
            for (int i = 0; i < menu->recipeUIHolder->childCount(); ++i) {
                auto* entry =
                    menu->recipeUIHolder->GetChild(i)->gameObject().GetComponent<game::Recipe_UI>();
                if (entry && entry->addButton && entry->addButton->interactable())
                    buttons.push_back(entry->addButton);
            }
        }
        if (!buttons.empty() && Chance(0.85)) {
            engine::Button* b = buttons[Pick(buttons.size())];
            TapAt(b->gameObject().GetComponent<engine::RectTransform>()->ScreenPosition());
            // Often straight off the zone again while the hand is still giving the fish.
            if (Chance(0.6)) StepOffAndBack(/*quick=*/true);
            return;
        }
        TapAt(Vec2{Uniform(40.0f, 1040.0f), Uniform(100.0f, 1850.0f)});
    }

    Vec3 KitchenFront(const Kitchen_Controller& k) const {
        return k.transform().position() + Vec3{0.0f, 0.0f, -1.7f};
    }

    // Off whatever zone the cook stands on and back, at once or after a while.
    void StepOffAndBack(bool quick = false) {
        const Vec3 here = Player()->transform().position();
        const Vec3 away = quick ? Vec3{Uniform(-0.4f, 0.4f), 0.0f, -1.0f}
                                : Vec3{Uniform(-1.0f, 1.0f), 0.0f, Uniform(-1.0f, -0.3f)};
        for (int i = quick ? Frames(14, 22) : Frames(6, 30); i > 0; --i) {
            Steer(away);
            Frame();
        }
        Release();
        for (int i = quick ? 0 : Frames(0, 30); i > 0; --i) Frame();
        WalkTowards(here, Frames(20, 60));
    }

    // One move of the restless player.
    void Act() {
        const int roll = static_cast<int>(Pick(100));
        if (roll < 12) {
            FetchFish();
        } else if (roll < 42) {
            const Kitchen_Controller& k = *kitchens_[Pick(kitchens_.size())];
            WalkTowards(KitchenFront(k) + Vec3{Uniform(-0.5f, 0.5f), 0.0f, Uniform(-0.4f, 0.4f)},
                        Frames(30, 240));
            // A menu that opens is mostly answered at once.
            game::Menu_Controller* menu = Manager()->menuController.Get();
            if (menu && menu->IsOpen() && Chance(0.7)) {
                for (int i = Frames(5, 30); i > 0; --i) Frame();
                TapSomething();
            }
        } else if (roll < 60) {
            StepOffAndBack(Chance(0.5));
        } else if (roll < 75) {
            TapSomething();
        } else if (roll < 87) {
            WalkTowards(Vec3{Uniform(-9.0f, 9.0f), 0.0f, Uniform(-8.0f, 2.5f)}, Frames(20, 200));
        } else {
            for (int i = Frames(5, 120); i > 0; --i) Frame();
        }
    }

    // --- The books. ---

    void CheckBooks() {
        const game::Player_Restaurant_Data& restaurant =
            Manager()->gameplayData->restaurantPlayerData;
        const Vec3 cook = Player()->transform().position();
        ASSERT_TRUE(OverFloorOrJetty(cook))
            << "the cook stands on water at " << cook.x << ", " << cook.z;
        ASSERT_EQ(dishesOfNoOrder_, 0) << "a dish was cooked for no order";
        for (FishType type : {FishType::Blue_Tang, FishType::Bluefin_Tuna}) {
            const int stock = Quantity(restaurant.totalFishAvailableList, type);
            const int assigned = Quantity(restaurant.totalAssignedFishList, type);
            ASSERT_GE(stock, 0);
            ASSERT_GE(assigned, 0);
            ASSERT_EQ(stock + assigned + cooked_[type], came_in_[type])
                << game::FishTypeName(type) << ": stock " << stock << ", assigned " << assigned
                << ", cooked " << cooked_[type];
            // The kitchens agree: what they still have to cook is what was assigned, and it is
            // either still to be handed over, a fish in a tray or on a board, or in the pot.
            int toCook = 0;
            int whereabouts = 0;
            for (Kitchen_Controller* k : kitchens_) {
                const game::Kitchen_Data& data = k->kitchenData;
                whereabouts += FishIn(*k->converter->inputStorage, type) +
                               FishIn(*k->converter->convertingStorage, type);
                if (data.status == Kitchen_Status::FREE ||
                    data.assigned_Recipe.ingredient.fishType != type) {
                    continue;
                }
                toCook += data.assigned_Recipe.givenOrderCount - data.total_Cooked_Delivered;
                whereabouts += data.assigned_Recipe.givenOrderCount - data.total_Indrediant_Given;
                // The steam shows from the cut until the dish lands.
                if (k->converter->cookingWater->activeSelf()) whereabouts += 1;
            }
            ASSERT_EQ(toCook, assigned) << game::FishTypeName(type);
            ASSERT_EQ(whereabouts, assigned) << game::FishTypeName(type);
        }
    }

    // Fish of that kind lying in a storage's stack, counted as scene objects.
    int FishIn(const game::Storage& storage, FishType type) const {
        int n = 0;
        for (int p = 0; p < storage.transform().childCount(); ++p) {
            const engine::Transform& point = *storage.transform().GetChild(p);
            for (int i = 0; i < point.childCount(); ++i) {
                const GameObject& item = point.GetChild(i)->gameObject();
                auto kind = fishTags_.find(item.tag());
                if (item.activeInHierarchy() && kind != fishTags_.end() && kind->second == type)
                    ++n;
            }
        }
        return n;
    }

    nlohmann::json SavedRecord() const {
        engine::Files::Flush();
        std::ifstream in(DataPath("gamedata.json"));
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    // --- Dice. ---
    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    int Frames(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(rng_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    std::mt19937 rng_;
    std::vector<Kitchen_Controller*> kitchens_;
    std::map<std::string, FishType> fishTags_;
    std::map<FishType, int> came_in_;
    std::map<FishType, int> cooked_;
    int dishesOfNoOrder_ = 0;
    engine::EventToken cookedToken_ = 0;
    bool dragging_ = false;
    Vec2 anchor_{0.0f};
};

TEST_P(FishLedgerTest, EveryFishThatCameInIsInTheStockAssignedOrCooked) {
    StartFromRecord(StartingRecord(rng_));
    ASSERT_NO_FATAL_FAILURE(CheckBooks());
    const double restartAt = Uniform(20.0f, 50.0f);
    bool restarted = false;
    double played = 0.0;
    while (played < kPlaySeconds && !HasFatalFailure()) {
        const std::uint64_t before = engine::Time::FrameCount();
        Act();
        played += static_cast<double>(engine::Time::FrameCount() - before) * kFrameTime;
        if (!restarted && played >= restartAt && !HasFatalFailure()) {
            // Quit and come back: what kitchens held but had not cooked is back in the stock.
            Release();
            restarted = true;
            Restart();
            ASSERT_NO_FATAL_FAILURE(Open());
            ASSERT_NO_FATAL_FAILURE(CheckBooks());
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    int cookedInAll = 0;
    for (const auto& [type, n] : cooked_) cookedInAll += n;
    EXPECT_GT(cookedInAll, 0) << "the player never got a dish cooked";

    // The save file holds the same books as the running game.
    const nlohmann::json saved = SavedRecord()["restaurantPlayerData"];
    const game::Player_Restaurant_Data& restaurant = Manager()->gameplayData->restaurantPlayerData;
    for (const char* list : {"totalFishAvailableList", "totalAssignedFishList"}) {
        const auto& memory = std::string(list) == "totalFishAvailableList"
                                 ? restaurant.totalFishAvailableList
                                 : restaurant.totalAssignedFishList;
        ASSERT_EQ(saved[list].size(), memory.size()) << list;
        for (std::size_t i = 0; i < memory.size(); ++i) {
            EXPECT_EQ(saved[list][i]["fishType"].get<int>(), static_cast<int>(memory[i].fishType));
            EXPECT_EQ(saved[list][i]["quantity"].get<int>(), memory[i].quantity);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FishLedgerTest, testing::Range(1, kSeeds + 1));

}  // namespace
